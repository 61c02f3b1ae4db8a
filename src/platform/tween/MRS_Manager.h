// The tween component: moves its object to a target position over a duration with the
// component's easing, in game time or real time. A new Move replaces a running one.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class MRS_Manager : public Component {
 public:
  enum class Ease { Linear, InOutQuad, OutBack };
  Ease ease = Ease::InOutQuad;

  // Tweens to targetPos in moveDelay seconds. _isLocal: targetPos is the local position (the
  // only space our screens use; world targets are treated the same). ignoreTimeScale: real time.
  void Move(Vector3 targetPos, float moveDelay, bool _isLocal, bool ignoreTimeScale);
  bool isMoving() const { return moving_; }
  Vector3 target() const { return to_; }

  std::string TypeName() const override { return "MRS_Manager"; }
  void Update() override;

 private:
  bool moving_ = false;
  bool realTime_ = false;
  float elapsed_ = 0;
  float duration_ = 0;
  Vector3 from_, to_;
};
