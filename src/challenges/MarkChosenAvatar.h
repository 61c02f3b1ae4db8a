// A gold ring behind the avatar button that the profile has chosen, following the choice each
// frame. Leans on SaveData's SelectedAvatar.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class GameObject;

class MarkChosenAvatar : public Component {
 public:
  GameObject* ring = nullptr;
  std::vector<GameObject*> avatars;
  std::string TypeName() const override { return "MarkChosenAvatar"; }

 protected:
  void Update() override;
};
