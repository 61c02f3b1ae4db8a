// The smaller widgets: scroll strip, camera, animator, particle effect. Their drawing lives in
// platform/render; here is what game code sets.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

// Put on a root object to order whole layers: roots draw (and take clicks) by ascending
// sortingOrder, then in scene order. The game's screens use 0, adverts 100, toasts 1000.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  std::string TypeName() const override { return "Canvas"; }
};

// A strip of buttons that scrolls by drag and wheel and clips `content` to this rectangle.
class ScrollRect : public Component {
 public:
  GameObject* content = nullptr;
  bool horizontal = true;
  bool vertical = false;
  // Scroll offset of content in logical units (0 = start of the strip).
  float offset = 0;
  std::string TypeName() const override { return "ScrollRect"; }
  void Reflect(Reflector& r) override { r.Field("offset", offset); }
};

// The main camera. Orthographic draws objects at their size; perspective scales an object (and
// its position about the screen centre) by focalLength / (focalLength + z), z being the sum of
// local z values down to it, so moving a character to z < 0 brings it closer.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  bool orthographic = true;
  float focalLength = 1500;
  static Camera* main();  // the first enabled camera in the loaded scenes, or null
  std::string TypeName() const override { return "Camera"; }
  void Reflect(Reflector& r) override { r.Field("orthographic", orthographic); }
};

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
