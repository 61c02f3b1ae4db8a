// Catalogue reading: validate every known member first, then replace the present lists.
#include "promo/GamesInfo.h"

#include <nlohmann/json.hpp>

#include "platform/codecs/JsonInput.h"

using nlohmann::json;

namespace {
// Reads a string member if present; false (with the member's path) if it has another type.
bool ReadString(const json& obj, const char* key, const std::string& where, std::string& out,
                std::string* error) {
  auto it = obj.find(key);
  // An absent member leaves `out` as it was, here the empty string of a fresh record, and still
  // counts as success. JSON null is present but not a string, so "appName": null fails.
  if (it == obj.end()) return true;
  if (!it->is_string()) {
    *error = where + "." + key + " is " + it->type_name() + ", not a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Same contract as ReadString: absence keeps the default in `out`. Nothing but true and false
// passes; 1 or "true" is refused rather than converted.
bool ReadBool(const json& obj, const char* key, const std::string& where, bool& out, std::string* error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_boolean()) {
    *error = where + "." + key + " is " + it->type_name() + ", not a boolean";
    return false;
  }
  out = it->get<bool>();
  return true;
}

// The array member `key` as a list of objects; false if present with another shape.
bool ArrayOfObjects(const json& root, const char* key, const json*& out, std::string* error) {
  out = nullptr;
  auto it = root.find(key);
  if (it == root.end()) return true;
  if (!it->is_array()) {
    *error = std::string(key) + " is " + it->type_name() + ", not an array";
    return false;
  }
  // Checked element by element because find() on a non-object returns end(): without this loop the
  // list [5] would come out as a record with its members missing instead of as an error.
  for (size_t i = 0; i < it->size(); ++i) {
    if (!(*it)[i].is_object()) {
      *error = std::string(key) + "[" + std::to_string(i) + "] is " + (*it)[i].type_name() + ", not an object";
      return false;
    }
  }
  // Points into the caller's parsed document, so that document has to outlive the use of `out`.
  out = &*it;
  return true;
}
}  // namespace

std::unique_ptr<GamesInfo>& GamesInfo::Slot() {
  static std::unique_ptr<GamesInfo> instance;
  return instance;
}

GamesInfo& GamesInfo::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<GamesInfo>();
  return *slot;
}

// Replaces the object itself, so a reference taken earlier from Instance() no longer refers to a
// living catalogue; callers have to ask for it again.
void GamesInfo::ResetForTesting() { Slot() = std::make_unique<GamesInfo>(); }

bool GamesInfo::OverwriteFromJson(const std::string& text, std::string* error) {
  std::string why;
  std::optional<json> parsed = ParseJsonInput(text, &why);
  if (!parsed) {
    *error = "it is " + why;
    return false;
  }
  const json& root = *parsed;
  if (!root.is_object()) {
    *error = std::string("it is a JSON ") + root.type_name() + ", not an object";
    return false;
  }
  const json* games = nullptr;
  const json* ads = nullptr;
  if (!ArrayOfObjects(root, "gamesData", games, error)) return false;
  if (!ArrayOfObjects(root, "adsData", ads, error)) return false;

  // Filled on the side: a bad member in the last entry returns with the lists in force untouched.
  // The new records start without an icon, so a replaced list needs its icons set again.
  std::vector<GamesData> newGames;
  if (games) {
    for (size_t i = 0; i < games->size(); ++i) {
      const json& g = (*games)[i];
      const std::string where = "gamesData[" + std::to_string(i) + "]";
      GamesData entry;
      if (!ReadString(g, "appVersion", where, entry.appVersion, error) ||
          !ReadString(g, "appName", where, entry.appName, error) ||
          !ReadString(g, "appLink", where, entry.appLink, error))
        return false;
      newGames.push_back(std::move(entry));
    }
  }
  std::vector<AdsData> newAds;
  if (ads) {
    for (size_t i = 0; i < ads->size(); ++i) {
      AdsData entry;
      if (!ReadBool((*ads)[i], "canShowCP", "adsData[" + std::to_string(i) + "]", entry.canShowCP, error))
        return false;
      newAds.push_back(entry);
    }
  }
  // Only now, with every member checked, is anything replaced.
  if (games) gamesData = std::move(newGames);
  // A null pointer and an empty array differ: no "adsData" key keeps the old switches, while
  // "adsData": [] moves in an empty list and CanShowCP() turns false.
  if (ads) adsData = std::move(newAds);
  return true;
}
