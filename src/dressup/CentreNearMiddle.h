// Draws a character's figure in the middle of the screen while the character rests near the
// middle: the modes' resting places sit a few units off it (22, 42, -20), so the figure is shifted
// back by that much; it follows the character's own place exactly in the big moves of the contest
// (from 100 units off the middle), with a smooth hand-over between.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GameObject;

class CentreNearMiddle : public Component {
 public:
  GameObject* figure = nullptr;
  float figureX = 0;  // the figure's own x on the character
  std::string TypeName() const override { return "CentreNearMiddle"; }
  // The references the layout fills (checked once when the scene is built).
  void Reflect(Reflector& r) override;
  // The shift for a character at local x.
  static float ShiftFor(float x);

 protected:
  void Update() override;
};
