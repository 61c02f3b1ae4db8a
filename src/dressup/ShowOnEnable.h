// Shows `target` each time its own object becomes active: the result stage brings back its
// buttons even after Back hid them during an earlier submit stage.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GameObject;

class ShowOnEnable : public Component {
 public:
  GameObject* target = nullptr;
  std::string TypeName() const override { return "ShowOnEnable"; }
  // The references the layout fills (checked once when the scene is built).
  void Reflect(Reflector& r) override;

 protected:
  void OnEnable() override;
};
