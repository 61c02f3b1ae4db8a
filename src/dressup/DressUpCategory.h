// One category's members on the controller that the layout fills: C + "Sprites" (the pictures
// the character wears, by position) and C + "List" (the item buttons of its strip). The look's
// part of a category (its ranks) is the visit's (DressUpVisit::Slot).
#pragma once
#include <vector>

#include "platform/ui/Sprite.h"

class ItemInfo;

struct DressUpCategory {
  std::vector<SpritePtr> Sprites;
  std::vector<ItemInfo*> List;
};
