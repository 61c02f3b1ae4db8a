// Collection sets read from the mode catalogues, their progress and their one-time prizes.
#include "progress/Collections.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/codecs/JsonInput.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/ui/Sprite.h"
#include "progress/ColourVariants.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

namespace Collections {

namespace {

using Json = nlohmann::json;

// An empty optional means the catalogues have not been read; an empty vector means they were read
// and gave no sets. The set pointers that OfMode and PayCompleted hand out point into this vector,
// so they last only until the cache is reset.
std::optional<std::vector<Set>>& Cache() {
  static std::optional<std::vector<Set>> sets;
  return sets;
}

// The sets of one catalogue; problems are logged and the faulty set left out.
void ReadMode(const std::string& mode, std::vector<Set>* out) {
  const std::string path = Sprite::AssetDir() + "/catalogues/" + mode + ".json";
  std::string why;
  std::optional<std::string> text = Files::ReadAll(path, &why);
  std::optional<Json> json;
  if (text) json = ParseJsonInput(*text, &why);
  if (!json || !json->is_object()) {
    Debug::LogError("collections: " + path + " cannot be read (" + (why.empty() ? "not an object" : why) + ")");
    return;
  }
  const Json* cats = json->contains("categories") ? &(*json)["categories"] : nullptr;
  auto sets = json->find("collections");
  if (sets == json->end()) return;  // a catalogue without sets has an empty page in the book
  if (!sets->is_array() || !cats || !cats->is_array()) {
    Debug::LogError("collections: " + path + ": \"collections\" is not a list of sets");
    return;
  }
  for (const Json& s : *sets) {
    Set set;
    set.mode = mode;
    // The object test comes first because value() throws on anything else. A missing key reads as
    // null, so absent and wrongly typed fields fail the same test.
    bool ok = s.is_object() && s.value("name", Json()).is_string() && s.value("prize", Json()).is_number_integer() &&
              s.value("items", Json()).is_array();
    if (ok) {
      set.name = s["name"].get<std::string>();
      int64_t prize = s["prize"].get<int64_t>();
      // The range is tested on the 64-bit number, so a prize too large for 32 bits is refused
      // instead of being narrowed into a plausible one.
      ok = !set.name.empty() && prize >= 0 && prize <= 1000000;
      set.prize = static_cast<int32_t>(prize);
    }
    // A set that has already failed loops over an empty array and goes straight to the single log
    // message below.
    for (const Json& item : ok ? s["items"] : Json::array()) {
      if (!item.is_object() || !item.value("category", Json()).is_string() ||
          !item.value("index", Json()).is_number_integer()) {
        ok = false;
        break;
      }
      Piece piece;
      piece.category = item["category"].get<std::string>();
      int64_t index = item["index"].get<int64_t>();
      const Json* strip = nullptr;
      // The search runs to the end without a break, so if two categories share a name the last one
      // supplies the strip.
      for (const Json& c : *cats)
        if (c.is_object() && c.value("name", Json()) == piece.category) strip = &c;
      if (!strip || !strip->contains("items") || !(*strip)["items"].is_array() || index < 0 ||
          index >= static_cast<int64_t>((*strip)["items"].size())) {
        ok = false;
        break;
      }
      const Json& entry = (*strip)["items"][static_cast<size_t>(index)];
      piece.index = static_cast<int>(index);
      piece.art = entry.value("art", std::string());
      // An entry without isLocked counts as locked, so a gap in the catalogue does not make a
      // piece owned.
      piece.lockedInCatalogue = entry.value("isLocked", true);
      set.pieces.push_back(std::move(piece));
    }
    // A set without pieces must not get through: its owned count of 0 would equal its size of 0,
    // and PayCompleted would pay it at once.
    if (!ok || set.pieces.empty()) {
      Debug::LogError("collections: " + path + ": a set that names no real items is left out (" +
                      (set.name.empty() ? std::string("unnamed") : set.name) + ")");
      continue;
    }
    out->push_back(std::move(set));
  }
}

}  // namespace

const std::vector<std::string>& Modes() {
  static const std::vector<std::string> modes = {"TrendyDressUp", "StyleAndFashionDressUp", "SummerFashion",
                                                 "PakistanOutfits"};
  return modes;
}

// The list is filled completely before it is moved into the cache, and it is not changed
// afterwards, which keeps pointers to its elements valid.
const std::vector<Set>& All() {
  if (!Cache()) {
    std::vector<Set> sets;
    for (const std::string& mode : Modes()) ReadMode(mode, &sets);
    Cache() = std::move(sets);
  }
  return *Cache();
}

std::vector<const Set*> OfMode(const std::string& mode) {
  std::vector<const Set*> out;
  for (const Set& s : All())
    if (s.mode == mode) out.push_back(&s);
  return out;
}

// The names here must match Modes(). A mode without a branch gets null, and Owned then judges its
// pieces by the catalogue alone.
const std::vector<bool>* LockList(const SaveData& save, const std::string& mode, const std::string& category) {
  if (mode == "TrendyDressUp") return save.TrendyDressUpModeElements.List(category);
  if (mode == "StyleAndFashionDressUp") return save.StyleFashionModeElements.List(category);
  if (mode == "SummerFashion") return save.SummerFashionModeElements.List(category);
  if (mode == "PakistanOutfits") return save.PakistanOutfitsModeElements.List(category);
  return nullptr;
}

bool Owned(const SaveData& save, const std::string& mode, const Piece& piece) {
  const std::vector<bool>* list = LockList(save, mode, piece.category);
  // Until the mode's screen has met the item its lock state is the catalogue's.
  if (!list || piece.index >= static_cast<int>(list->size())) return !piece.lockedInCatalogue;
  // The lists store true for locked, hence the negation.
  return !(*list)[static_cast<size_t>(piece.index)];
}

int OwnedCount(const SaveData& save, const Set& set) {
  return static_cast<int>(std::count_if(set.pieces.begin(), set.pieces.end(),
                                        [&](const Piece& p) { return Owned(save, set.mode, p); }));
}

// The record holds names, not positions: reordering sets in a catalogue is harmless, but a renamed
// set counts as unpaid again.
bool Paid(const SaveData& save, const Set& set) {
  const auto& done = save.CollectionsCompleted;
  return std::find(done.begin(), done.end(), set.Key()) != done.end();
}

// Counting starts at 1 because 0 is the base colour, which leaves 0 free to mean that no
// recolouring is owned.
int OwnedColour(const SaveData& save, const std::string& mode, const Piece& piece) {
  const size_t colours = ColourVariants::ColoursOf(mode, piece.category, piece.index).size();
  for (size_t v = 1; v < colours; ++v)
    if (ColourVariants::Owned(save, mode, piece.category, piece.index, static_cast<int>(v))) return static_cast<int>(v);
  return 0;
}

bool ColourOwned(const SaveData& save, const std::string& mode, const Piece& piece) {
  if (!Owned(save, mode, piece)) return false;
  // Fewer than two colours means there is nothing to recolour, so owning the piece is enough.
  return ColourVariants::ColoursOf(mode, piece.category, piece.index).size() < 2 || OwnedColour(save, mode, piece) > 0;
}

int ColourCount(const SaveData& save, const Set& set) {
  return static_cast<int>(std::count_if(set.pieces.begin(), set.pieces.end(),
                                        [&](const Piece& p) { return ColourOwned(save, set.mode, p); }));
}

bool ColourPaid(const SaveData& save, const Set& set) {
  const auto& done = save.CollectionsCompleted;
  return std::find(done.begin(), done.end(), set.ColourKey()) != done.end();
}

int32_t ColourPrize(const Set& set) { return set.prize; }

std::vector<const Set*> PayCompleted() {
  SaveData& save = SaveData::Instance();
  std::vector<const Set*> paid;
  auto pay = [&](const Set& set, int32_t prize, const std::string& key) {
    // The sum is made in 64 bits and then capped: 2147483000 coins plus a prize of 1000 gives
    // 2147483647, not a negative balance.
    const int64_t coins = static_cast<int64_t>(save.Coins) + prize;
    save.Coins = static_cast<int32_t>(std::min<int64_t>(coins, std::numeric_limits<int32_t>::max()));
    // Recording the key at once lets the Paid and ColourPaid checks later in the same pass see it.
    save.CollectionsCompleted.push_back(key);
    // Both tiers of a set are paid one after the other, so comparing with the last entry is enough
    // to list the set once.
    if (paid.empty() || paid.back() != &set) paid.push_back(&set);
  };
  for (const Set& set : All()) {
    const int pieces = static_cast<int>(set.pieces.size());
    if (!Paid(save, set) && OwnedCount(save, set) == pieces) pay(set, set.prize, set.Key());
    // Both tiers can fall due in one pass. An owned set whose pieces have no recolourings, with a
    // prize of 500, brings 1000 coins.
    if (!ColourPaid(save, set) && ColourCount(save, set) == pieces) pay(set, ColourPrize(set), set.ColourKey());
  }
  // The prize and its record go to the file together, so a prize is never paid twice.
  if (!paid.empty()) Kite_SaveLoad::SaveProgress();
  return paid;
}

void ReloadForTesting() { Cache().reset(); }

}  // namespace Collections
