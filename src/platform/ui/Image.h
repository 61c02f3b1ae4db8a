// Image widget: draws a sprite (or a plain colour) in its object's rectangle. fillAmount cuts a
// horizontal filled bar from the left; preserveAspect fits the sprite without stretching.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

class Image : public Component {
 public:
  enum class Type { Simple, Filled };
  SpritePtr sprite;
  Color color = Color::White();
  Type type = Type::Simple;
  float fillAmount = 1;  // 0..1, used when type is Filled; values outside are clamped
  bool preserveAspect = false;
  bool raycastTarget = true;  // blocks clicks to what lies behind

  void SetFill(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }

  std::string TypeName() const override { return "Image"; }
  std::string Describe() const override { return sprite ? sprite->name : "None"; }
  void Reflect(Reflector& r) override {
    r.Field("fillAmount", fillAmount);
    r.Field("preserveAspect", preserveAspect);
  }
};
