// The main menu's daily reward: a gift button with a badge while today's prize waits, and a
// seven-day calendar panel where a tap claims it. The panel opens only from the gift button, so
// the menu's own flow is unchanged. Leans on DailyReward (the rules), SaveData and UnlockBurst.
#pragma once
#include <vector>

#include "platform/engine/Component.h"

class GameObject;
class Image;
class Text;
class Button;

class DailyGift : public Component {
 public:
  GameObject* badge = nullptr;        // on the gift button: a prize is waiting
  GameObject* panel = nullptr;        // the calendar, hidden in the layout
  std::vector<Image*> dayCards;       // the seven days, in order
  std::vector<Text*> dayLabels;       // "Day 3" and its prize
  Text* status = nullptr;             // what today holds
  Button* claimButton = nullptr;
  Text* coins = nullptr;              // the menu's coin balance
  // For scripts: the day on offer (or claimed today), and whether its prize waits.
  int day = 1;
  bool claimable = false;

  void OpenDaily();
  void ClaimDaily();
  void CloseDaily();

  std::string TypeName() const override { return "DailyGift"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Start() override;

 private:
  void Refresh();
};
