// A burst or a loop of sprite particles on real time; the renderer draws them from its fields.
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

// A burst or a loop of sprite particles drawn while its object is active.
class ParticleEffect : public Component {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  int count = 30;
  float lifetime = 1.2f;
  float speed = 300;
  float size = 24;
  bool loop = true;
  float time = 0;  // seconds since enabled, real time
  unsigned seed = 1;
  std::string TypeName() const override { return "ParticleEffect"; }
  void OnEnable() override { time = 0; }
  void Update() override;
};
