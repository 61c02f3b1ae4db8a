// A special event's picture, shown while the event is open; a locked one shows the lock picture
// of its button alone.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class Button;
class GameObject;

class PictureWhileOpen : public Component {
 public:
  Button* button = nullptr;  // the event's button; interactable while the event is open
  GameObject* picture = nullptr;
  std::string TypeName() const override { return "PictureWhileOpen"; }

 protected:
  void Update() override;
};
