// One category's members on the controller that the layout fills: C + "Sprites" (the pictures
// the character wears, by position) and C + "List" (the item buttons of its strip), with each
// item's colours and the colour dots under its button. The look's part of a category (its ranks)
// is the visit's (DressUpVisit::Slot).
#pragma once
#include <vector>

#include "platform/ui/Sprite.h"
#include "progress/ItemColours.h"

class Button;
class GameObject;
class Image;
class ItemInfo;

// The colour dots under one item button: one per colour, the base first; empty for an item
// without colours.
struct ColourDotsRow {
  GameObject* row = nullptr;
  std::vector<Button*> dots;
  std::vector<GameObject*> locks;  // on a colour not owned yet
  std::vector<GameObject*> rings;  // around the colour the item is worn in
};

struct DressUpCategory {
  std::vector<SpritePtr> Sprites;
  std::vector<ItemInfo*> List;
  std::vector<std::vector<ColourVariants::Colour>> Colours;  // by position; the base first
  std::vector<ColourDotsRow> Dots;                          // by position
};
