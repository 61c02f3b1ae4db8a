// Sampling the keyframes: linear between keys, held before the first and after the last.
#include "platform/ui/Animator.h"

#include <cmath>

#include "platform/engine/Time.h"

// Turns the clock into the current offset, scale and alpha. Update advances time, then this finds
// the first key at or after it and blends from the key before, so keys must be in ascending time
// order.
void Animator::Sample() {
  if (keys.empty()) return;
  float end = keys.back().time;
  float t = time;
  // With a last key at 2, time 5 wraps to 1; an end of 0 would make fmod return NaN.
  if (loop && end > 0) t = std::fmod(t, end);
  if (t <= keys.front().time) {
    currentOffset = keys.front().offset;
    currentScale = keys.front().scale;
    currentAlpha = keys.front().alpha;
    return;
  }
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
      currentOffset = Vector3::Lerp(a.offset, b.offset, u);
      currentScale = Vector3::Lerp(a.scale, b.scale, u);
      currentAlpha = a.alpha + (b.alpha - a.alpha) * u;
      return;
    }
  }
  currentOffset = keys.back().offset;
  currentScale = keys.back().scale;
  currentAlpha = keys.back().alpha;
}

void Animator::Update() {
  time += Time::deltaTime;
  Sample();
}
