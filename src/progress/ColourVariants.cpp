// Colour variants: the catalogues' palettes, read once, and their ownership, prices and the worn
// colour in the progress record.
#include "progress/ColourVariants.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>

#include "platform/codecs/JsonInput.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "progress/Collections.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

namespace ColourVariants {

namespace {

using Json = nlohmann::json;

// What the catalogue says of one item.
struct ItemEntry {
  // Held to 0 to 10,000,000 when read; Price derives the cost of every recolouring of the item
  // from it.
  int32_t basePrice = 0;
  bool lockedInCatalogue = true;
  // Index 0 stands for the base colour and recolourings start at 1. The list stays empty when the
  // catalogue gives the item no variants.
  std::vector<Colour> colours;
};
using ModeItems = std::map<std::pair<std::string, int>, ItemEntry>;  // (category, item)

std::optional<std::map<std::string, ModeItems>>& Cache() {
  static std::optional<std::map<std::string, ModeItems>> cache;
  return cache;
}

// The items of one catalogue; problems are logged and the faulty item keeps its base colour only.
void ReadMode(const std::string& mode, ModeItems* out) {
  const std::string path = Sprite::AssetDir() + "/catalogues/" + mode + ".json";
  std::string why;
  std::optional<std::string> text = Files::ReadAll(path, &why);
  std::optional<Json> json;
  if (text) json = ParseJsonInput(*text, &why);
  // After this return the mode's map is empty, so Find gives null for each of its items and none
  // can be owned, bought or worn in a colour.
  if (!json || !json->is_object() || !json->contains("categories") || !(*json)["categories"].is_array()) {
    Debug::LogError("colour variants: " + path + " cannot be read (" + (why.empty() ? "no categories" : why) + ")");
    return;
  }
  for (const Json& cat : (*json)["categories"]) {
    if (!cat.is_object() || !cat.value("name", Json()).is_string() || !cat.value("items", Json()).is_array()) continue;
    const std::string name = cat["name"].get<std::string>();
    // Every entry advances the index, even one that is not an object, because lock lists and saved
    // keys go by position in the strip. Skipping a bad entry would shift the ownership of all
    // items after it.
    int index = 0;
    for (const Json& item : cat["items"]) {
      ItemEntry entry;
      if (item.is_object()) {
        if (auto p = item.find("requiredCoins"); p != item.end() && p->is_number_integer())
          entry.basePrice = static_cast<int32_t>(std::clamp<int64_t>(p->get<int64_t>(), 0, 10'000'000));
        // The value is fetched as Json first to test its type, since asking for a bool directly
        // throws on another type. Anything but a boolean counts as locked.
        entry.lockedInCatalogue = item.value("isLocked", Json(true)).is_boolean() ? item.value("isLocked", true) : true;
        if (auto v = item.find("variants"); v != item.end()) {
          std::string error;
          if (!ParseColours(*v, &entry.colours, &error))
            Debug::LogError("colour variants: " + path + ": " + name + " item " + std::to_string(index) +
                            " keeps its own colour only (" + error + ")");
        }
      }
      (*out)[{name, index}] = std::move(entry);
      ++index;
    }
  }
}

const std::map<std::string, ModeItems>& Catalogues() {
  if (!Cache()) {
    std::map<std::string, ModeItems> all;
    // Indexing with the mode creates its map before reading, so a mode whose catalogue fails is
    // still present, only empty.
    for (const std::string& mode : Collections::Modes()) ReadMode(mode, &all[mode]);
    Cache() = std::move(all);
  }
  return *Cache();
}

// Uses find throughout, so an unknown mode, category or item gives null and adds nothing to the
// cache. The pointer lasts until the cache is reset.
const ItemEntry* Find(const std::string& mode, const std::string& category, int item) {
  const auto& all = Catalogues();
  auto m = all.find(mode);
  if (m == all.end()) return nullptr;
  auto it = m->second.find({category, item});
  return it == m->second.end() ? nullptr : &it->second;
}

bool Has(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// "<mode>/<category>/" of a key, the part VariantsWorn holds once.
std::string CategoryPrefix(const std::string& mode, const std::string& category) { return mode + "/" + category + "/"; }

}  // namespace

int32_t Price(int32_t basePrice) {
  // A quarter of the item's price on top of a floor, in steps of 50 coins.
  const int64_t raw = 300 + static_cast<int64_t>(std::max(basePrice, 0)) / 4;
  // Adding 25 before the division rounds to the nearest 50. A base price of 1070 gives 300 + 267 =
  // 567, then 592 / 50 = 11, so 550; a base price of 1100 gives 575, then 600 / 50 = 12, so 600. A
  // price of 0 or below gives the floor of 300.
  return static_cast<int32_t>(std::min<int64_t>((raw + 25) / 50 * 50, 100'000'000));
}

const std::vector<Colour>& ColoursOf(const std::string& mode, const std::string& category, int item) {
  // A static empty list lets the function return a reference even for an unknown item.
  static const std::vector<Colour> none;
  const ItemEntry* e = Find(mode, category, item);
  return e ? e->colours : none;
}

bool ItemOwned(const SaveData& save, const std::string& mode, const std::string& category, int item) {
  const ItemEntry* e = Find(mode, category, item);
  // Unlike Collections::Owned, this takes a bare number from the caller, so unknown and negative
  // items are refused before the lock list is indexed.
  if (!e || item < 0) return false;
  const std::vector<bool>* list = Collections::LockList(save, mode, category);
  if (!list || item >= static_cast<int>(list->size())) return !e->lockedInCatalogue;
  return !(*list)[static_cast<size_t>(item)];
}

bool Owned(const SaveData& save, const std::string& mode, const std::string& category, int item, int variant) {
  const std::vector<Colour>& colours = ColoursOf(mode, category, item);
  // An item without a colour list still has its base colour, hence the minimum of 1: with no
  // colours only variant 0 passes, with three colours 0 to 2 do.
  if (variant < 0 || variant >= static_cast<int>(std::max<size_t>(colours.size(), 1))) return false;
  if (!ItemOwned(save, mode, category, item)) return false;
  // The base colour comes with the item. A recolouring needs its key as well, and that key counts
  // for nothing while the item itself is locked.
  return variant == 0 || Has(save.VariantsOwned, Key(mode, category, item, variant));
}

std::vector<Variant> List(const SaveData& save, const std::string& mode, const std::string& category, int item) {
  std::vector<Variant> out;
  const ItemEntry* e = Find(mode, category, item);
  if (!e) return out;
  for (size_t i = 0; i < e->colours.size(); ++i) {
    Variant v;
    v.index = static_cast<int>(i);
    v.name = e->colours[i].name;
    v.dot = e->colours[i].dot;
    v.price = i == 0 ? 0 : Price(e->basePrice);
    v.owned = Owned(save, mode, category, item, v.index);
    out.push_back(std::move(v));
  }
  return out;
}

// All refusals come before the first change to the record, so a failed purchase leaves coins and
// colours as they were. Variant 0 is refused because the base colour is not for sale.
BuyResult Buy(const std::string& mode, const std::string& category, int item, int variant) {
  SaveData& save = SaveData::Instance();
  const ItemEntry* e = Find(mode, category, item);
  if (!e || variant < 1 || variant >= static_cast<int>(e->colours.size())) return BuyResult::NoSuchVariant;
  if (!ItemOwned(save, mode, category, item)) return BuyResult::ItemNotOwned;
  if (Owned(save, mode, category, item, variant)) return BuyResult::AlreadyOwned;
  const int32_t price = Price(e->basePrice);
  // This check keeps the subtraction below from taking the balance under zero.
  if (save.Coins < price) return BuyResult::NotEnoughCoins;
  save.Coins -= price;
  save.VariantsOwned.push_back(Key(mode, category, item, variant));
  // The coins and the colour go to the file in one write.
  Kite_SaveLoad::SaveProgress();
  return BuyResult::Bought;
}

// Takes no coins, does not ask whether the item is owned and does not save, so the caller must
// save the record. A colour granted for a locked item counts as owned once the item is unlocked.
bool Grant(SaveData& save, const std::string& mode, const std::string& category, int item, int variant) {
  const std::vector<Colour>& colours = ColoursOf(mode, category, item);
  if (variant < 1 || variant >= static_cast<int>(colours.size())) return false;
  const std::string key = Key(mode, category, item, variant);
  if (Has(save.VariantsOwned, key)) return false;
  save.VariantsOwned.push_back(key);
  return true;
}

int Worn(const SaveData& save, const std::string& mode, const std::string& category, int item) {
  // The closing slash keeps item 1 from matching the entries of item 12.
  const std::string prefix = CategoryPrefix(mode, category) + std::to_string(item) + "/";
  for (const std::string& k : save.VariantsWorn) {
    if (!k.starts_with(prefix)) continue;
    int variant = 0;
    const std::string rest = k.substr(prefix.size());
    // At most three digits reach stoi, so a damaged entry cannot make it throw; it shows the base
    // colour instead.
    if (rest.empty() || rest.size() > 3 || !std::all_of(rest.begin(), rest.end(), ::isdigit)) return 0;
    variant = std::stoi(rest);
    // Ownership is checked again on reading, so an entry for a colour that the catalogue no longer
    // has, or that is not owned, falls back to the base colour.
    return Owned(save, mode, category, item, variant) ? variant : 0;
  }
  return 0;
}

bool Wear(const std::string& mode, const std::string& category, int item, int variant) {
  SaveData& save = SaveData::Instance();
  if (!Owned(save, mode, category, item, variant)) return false;
  const std::string prefix = CategoryPrefix(mode, category);
  std::vector<std::string> worn = save.VariantsWorn;
  // The prefix ends at the category, so entries of its other items go too: wearing item 5 in
  // colour 2 drops what was kept for item 3.
  std::erase_if(worn, [&](const std::string& k) { return k.starts_with(prefix); });
  // The base colour is what an item shows without an entry.
  if (variant != 0) worn.push_back(Key(mode, category, item, variant));
  if (worn == save.VariantsWorn) return true;  // nothing to write
  save.VariantsWorn = std::move(worn);
  Kite_SaveLoad::SaveProgress();
  return true;
}

// These strings are stored in the save, and Worn and Wear match them by prefix. Changing the
// layout would orphan the colours players already own.
std::string Key(const std::string& mode, const std::string& category, int item, int variant) {
  return mode + "/" + category + "/" + std::to_string(item) + "/" + std::to_string(variant);
}

std::vector<Ref> AllRecolourings() {
  std::vector<Ref> out;
  for (const std::string& mode : Collections::Modes()) {
    auto m = Catalogues().find(mode);
    if (m == Catalogues().end()) continue;
    // The map sorts by category name and then item number, so within a mode the result follows
    // that order and not the catalogue's.
    for (const auto& [key, entry] : m->second)
      for (int v = 1; v < static_cast<int>(entry.colours.size()); ++v) out.push_back({mode, key.first, key.second, v});
  }
  return out;
}

// References from ColoursOf and pointers from Find die with the cache, so none may be held across
// this call.
void ReloadForTesting() { Cache().reset(); }

}  // namespace ColourVariants
