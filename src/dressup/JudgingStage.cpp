/*
 * Carries a finished look from submission to the revealed score. Review checks the look and starts
 * review(), which moves the character and then starts the count-down in waitforOpponent(); that
 * ends in SubmitAnyWay, where the visit decides the contest. StartComparing then plays the decided
 * totals and hands the outcome to the result stage. The two routine ids let a new submission stop
 * a pending one and are 0 when none is pending, while judgingStarted_ lets judging begin only
 * once.
 */
#include "dressup/JudgingStage.h"

#include "analytics/GAManager.h"
#include "dressup/ColourStage.h"
#include "dressup/DressUpMode.h"
#include "dressup/ResultStage.h"
#include "kit/ItemInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/tween/MRS_Manager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"

void JudgingStage::Review() {
  DressUpElements& ui = m_.uIElements;
  if (!m_.visit().Complete()) {
    ui.WarningPanel->SetActive(true);
    return;
  }
  LogDesign("LevelComplete:" + LoadLevelName(GameManager::Instance().selectedLevel));
  m_.ShowInterstitial();
  // A new submission replaces an earlier one that is still staging or counting down, so only
  // the count-down on screen can start the judging.
  if (reviewRoutine_) m_.StopCoroutine(reviewRoutine_);
  if (countdownRoutine_) m_.StopCoroutine(countdownRoutine_);
  // Cleared now because review() sets a new id only after its two waits, 1.42 seconds in all;
  // another submission before then must not stop an old count-down again.
  countdownRoutine_ = 0;
  reviewRoutine_ = m_.StartCoroutine(review(), "review");
}

Coroutine JudgingStage::review() {
  DressUpElements& ui = m_.uIElements;
  m_.SetBackground(m_.SubmitPanelBGSprites);
  ui.SubmitPanel->SetActive(true);
  for (GameObject* o : {ui.AllScroller, ui.CoinSlot, ui.VideoSlot, ui.Preview, ui.AllButtons}) o->SetActive(false);
  if (m_.variant().scaleAtSubmit) DressUpMode::ScaleObject(m_.CharactorMover, 0.9f);
  m_.MoveCharacter({0, -300, -800}, 0.7f);
  // Slightly longer than the 0.7 second move, so one move finishes before the next begins.
  co_await WaitForSeconds(0.71f);
  m_.MoveCharacter({0, 200, -800}, 0.7f);
  co_await WaitForSeconds(0.71f);
  m_.MoveCharacter(m_.variant().submitLastMove, 0.5f);
  // The count-down starts along with the last move rather than after it.
  countdownRoutine_ = m_.StartCoroutine(waitforOpponent(), "waitforOpponent");
  reviewRoutine_ = 0;
}

// From "00:05" to the check at the end takes six seconds: one for each of the six texts, "00:00"
// included.
Coroutine JudgingStage::waitforOpponent() {
  m_.WaitText->text = "00:05";
  m_.TimeSFX->Play();
  co_await WaitForSeconds(1);
  for (const char* t : {"00:04", "00:03", "00:02", "00:01"}) {
    m_.WaitText->text = t;
    co_await WaitForSeconds(1);
  }
  m_.WaitText->text = "00:00";
  m_.TimeSFX->Stop();
  co_await WaitForSeconds(1);
  countdownRoutine_ = 0;
  // Back to dressing during the wait hides the panel: the count-down then ends silently.
  if (m_.uIElements.WaitPanel->activeInHierarchy()) SubmitAnyWay();
}

void JudgingStage::SubmitAnyWay() {
  // Nothing here stops a count-down that is still running, so it may call this again later; the
  // flag turns that second call into a log line.
  if (judgingStarted_) {
    Debug::Log(m_.variant().name + ": judging has already started; this submission is ignored");
    return;
  }
  judgingStarted_ = true;
  DressUpElements& ui = m_.uIElements;
  m_.TimeSFX->Stop();
  m_.SetCamera(true);
  m_.SetBackground(m_.JudgementPanelBGSprites);
  ui.ScorePanel->SetActive(true);
  for (GameObject* o : {ui.AllScroller, ui.CoinSlot, ui.VideoSlot, ui.SubmitPanel}) o->SetActive(false);
  m_.oppoElements.OpponentCharactar->SetActive(true);
  if (m_.variant().scaleAtSubmit) {
    DressUpMode::ScaleObject(m_.CharactorMover, 0.9f);
    DressUpMode::ScaleObject(m_.OpponentMover, 0.9f);
  }
  m_.MoveCharacter({-300, 0, 300}, 0.5f);
  m_.MoveOpponent({300, 0, 300}, 0.5f);
  // The contest is decided here, once: the staging from now on only shows this result.
  std::vector<int32_t> sizes;
  // These are full list sizes, locked items included, so the bounds handed to the visit do not
  // depend on what the player owns.
  for (const DressUpCategory& cat : m_.categories) sizes.push_back(static_cast<int32_t>(cat.List.size()));
  const auto draw = [](int32_t n) { return Random::Range(0, n); };
  DressUpVisit::Submission submission = m_.visit().Submit(GameManager::Instance().selectedLevel, sizes, draw);
  ShowOpponent(submission.opponent);
  m_.colours().ColourOpponent(submission.opponent);
  // The outcome is passed by value: the coroutine keeps its own copy, since submission is gone
  // once this method returns.
  m_.StartCoroutine(StartComparing(*submission.result), "StartComparing");
}

