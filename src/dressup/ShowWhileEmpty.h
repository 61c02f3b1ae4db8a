// Shows `target` while `watched` has no text: the intro's identifier plates read "-----", as the
// matchmaking screen does, when the mode was opened without a match in the run state.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GameObject;
class Text;

class ShowWhileEmpty : public Component {
 public:
  Text* watched = nullptr;
  GameObject* target = nullptr;
  std::string TypeName() const override { return "ShowWhileEmpty"; }
  // The references the layout fills (checked once when the scene is built).
  void Reflect(Reflector& r) override;

 protected:
  void Update() override;
};
