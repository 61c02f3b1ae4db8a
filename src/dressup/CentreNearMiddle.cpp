/*
 * Moves the figure against its character each frame, by an amount that depends on how far the
 * character is from the middle.
 */
#include "dressup/CentreNearMiddle.h"

#include "platform/engine/GameObject.h"

float CentreNearMiddle::ShiftFor(float x) {
  float ax = x < 0 ? -x : x;
  if (ax <= 50) return x;
  if (ax >= 100) return 0;
  // At 75 this gives 37.5; it meets x at 50 and 0 at 100, so the figure does not jump.
  return x * (100 - ax) / 50;
}

void CentreNearMiddle::Update() {
  float x = figureX - ShiftFor(gameObject()->transform.localPosition.x);
  if (figure->transform.localPosition.x != x) figure->transform.localPosition.x = x;
}

void CentreNearMiddle::Reflect(Reflector& r) {
  r.Field("figure", figure);
}
