// Marks the button that the back key (Escape) clicks; the top-most active one wins, so a popup's
// close button takes precedence over the screen behind it. Used by Input::PressBack.
#pragma once
#include "platform/engine/Component.h"

class BackAction : public Component {
 public:
  std::string TypeName() const override { return "BackAction"; }
};
