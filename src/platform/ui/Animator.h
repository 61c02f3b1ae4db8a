// Keyframe animation of an object's offset, scale and alpha on game time; the renderer reads the
// current values.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// A keyframe animation of its object's position offset, scale and alpha; plays while enabled.
class Animator : public Component {
 public:
  struct Key {
    float time = 0;
    Vector3 offset{0, 0, 0};
    Vector3 scale{1, 1, 1};
    float alpha = 1;
  };
  std::vector<Key> keys;
  bool loop = false;
  float time = 0;  // seconds since enabled, game time
  // Current values, read by the renderer.
  Vector3 currentOffset{0, 0, 0};
  Vector3 currentScale{1, 1, 1};
  float currentAlpha = 1;

  std::string TypeName() const override { return "Animator"; }
  void OnEnable() override { time = 0; Sample(); }
  void Update() override;
  void Sample();
};
