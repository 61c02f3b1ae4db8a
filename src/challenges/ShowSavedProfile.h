// The challenges menu's profile card as saved: the name once a profile was created, and the
// chosen avatar. Leans on Kite_MainMenu's fields and SaveData.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class Kite_MainMenu;

// Fills the card in at its first frame, after the menu's own start has loaded the save file.
class ShowSavedProfile : public Component {
 public:
  Kite_MainMenu* menu = nullptr;
  std::string TypeName() const override { return "ShowSavedProfile"; }

 protected:
  void Update() override;

 private:
  bool done_ = false;
};
