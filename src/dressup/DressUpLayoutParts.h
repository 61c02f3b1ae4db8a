// Small layout-side behaviours of the dress-up scenes, the kind a scene editor wires without
// code in the controller: the VS intro giving way to the dressing screen, the item strips
// closing after the catalogue has gathered them, the wait panel shown while the count-down
// runs, the judging view's size, the intro's placeholder identifiers and the result's bonus
// badge. Leans on screen objects, labels, the camera and the run state.
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

class DressUpMode;
class GameObject;
class Text;

// What the warning panel asks for: the pieces of a complete look that are still missing, in one
// sentence ("Put on shoes", "Put on a dress, a hairstyle and shoes"); empty when none is. In the
// two-piece modes a top and a bottom stand for the dress.
std::string MissingOutfitMessage(bool dress, bool hair, bool shoes, bool twoPiece);

// On the warning panel: its message names exactly what the look still lacks, written when the
// panel comes up and kept current while it shows.
class ShowMissingOutfit : public Component {
 public:
  DressUpMode* mode = nullptr;
  Text* message = nullptr;
  std::string TypeName() const override { return "ShowMissingOutfit"; }

 protected:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
};

// Hides `target` each time its own object becomes active, in that same frame: the intro goes
// the moment the dressing screen comes, so no frame shows it over a screen that takes taps.
class HideOnEnable : public Component {
 public:
  GameObject* target = nullptr;
  std::string TypeName() const override { return "HideOnEnable"; }

 protected:
  void OnEnable() override;
};

// Shows `target` each time its own object becomes active: the result stage brings back its
// buttons even after Back hid them during an earlier submit stage.
class ShowOnEnable : public Component {
 public:
  GameObject* target = nullptr;
  std::string TypeName() const override { return "ShowOnEnable"; }

 protected:
  void OnEnable() override;
};

// Shows `target` while `watched` has no text: the intro's identifier plates read "-----", as the
// matchmaking screen does, when the mode was opened without a match in the run state.
class ShowWhileEmpty : public Component {
 public:
  Text* watched = nullptr;
  GameObject* target = nullptr;
  std::string TypeName() const override { return "ShowWhileEmpty"; }

 protected:
  void Update() override;
};

// The size and place of the orthographic view, which the judging stage uses: the stage object is
// drawn at `orthographicScale`, moved down by `orthographicDrop`, while the main camera is
// orthographic, and at `perspectiveScale` in place otherwise, so two characters side by side fit
// on the screen in their widest outfits and stand on the judging floor.
class OrthographicZoom : public Component {
 public:
  float orthographicScale = 1;
  float orthographicDrop = 0;
  float perspectiveScale = 1;
  std::string TypeName() const override { return "OrthographicZoom"; }

 protected:
  void Update() override;
};

// "×3 = 600": the multiplier of the payout (ContestRules::PayoutMultiplier of the run state's mode
// index, as the payout uses it) and the total it gives for `base` coins.
std::string PayoutTotalText(int base, int multiplier);

// On the result card: the reward row. The controller's label shows the base amount; beside it a
// badge tells the multiplier and the total ("200" then "×3 = 600"), hidden at x1, where the row
// is centred on the amount alone. Written each time the card comes up, and again should the
// amount label change.
class ShowPayoutMultiplier : public Component {
 public:
  DressUpMode* mode = nullptr;
  GameObject* badge = nullptr;
  Text* label = nullptr;
  Text* amount = nullptr;
  GameObject* coin = nullptr;
  std::string TypeName() const override { return "ShowPayoutMultiplier"; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Show(int base);
  int shown_ = -1;
};

// The look of the result for its outcome, chosen as the result card comes up (before the mode
// puts the result picture up): after a loss the mode shows `lostPicture` and the star bursts of
// `bursts` stay off; after a win, `wonPicture` and the bursts.
class ResultLook : public Component {
 public:
  DressUpMode* mode = nullptr;
  SpritePtr wonPicture, lostPicture;
  std::string TypeName() const override { return "ResultLook"; }

 protected:
  void OnEnable() override;
};

// On the star bursts of the result (FinalPartical): they come with a win only.
class BurstsOnWin : public Component {
 public:
  DressUpMode* mode = nullptr;
  std::string TypeName() const override { return "BurstsOnWin"; }

 protected:
  void OnEnable() override;
};

// Draws a character's figure in the middle of the screen while the character rests near the
// middle: the modes' resting places sit a few units off it (22, 42, -20), so the figure is shifted
// back by that much; it follows the character's own place exactly in the big moves of the contest
// (from 100 units off the middle), with a smooth hand-over between.
class CentreNearMiddle : public Component {
 public:
  GameObject* figure = nullptr;
  float figureX = 0;  // the figure's own x on the character
  std::string TypeName() const override { return "CentreNearMiddle"; }
  // The shift for a character at local x.
  static float ShiftFor(float x);

 protected:
  void Update() override;
};

// Hides its object's children in its first frame: every Start (the catalogue's gathering of the
// item buttons among them) runs before any Update, so the strips are gathered and then closed.
class CloseChildrenAfterSetup : public Component {
 public:
  std::string TypeName() const override { return "CloseChildrenAfterSetup"; }

 protected:
  void Update() override;

 private:
  bool done_ = false;
};

// On the submit stage: the wait panel appears once the count-down writes its first text and goes
// with the stage; each new submit stage starts with an empty count-down label.
class CountdownPanel : public Component {
 public:
  Text* waitText = nullptr;
  GameObject* waitPanel = nullptr;
  std::string TypeName() const override { return "CountdownPanel"; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};
