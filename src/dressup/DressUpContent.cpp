// Catalogue reading with messages that say which file and which entry is wrong.
#include "dressup/DressUpContent.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include "platform/codecs/JsonInput.h"
#include "platform/storage/Files.h"
#include "platform/ui/Sprite.h"

// Finds a scene's catalogue file, parses it and fills a DressUpContent, which callers can then
// search by category name. Loading runs in three stages, reading, parsing and field extraction,
// and each reports failure through the error string and a false return. The search is linear and
// returns the first match or null; its pointer refers into the categories vector, so it lasts only
// while that vector is unchanged.
const DressUpCategoryContent* DressUpContent::Find(const std::string& category) const {
  for (auto& c : categories)
    if (c.name == category) return &c;
  return nullptr;
}

std::string DressUpContentPath(const std::string& sceneName) {
  return Sprite::AssetDir() + "/catalogues/" + sceneName + ".json";
}

bool LoadDressUpContent(const std::string& sceneName, DressUpContent& out, std::string& error) {
  std::string path = DressUpContentPath(sceneName);
  std::string why;
  auto text = Files::ReadAll(path, &why);
  if (!text) {
    error = "cannot read the catalogue " + path + ": " + why;
    return false;
  }
  // On failure `why` completes the sentence "the catalogue ... is ...", so its wording has to fit
  // there.
  std::optional<nlohmann::json> parsed = ParseJsonInput(*text, &why);
  if (!parsed) {
    error = "the catalogue " + path + " is " + why;
    return false;
  }
  try {
    const nlohmann::json& j = *parsed;
    // Filled apart from `out`, so a fault halfway through leaves the caller's content as it was.
    DressUpContent c;
    c.mode = j.value("mode", "");
    // Fields read with at() are required, and a missing one throws to the catch below. Those read
    // with value() fall back to a default when absent, but still throw on a wrong type.
    c.body = j.at("body").get<std::string>();
    // Must follow the body, which is the fallback when the opponent has no figure of its own.
    c.opponentBody = j.value("opponentBody", c.body);
    c.defaultHair = j.value("defaultHair", "");
    c.layerOrder = j.at("layerOrder").get<std::vector<std::string>>();
    for (auto& cj : j.at("categories")) {
      DressUpCategoryContent cat;
      cat.name = cj.at("name").get<std::string>();
      cat.icon = cj.value("icon", "");
      for (auto& ij : cj.at("items")) {
        DressUpItemContent item;
        item.art = ij.at("art").get<std::string>();
        item.isLocked = ij.value("isLocked", false);
        item.videoUnlock = ij.value("videoUnlock", false);
        item.coinsUnlock = ij.value("coinsUnlock", false);
        // An absent price keeps the default 0. A price written as 1500.0 is refused like 1.5,
        // because the parser stores both as floating point.
        if (auto price = ij.find("requiredCoins"); price != ij.end()) {
          // Converting a fraction or a number beyond 32 bits to int is undefined, so refuse it.
          if (!price->is_number_integer() || price->get<int64_t>() < INT32_MIN || price->get<int64_t>() > INT32_MAX) {
            error = "the catalogue " + path + " has a requiredCoins of " + price->dump() + " in category \"" +
                    cat.name + "\"; it must be a whole number";
            return false;
          }
          item.requiredCoins = price->get<int>();
        }
        cat.items.push_back(std::move(item));
      }
      c.categories.push_back(std::move(cat));
    }
    // The backgrounds object is required, though each picture in it may be left out and is then
    // empty.
    const auto& bg = j.at("backgrounds");
    c.dressing = bg.value("dressing", "");
    c.submit = bg.value("submit", "");
    c.judging = bg.value("judging", "");
    c.result = bg.value("result", "");
    c.cycle = bg.value("cycle", std::vector<std::string>{});
    // The last step, reached only when every field has been read.
    out = std::move(c);
    return true;
  } catch (const nlohmann::json::exception& e) {
    // Only the JSON library's exceptions become a message; others, such as running out of memory,
    // pass to the caller.
    error = "the catalogue " + path + " is not in the expected form: " + e.what();
    return false;
  }
}
