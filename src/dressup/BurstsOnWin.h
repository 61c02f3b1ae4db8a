// On the star bursts of the result (FinalPartical): they come with a win only.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class DressUpMode;

class BurstsOnWin : public Component {
 public:
  DressUpMode* mode = nullptr;
  std::string TypeName() const override { return "BurstsOnWin"; }

 protected:
  void OnEnable() override;
};
