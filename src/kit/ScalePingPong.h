// Makes a widget pulse: its scale shrinks to 90 % and grows back at MoveSpeed scale units per
// second of game time, optionally pausing waitTime seconds of real time after each pulse.
// Leans only on the transform and the clocks.
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class ScalePingPong : public Component {
 public:
  float MoveSpeed = 0.5f;
  bool canWait = false;  // pause after each pulse
  float waitTime = 0;    // length of the pause, real seconds

  std::string TypeName() const override { return "ScalePingPong"; }
  void Reflect(Reflector& r) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  Coroutine ScaleWait();

  Vector3 InitialScale{1, 1, 1};
  Vector3 TargetScale{0.9f, 0.9f, 0.9f};
  bool isUp = false;  // the widget is growing back
  bool canScale = false;
};
