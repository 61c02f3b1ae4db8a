// Button: runs its click listeners when tapped, if interactable. Input and the driver's `tap`
// reach it the same way (Click). Wire() binds a click to a named operation of a component,
// through the same table that `call TYPE.OPERATION` uses.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class Image;

class ButtonClickedEvent {
 public:
  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t Count() const { return listeners_.size(); }
  void Invoke() const {
    auto copy = listeners_;  // a listener may rewire the button
    for (auto& l : copy) l();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

class Button : public Component {
 public:
  ButtonClickedEvent onClick;
  bool interactable = true;
  Image* targetGraphic = nullptr;  // tinted while pressed or not interactable
  // Seconds of real time left of the pressed look (feedback after a tap).
  float pressedFeedback = 0;

  // A tap as a player would do it: nothing happens unless active, enabled and interactable.
  bool Click();

  std::string TypeName() const override { return "Button"; }
  std::string Describe() const override { return interactable ? "interactable" : "not interactable"; }
  void Reflect(Reflector& r) override { r.Field("interactable", interactable); }
  void Update() override;
};

// Binds button → target's operation `op` with the text argument `arg`. An unknown operation is
// a layout fault: it is logged at once, so it shows up in any run of the scene.
void Wire(Button* button, Component* target, const std::string& op, const std::string& arg = {});
