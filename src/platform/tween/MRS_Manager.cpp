// Tween stepping; runs in Update so it pauses with timeScale 0 unless told to use real time.
#include "platform/tween/MRS_Manager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {
// Moves an object from where it stands to a target. Move records the start, duration and clock,
// then each Update turns the elapsed time into a fraction up to 1 and eases it here. InOutQuad
// gives 0.125 at t = 0.25; OutBack rises above 1 before it settles there.
float Apply(MRS_Manager::Ease e, float t) {
  switch (e) {
    case MRS_Manager::Ease::Linear: return t;
    case MRS_Manager::Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case MRS_Manager::Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}
}  // namespace

void MRS_Manager::Move(Vector3 targetPos, float moveDelay, bool, bool ignoreTimeScale) {
  from_ = transform().localPosition;
  to_ = targetPos;
  duration_ = moveDelay;
  elapsed_ = 0;
  realTime_ = ignoreTimeScale;
  moving_ = true;
  // A duration of zero or less ends here, so Update never divides by it.
  if (duration_ <= 0) {
    transform().localPosition = to_;
    moving_ = false;
  }
}

void MRS_Manager::Update() {
  if (!moving_) return;
  elapsed_ += realTime_ ? Time::unscaledDeltaTime : Time::deltaTime;
  float t = elapsed_ >= duration_ ? 1 : elapsed_ / duration_;
  transform().localPosition = Vector3::Lerp(from_, to_, Apply(ease, t));
  if (t >= 1) {
    transform().localPosition = to_;
    moving_ = false;
  }
}
