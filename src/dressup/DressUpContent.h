// A mode's content as drawn by the artist: assets/catalogues/<scene name>.json with the figure,
// the layer order, the item buttons of every category (art, lock flags, price) and the stage
// backgrounds. The dress-up layouts build their strips from it. Leans on nlohmann/json.
#pragma once
#include <string>
#include <vector>

#include "progress/ItemColours.h"

struct DressUpItemContent {
  std::string art;
  bool isLocked = false;
  bool videoUnlock = false;
  bool coinsUnlock = false;
  int requiredCoins = 0;
  // The item's colours, the base first; empty when it has none (make-up). A "variants" entry that
  // cannot be read is logged and leaves the item with its own colour only.
  std::vector<ColourVariants::Colour> colours;
};

struct DressUpCategoryContent {
  std::string name;
  std::string icon;
  std::vector<DressUpItemContent> items;
};

struct DressUpContent {
  std::string mode;
  std::string body, opponentBody, defaultHair;
  // The plain garment a bottom layer shows before any bottom is worn (a top alone shows it).
  std::string defaultBottom;
  std::vector<std::string> layerOrder;  // categories, back to front
  std::vector<DressUpCategoryContent> categories;
  std::string dressing, submit, judging, result;
  std::vector<std::string> cycle;  // the background button's pictures

  const DressUpCategoryContent* Find(const std::string& category) const;
};

// Reads the catalogue of the scene; false with a message that names the file and the fault.
bool LoadDressUpContent(const std::string& sceneName, DressUpContent& out, std::string& error);
// The catalogue's path for a scene.
std::string DressUpContentPath(const std::string& sceneName);
