// On the submit stage: the wait panel appears once the count-down writes its first text and goes
// with the stage; each new submit stage starts with an empty count-down label.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GameObject;
class Text;

class CountdownPanel : public Component {
 public:
  Text* waitText = nullptr;
  GameObject* waitPanel = nullptr;
  std::string TypeName() const override { return "CountdownPanel"; }
  // The references the layout fills (checked once when the scene is built).
  void Reflect(Reflector& r) override;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};
