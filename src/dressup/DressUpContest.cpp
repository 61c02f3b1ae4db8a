// The contest and its result, staged: submission and its check, the submit stage and the
// five-second wait, the start of judging (once per visit), the opponent's outfit, the
// category-by-category reveal, the result sequences and the payout handed to the coin counter.
// What is drawn, scored, decided and paid is ContestRules'; this file only shows it in time.
#include "dressup/DressUpMode.h"

#include "analytics/GAManager.h"
#include "dressup/ContestRules.h"
#include "kit/CoinsAdder.h"
#include "kit/ItemInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/tween/MRS_Manager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/SaveData.h"

namespace {
// Both helpers skip a null reference, so a layout that lacks one of these objects or labels still
// runs the whole sequence.
void SetActive(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void SetText(Text* t, const std::string& s) {
  if (t) t->text = s;
}
}  // namespace

// Dress, hair and shoes must all be flagged as worn; otherwise the warning panel opens and nothing
// is logged, stopped or started.
void DressUpMode::Review() {
  if (!IsDressTrue || !IsHairTrue || !IsShoesTrue) {
    SetActive(uIElements.WarningPanel, true);
    return;
  }
  LogDesign("LevelComplete:" + LoadLevelName(GameManager::Instance().selectedLevel));
  ShowInterstitial();
  // A new submission replaces an earlier one that is still staging or counting down, so only
  // the count-down on screen can start the judging.
  if (reviewRoutine_) StopCoroutine(reviewRoutine_);
  if (countdownRoutine_) StopCoroutine(countdownRoutine_);
  // A stopped routine never reaches its own line that clears the handle, so it is cleared here; 0
  // means no count-down is running.
  countdownRoutine_ = 0;
  reviewRoutine_ = StartCoroutine(review(), "review");
}

Coroutine DressUpMode::review() {
  SetBackground(SubmitPanelBGSprites);
  SetActive(uIElements.SubmitPanel, true);
  for (GameObject* o : {uIElements.AllScroller, uIElements.CoinSlot, uIElements.VideoSlot, uIElements.Preview,
                        uIElements.AllButtons})
    SetActive(o, false);
  if (variant_->scaleAtSubmit) ScaleObject(CharactorMover, 0.9f);
  MoveCharacter({0, -300, -800}, 0.7f);
  // Each wait outlasts its 0.7 s move by a hundredth of a second, so the next move starts only
  // after the last one has ended.
  co_await WaitForSeconds(0.71f);
  MoveCharacter({0, 200, -800}, 0.7f);
  co_await WaitForSeconds(0.71f);
  MoveCharacter(variant_->submitLastMove, 0.5f);
  countdownRoutine_ = StartCoroutine(waitforOpponent(), "waitforOpponent");
  reviewRoutine_ = 0;
}

// Takes six seconds from the first text to the check: one on 00:05, four for 00:04 to 00:01, and
// one on 00:00 after the ticking stops. Writing the first text is also what makes CountdownPanel
// show the wait panel.
Coroutine DressUpMode::waitforOpponent() {
  SetText(WaitText, "00:05");
  if (TimeSFX) TimeSFX->Play();
  co_await WaitForSeconds(1);
  for (const char* t : {"00:04", "00:03", "00:02", "00:01"}) {
    SetText(WaitText, t);
    co_await WaitForSeconds(1);
  }
  SetText(WaitText, "00:00");
  if (TimeSFX) TimeSFX->Stop();
  co_await WaitForSeconds(1);
  countdownRoutine_ = 0;
  // Back to dressing during the wait hides the panel: the count-down then ends silently.
  if (uIElements.WaitPanel && uIElements.WaitPanel->activeInHierarchy()) SubmitAnyWay();
}

void DressUpMode::SubmitAnyWay() {
  // Judging raises two saved counters and leads to a payout, so a second pass would count and pay
  // the same contest twice.
  if (judgingStarted_) {
    Debug::Log(variant_->name + ": judging has already started; this submission is ignored");
    return;
  }
  judgingStarted_ = true;
  if (TimeSFX) TimeSFX->Stop();
  SetCamera(true);
  SetBackground(JudgementPanelBGSprites);
  SetActive(uIElements.ScorePanel, true);
  for (GameObject* o : {uIElements.AllScroller, uIElements.CoinSlot, uIElements.VideoSlot, uIElements.SubmitPanel})
    SetActive(o, false);
  SetActive(oppoElements.OpponentCharactar, true);
  if (variant_->scaleAtSubmit) {
    ScaleObject(CharactorMover, 0.9f);
    ScaleObject(OpponentMover, 0.9f);
  }
  MoveCharacter({-300, 0, 300}, 0.5f);
  MoveOpponent({300, 0, 300}, 0.5f);
  // Must run before StartComparing reads the categories, because it fills in the opponent's ranks
  // and the total-ranks that the points are counted against.
  DressUpOpponent();
  SaveData::Instance().LevelsUnlocked += 1;
  StartCoroutine(StartComparing(), "StartComparing");
}

void DressUpMode::ShowOpponentLayer(int category, bool on) {
  if (!variant_->IsCategory(category)) return;
  if (Image* img = oppoElements.Images[category]) img->gameObject()->SetActive(on);
}

void DressUpMode::DressUpOpponent() {
  const DressUpVariant& v = *variant_;
  // Raised before the draw, so the outfit follows the new value: a saved 4 becomes 5, and the
  // groups open at 5 are dressed.
  const int32_t levelIndex = ++SaveData::Instance().LevelIndex;
  std::vector<int32_t> ranks, sizes;
  for (const DressUpCategory& cat : categories) {
    ranks.push_back(cat.Rank);
    sizes.push_back(static_cast<int32_t>(cat.List.size()));
  }
  const auto draw = [](int32_t n) { return Random::Range(0, n); };
  for (const ContestRules::OpponentPick& pick : ContestRules::DressOpponent(v, levelIndex, ranks, sizes, draw)) {
    DressUpCategory& cat = categories[pick.category];
    const int32_t i = pick.position;
    Image* image = oppoElements.Images[pick.category];
    // Only the picture depends on this check. The ranks below are set for every pick, so a
    // category without an image or button still scores.
    if (i >= 0 && i < sizes[pick.category] && cat.List[i] && image) {
      image->gameObject()->SetActive(true);
      // Applied pick by pick in draw order, so a later pick overrides an earlier one: in a
      // two-piece mode a top drawn after a dress hides the dress again.
      for (auto [layer, on] : ContestRules::LayerChanges(v, pick.category)) ShowOpponentLayer(layer, on);
      if (static_cast<size_t>(i) < cat.Sprites.size()) image->sprite = cat.Sprites[i];
    }
    cat.TotalRank = ContestRules::kDressedTotalRank;
    cat.oppoRank = pick.rank;
  }
}

Coroutine DressUpMode::StartComparing() {
  const DressUpVariant& v = *variant_;
  const float delay = 0.3f;
  // Leaves the half-second moves begun in SubmitAnyWay time to finish before any score appears.
  co_await WaitForSeconds(2);
  // The look is judged once, as it stands when the reveal begins; the reveal shows the running
  // totals of that judgement, category by category.
  std::vector<ContestRules::CategoryRanks> ranks;
  // Pushed in the order of categories, so an entry's index is its category value, as Judge
  // expects.
  for (const DressUpCategory& cat : categories) ranks.push_back({cat.Rank, cat.TotalRank, cat.oppoRank});
  const ContestRules::Judgement judgement = ContestRules::Judge(v, ranks);
  SetActive(PlayerScorePartical, true);
  const std::vector<int32_t>& mine = judgement.playerRunning;
  for (size_t k = 0; k < mine.size(); ++k) {
    SetText(playerElements.playerScoreText, std::to_string(mine[k]));
    // Totals follow each other every 0.3 s, but the last one stays for 2 s: with three categories
    // they appear at 0, 0.3 and 0.6 s, and the opponent's turn begins at 2.6 s.
    if (k + 1 < mine.size()) {
      co_await WaitForSeconds(delay);
    } else {
      SetActive(PlayerScorePartical, false);
      co_await WaitForSeconds(2);
    }
  }
  SetActive(OpponentScorePartical, true);
  co_await WaitForSeconds(delay);
  const std::vector<int32_t>& theirs = judgement.opponentRunning;
  for (size_t k = 0; k < theirs.size(); ++k) {
    SetText(oppoElements.oppoScoreText, std::to_string(theirs[k]));
    co_await WaitForSeconds(k + 1 < theirs.size() ? delay : 0.5f);
  }
  SetActive(OpponentScorePartical, false);
  co_await WaitForSeconds(0.5f);
  SetActive(uIElements.ObjectOff, false);

  const bool won = judgement.playerWins;
  AudioSource* sound = won ? WinnerSFX : LoseSFX;
  if (sound) sound->Play();
  co_await WaitForSeconds(1);
  // The loser slides out on its own side, the opponent from x 300 to 1500 or the player from -300
  // to -1500, before the winner takes its place.
  if (won)
    MoveOpponent({1500, -150, 0}, 0.5f);
  else
    MoveCharacter({-1500, -150, 0}, 0.5f);
  co_await WaitForSeconds(0.3f);
  if (won) {
    MoveCharacter(v.winnerPlace, 0.5f);
    ScaleObject(CharactorMover, 0.9f);
  } else {
    MoveOpponent(v.winnerPlace, 0.5f);
    ScaleObject(OpponentMover, 0.9f);
  }
  co_await WaitForSeconds(0.5f);
  SetActive(won ? uIElements.Winner : uIElements.Loser, true);
  co_await WaitForSeconds(1);
  SetActive(uIElements.CoinSlot, true);
  SetActive(FinalPartical, true);
  // Runs beside this routine and pays after 0.1 s, while the coin slot stays visible for the five
  // seconds below.
  StartCoroutine(AddCoins(0.1f, won), "AddCoins");
  co_await WaitForSeconds(5);
  SetActive(uIElements.LevelCompletePanel, true);
  SetActive(uIElements.ScorePanel, false);
  SetActive(uIElements.CoinSlot, false);
  SetBackground(LevelCompletePanelBGSprites);
  SetCamera(false);
  // After a loss the opponent stands at the winner's place and must be hidden before the player
  // moves to the result place; after a win it has already slid away.
  if (!won) SetActive(oppoElements.OpponentCharactar, false);
  // Shows the payout before the mode multiplier, so it can be lower than the coins AddCoins pays.
  SetText(LevelCompleteScore, std::to_string(ContestRules::BasePayout(won)));
  MoveCharacter(v.resultPlace, 0.5f);
}

Coroutine DressUpMode::AddCoins(float delay, bool won) {
  co_await WaitForSeconds(delay);
  // The multiplier is selectedLevel plus one: at selectedLevel 2 a win pays 1000 times 3, or 3000,
  // and a loss 200 times 3, or 600.
  if (coinsAdder) coinsAdder->Pay(ContestRules::Payout(won, GameManager::Instance().selectedLevel));
}
