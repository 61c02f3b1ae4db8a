// The look of the result for its outcome, chosen as the result card comes up (before the mode
// puts the result picture up): after a loss the mode shows `lostPicture` and the star bursts of
// `bursts` stay off; after a win, `wonPicture` and the bursts.
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

class DressUpMode;

class ResultLook : public Component {
 public:
  DressUpMode* mode = nullptr;
  SpritePtr wonPicture, lostPicture;
  std::string TypeName() const override { return "ResultLook"; }
  // The references the layout fills (checked once when the scene is built).
  void Reflect(Reflector& r) override;

 protected:
  void OnEnable() override;
};
