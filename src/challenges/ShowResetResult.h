// What the challenges menu's reset did, shown once it has run: the save file was erased and
// written again at once from the game in play, so the player sees what it holds now.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class Text;

class ShowResetResult : public Component {
 public:
  Text* message = nullptr;
  std::string TypeName() const override { return "ShowResetResult"; }

 protected:
  void OnEnable() override;
};
