// On the result card: the reward row. The controller's label shows the base amount; under it a
// caption tells the mode's multiplier of the decided contest and the total ("200", then "Summer
// Fashion pays ×3 = 600"), hidden at x1. Written each time the card comes up, and again should
// the amount label change.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class DressUpMode;
class GameObject;
class Text;

// "×3 = 600": the multiplier of the payout and the total it gives for `base` coins.
std::string PayoutTotalText(int base, int multiplier);
// "Summer Fashion pays ×3 = 600": the same, named after the mode that pays it.
std::string PayoutCaption(int modeIndex, int base, int multiplier);

class ShowPayoutMultiplier : public Component {
 public:
  DressUpMode* mode = nullptr;
  GameObject* badge = nullptr;
  Text* label = nullptr;
  Text* amount = nullptr;
  GameObject* coin = nullptr;
  std::string TypeName() const override { return "ShowPayoutMultiplier"; }
  // The references the layout fills (checked once when the scene is built).
  void Reflect(Reflector& r) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Show(int base);
  int shown_ = -1;
};
