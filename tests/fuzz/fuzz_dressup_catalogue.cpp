// Fuzzes a mode's catalogue file (assets/catalogues/<scene>.json): bytes load into a record that
// says what the text says, or are refused with a message naming the file, the record untouched.
// Leans on LoadDressUpContent, with Sprite's asset folder pointed at a scratch folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "dressup/DressUpContent.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/Files.h"
#include "platform/ui/Sprite.h"

namespace {
constexpr const char* kScene = "FuzzMode";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Debug::SetQuiet(true);
  const std::string assets = fuzz::ScratchRoot() + "/assets";
  std::filesystem::create_directories(assets + "/catalogues");
  Sprite::SetAssetDir(assets);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = DressUpContentPath(kScene);
  fuzz::Check(Files::WriteAll(path, text), "cannot write the catalogue");

  DressUpContent content;
  content.mode = "untouched";
  std::string error;
  if (!LoadDressUpContent(kScene, content, error)) {
    fuzz::Check(error.find(path) != std::string::npos, "a refusal does not name the file", error);
    fuzz::Check(content.mode == "untouched" && content.categories.empty(), "a refused catalogue changed the record");
    return 0;
  }
  auto root = nlohmann::json::parse(text, nullptr, false);
  fuzz::Check(!root.is_discarded(), "text that is not JSON was accepted", text);
  const auto& cats = root.at("categories");
  fuzz::Check(content.categories.size() == cats.size(), "categories were lost or invented", text);
  size_t i = 0;
  for (const auto& cj : cats) {
    const auto& cat = content.categories[i++];
    fuzz::Check(cat.name == cj.at("name").get<std::string>(), "a category name changed", text);
    fuzz::Check(cat.items.size() == cj.at("items").size(), "items were lost or invented", text);
  }
  // Colours are either whole (the base first, every swap two #rrggbb) or none at all.
  for (const auto& cat : content.categories)
    for (const auto& item : cat.items) {
      if (item.colours.empty()) continue;
      fuzz::Check(item.colours.front().swaps.empty(), "a first colour swaps colours", text);
      for (size_t v = 1; v < item.colours.size(); ++v) {
        fuzz::Check(!item.colours[v].swaps.empty(), "a recolouring swaps nothing", text);
        for (const auto& s : item.colours[v].swaps)
          fuzz::Check(s.from.size() == 7 && s.to.size() == 7 && s.from[0] == '#' && s.to[0] == '#',
                      "a swap is not two #rrggbb colours", text);
      }
    }
  for (const auto& name : content.layerOrder) (void)content.Find(name);
  return 0;
}
