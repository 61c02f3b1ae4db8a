// The model picker's name chips: each lights up while its model is the one on the stage.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

class GameObject;
class Image;

class ChipHighlight : public Component {
 public:
  struct Chip {
    Image* image = nullptr;
    GameObject* model = nullptr;
  };
  std::vector<Chip> chips;
  SpritePtr on, off;
  std::string TypeName() const override { return "ChipHighlight"; }

 protected:
  void Update() override;
};
