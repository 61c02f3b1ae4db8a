// The player record of a dress-up mode: the character's layer images (one per category of the
// mode's description) and the intro's and judging's labels, filled by the layout.
#pragma once
#include <string_view>
#include <vector>

#include "dressup/DressUpVariant.h"
#include "platform/engine/Reflector.h"

class Image;
class Text;

struct DressUpPlayerElements {
  std::vector<Image*> Images;  // C + "Image", by category value
  Image* playerBotInAnim = nullptr;
  Image* playerFlagInAnim = nullptr;
  Text* playerIdInAnim = nullptr;
  Text* playerScoreText = nullptr;

  const DressUpVariant* variant = nullptr;
  Image*& CategoryImage(std::string_view category) { return Images.at(variant->Index(category)); }
  void Reflect(Reflector& r);
};
