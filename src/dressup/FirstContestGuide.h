// The first-contest guide: on the first dressing visit of a new player, four short hints with an
// arrow, one at a time: open a category; pick an item (its star tells its points); shoes, hair
// and a dress (or a top and a bottom) are needed; submit. Each goes with a tap anywhere once it
// has been up for a second (so a quick run of taps does not sweep hints away unread), or as soon
// as the player does what it says; a hint already done is passed over, and the submit hint waits
// for a complete look. The hints take no taps (a tap
// on a control acts and dismisses the hint), except the small Skip button, which ends the guide.
// Hidden while an advert, its announcement or a message panel is up. Shown once: the
// preferences remember it from the moment the first hint shows.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectHandle.h"

class DressUpMode;
class GameObject;
class Text;

class FirstContestGuide : public Component {
 public:
  // The preferences key that records that the guide was shown.
  static constexpr const char* kShownKey = "FirstContestGuideShown";
  // Real seconds a hint stays up before a tap elsewhere dismisses it.
  static constexpr double kReadSeconds = 1.0;
  enum Step { OpenCategory = 0, PickItem, Needed, Submit, Done };

  DressUpMode* mode = nullptr;
  std::vector<GameObject*> hints;  // by step: box, text and arrow of each hint
  GameObject* skip = nullptr;

  // The hint on screen now, or Done.
  Step step() const { return step_; }
  // Whether a hint is on screen now.
  bool showing() const;
  // Ends the guide (the Skip button).
  void SkipGuide();

  std::string TypeName() const override { return "FirstContestGuide"; }
  void Reflect(Reflector& r) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Whether the player has done what the step asks.
  bool Achieved(Step s) const;
  // Whether something that must never be covered is up (an advert, a message, another stage).
  bool Blocked() const;
  void Show(bool on);
  void Advance();

  Step step_ = Done;
  bool started_ = false;
  long shownAtTouch_ = -1;  // Input::lastTouchFrame() when the current hint came up
  double shownAt_ = 0;      // and the real time
  std::vector<int> wornAtShow_;
  // The mode's panels the guide looks at, as handles taken at Start: a panel destroyed while the
  // guide lives counts as not shown (the dressing screen itself gone ends the guide).
  struct Panels {
    ObjectHandle<GameObject> back, submit, score, game, strips;
    std::vector<ObjectHandle<GameObject>> covers;  // adverts, messages, loading
  } panels_;
};
