// The pulse as two straight-line moves of the scale, stopping exactly on each end.
#include "kit/ScalePingPong.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {
bool Reached(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
}  // namespace

void ScalePingPong::Start() {
  canScale = true;
  InitialScale = transform().localScale;
  TargetScale = InitialScale * 0.9f;
}

void ScalePingPong::Update() {
  if (!canScale) {
    if (canWait) {
      canWait = false;
      StartCoroutine(ScaleWait(), "ScaleWait");
    }
    return;
  }
  Vector3& scale = transform().localScale;
  float maxDelta = MoveSpeed * Time::deltaTime;
  // One move per frame, so the widget is drawn at 90 % before it grows back.
  if (!isUp) {
    scale = Vector3::MoveTowards(scale, TargetScale, maxDelta);
    if (Reached(scale, TargetScale)) isUp = true;
  } else {
    scale = Vector3::MoveTowards(scale, InitialScale, maxDelta);
    if (Reached(scale, InitialScale)) {
      isUp = false;
      if (canWait) canScale = false;
    }
  }
}

Coroutine ScalePingPong::ScaleWait() {
  co_await WaitForSecondsRealtime(waitTime);
  canScale = true;
  canWait = true;
}

void ScalePingPong::Reflect(Reflector& r) {
  r.Field("MoveSpeed", MoveSpeed);
  r.Field("canWait", canWait);
  r.Field("waitTime", waitTime);
}
