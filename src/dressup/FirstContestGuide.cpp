#include "dressup/FirstContestGuide.h"

#include "dressup/DressUpMode.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/SaveData.h"

namespace {
bool Shown(const ObjectHandle<GameObject>& o) { return o && o.get()->activeInHierarchy(); }
}  // namespace

void FirstContestGuide::Start() {
  const DressUpElements& ui = mode->uIElements;
  panels_ = {ui.BackBtn, ui.SubmitPanel, ui.ScorePanel, ui.GamePanel, ui.AllScroller, {}};
  for (GameObject* o : {ui.AdPanel, ui.WarningPanel, ui.CoinNotAvailablePanel, ui.VideoNotAvailablePanel,
                        mode->LoadingPanel})
    panels_.covers.emplace_back(o);
  Show(false);
  // A player with contests behind them (an older save) is no new player.
  if (PlayerPrefs::GetInt(kShownKey, 0) != 0 || SaveData::Instance().LevelIndex > 0) {
    step_ = Done;
    return;
  }
  step_ = OpenCategory;
}

bool FirstContestGuide::showing() const {
  return step_ != Done && started_ && hints[step_]->activeSelf() && gameObject()->activeInHierarchy();
}

void FirstContestGuide::SkipGuide() {
  step_ = Done;
  Show(false);
}

bool FirstContestGuide::Achieved(Step s) const {
  switch (s) {
    case OpenCategory:
      return panels_.back && panels_.back.get()->activeSelf();
    case PickItem: {
      const auto& look = mode->visit().look;
      for (size_t c = 0; c < look.size() && c < wornAtShow_.size(); ++c)
        if (look[c].worn != wornAtShow_[c]) return true;
      return false;
    }
    case Needed:
      return mode->visit().Complete();
    case Submit:
      return (panels_.submit && panels_.submit.get()->activeSelf()) || mode->judgingStarted();
    case Done:
      return true;
  }
  return true;
}

bool FirstContestGuide::Blocked() const {
  if (AdSimulator::IsFullScreenAdvertUp()) return true;
  for (const auto& o : panels_.covers)
    if (Shown(o)) return true;
  if (Shown(panels_.submit) || Shown(panels_.score)) return true;
  return !Shown(panels_.game) || !Shown(panels_.strips);
}

void FirstContestGuide::Show(bool on) {
  for (size_t k = 0; k < hints.size(); ++k) hints[k]->SetActive(on && static_cast<int>(k) == step_);
  skip->SetActive(on);
}

void FirstContestGuide::Advance() {
  step_ = static_cast<Step>(step_ + 1);
  // A hint whose task is already done is passed over.
  while (step_ != Done && Achieved(step_)) step_ = static_cast<Step>(step_ + 1);
  Show(false);
}

void FirstContestGuide::Update() {
  if (step_ == Done) return;
  if (!panels_.game) {  // the dressing screen is gone
    SkipGuide();
    return;
  }
  if (Achieved(step_)) {
    Advance();
    return;
  }
  // Nothing comes up over an advert, a message or another stage, nor under a finger that is down.
  if (Blocked()) {
    Show(false);
    return;
  }
  const bool up = hints[step_]->activeSelf();
  if (!up) {
    if (Input::touching()) return;
    // The submit hint waits for a look that can be submitted.
    if (step_ == Submit && !mode->visit().Complete()) return;
    if (!started_) {
      started_ = true;
      PlayerPrefs::SetInt(kShownKey, 1);
      PlayerPrefs::Save();
    }
    if (step_ == PickItem) {
      wornAtShow_.clear();
      for (const auto& slot : mode->visit().look) wornAtShow_.push_back(slot.worn);
    }
    shownAtTouch_ = Input::lastTouchFrame();
    shownAt_ = Time::realtimeSinceStartup;
    Show(true);
    return;
  }
  // A tap dismisses a hint that has been up long enough to be read; earlier, it only acts.
  if (Input::lastTouchFrame() != shownAtTouch_) {
    if (Time::realtimeSinceStartup - shownAt_ >= kReadSeconds) {
      Advance();
    } else {
      shownAtTouch_ = Input::lastTouchFrame();
    }
  }
}

void FirstContestGuide::Reflect(Reflector& r) {
  r.Field("mode", mode);
  r.Field("skip", skip);
}
