// On the star bursts of the result (FinalPartical): they come with a win only.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class DressUpMode;

class BurstsOnWin : public Component {
 public:
  DressUpMode* mode = nullptr;
  std::string TypeName() const override { return "BurstsOnWin"; }
  // The references the layout fills (checked once when the scene is built).
  void Reflect(Reflector& r) override;

 protected:
  void OnEnable() override;
};
