// Hides `target` each time its own object becomes active, in that same frame: the intro goes
// the moment the dressing screen comes, so no frame shows it over a screen that takes taps.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GameObject;

class HideOnEnable : public Component {
 public:
  GameObject* target = nullptr;
  std::string TypeName() const override { return "HideOnEnable"; }
  // The references the layout fills (checked once when the scene is built).
  void Reflect(Reflector& r) override;

 protected:
  void OnEnable() override;
};