void JudgingStage::ShowOpponentLayer(int category, bool on) {
  // Layer rules can name a layer this mode does not have; it is skipped instead of being used as
  // an index.
  if (!m_.variant().IsCategory(category)) return;
  m_.oppoElements.Images[category]->gameObject()->SetActive(on);
}

void JudgingStage::ShowOpponent(const std::vector<ContestRules::OpponentPick>& picks) {
  // Picks are applied in order, each switching its own layer on and then changing others by the
  // layer rules, so on a shared layer the later pick has the last word.
  for (const ContestRules::OpponentPick& pick : picks) {
    const DressUpCategory& cat = m_.categories[pick.category];
    const int32_t i = pick.position;
    Image* image = m_.oppoElements.Images[pick.category];
    if (i < 0 || static_cast<size_t>(i) >= cat.List.size()) continue;
    image->gameObject()->SetActive(true);
    for (auto [layer, on] : ContestRules::LayerChanges(m_.variant(), pick.category)) ShowOpponentLayer(layer, on);
    // An item without an entry in the pictures leaves the layer on with the picture it already
    // had.
    if (static_cast<size_t>(i) < cat.Sprites.size()) image->sprite = cat.Sprites[i];
  }
}

// The reveal shows the running totals of the decided result, category by category, and each
// category's points beside its icon as the reveal reaches it.
Coroutine JudgingStage::StartComparing(ContestOutcome result) {
  const float delay = 0.3f;
  PointsTable& table = m_.revealTable;
  const std::vector<int>& playerOrder = m_.variant().PlayerReveal();
  const std::vector<int>& opponentOrder = m_.variant().OpponentReveal();
  const auto points = [&result](int c) { return result.categories.at(c); };
  table.Clear();
  co_await WaitForSeconds(2);
  m_.PlayerScorePartical->SetActive(true);
  const std::vector<int32_t>& mine = result.playerRunning;
  // The waits fall between totals: twelve totals take eleven waits of 0.3 seconds, 3.3 in all, and
  // the last one is held for 2 seconds. A total beyond the reveal order still updates the score
  // but fills no cell.
  for (size_t k = 0; k < mine.size(); ++k) {
    m_.playerElements.playerScoreText->text = std::to_string(mine[k]);
    if (k < playerOrder.size()) table.ShowPlayer(playerOrder[k], points(playerOrder[k]).player);
    if (k + 1 < mine.size()) {
      co_await WaitForSeconds(delay);
    } else {
      m_.PlayerScorePartical->SetActive(false);
      co_await WaitForSeconds(2);
    }
  }
  m_.OpponentScorePartical->SetActive(true);
  co_await WaitForSeconds(delay);
  const std::vector<int32_t>& theirs = result.opponentRunning;
  for (size_t k = 0; k < theirs.size(); ++k) {
    m_.oppoElements.oppoScoreText->text = std::to_string(theirs[k]);
    if (k < opponentOrder.size()) {
      table.ShowOpponent(opponentOrder[k], points(opponentOrder[k]).opponent);
      // The star can be set only in this second loop, because the player's side of the cell was
      // filled in the first one.
      table.Mark(opponentOrder[k], points(opponentOrder[k]));
    }
    co_await WaitForSeconds(k + 1 < theirs.size() ? delay : 0.5f);
  }
  m_.OpponentScorePartical->SetActive(false);
  co_await WaitForSeconds(0.5f);
  m_.uIElements.ObjectOff->SetActive(false);
  co_await m_.result().Present(result);
}
