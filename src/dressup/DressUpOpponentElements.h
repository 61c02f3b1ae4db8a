// The opponent record of a dress-up mode: the opponent's character, its layer images (one per
// category of the mode's description) and its labels, filled by the layout.
#pragma once
#include <string_view>
#include <vector>

#include "dressup/DressUpVariant.h"
#include "platform/engine/Reflector.h"

class GameObject;
class Image;
class Text;

struct DressUpOpponentElements {
  GameObject* OpponentCharactar = nullptr;
  std::vector<Image*> Images;  // "oppo" + C + "Image", by category value
  Image* oppoBotInAnim = nullptr;
  Image* oppoFlagInAnim = nullptr;
  Text* oppoIdInAnim = nullptr;
  Text* oppoScoreText = nullptr;

  const DressUpVariant* variant = nullptr;
  Image*& CategoryImage(std::string_view category) { return Images.at(variant->Index(category)); }
  void Reflect(Reflector& r);
};
