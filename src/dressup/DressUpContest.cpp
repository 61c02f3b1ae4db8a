// The contest: submission and its check, the submit stage and the five-second wait, the start
// of judging (once per visit), the opponent's random outfit in the groups that LevelIndex has
// opened, the category-by-category reveal, the decision (a tie goes to the player), the result
// sequences and the payout.
#include "dressup/DressUpMode.h"

#include <algorithm>

#include "analytics/GAManager.h"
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
void SetActive(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void SetText(Text* t, const std::string& s) {
  if (t) t->text = s;
}
}  // namespace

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
  co_await WaitForSeconds(0.71f);
  MoveCharacter({0, 200, -800}, 0.7f);
  co_await WaitForSeconds(0.71f);
  MoveCharacter(variant_->submitLastMove, 0.5f);
  countdownRoutine_ = StartCoroutine(waitforOpponent(), "waitforOpponent");
  reviewRoutine_ = 0;
}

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
  int32_t L = ++SaveData::Instance().LevelIndex;
  for (size_t g = 0; g < v.dressingGroups.size(); ++g) {
    if (L < v.dressingGroups[g].threshold) continue;
    for (int c : v.GroupCategories()[g]) {
      DressUpCategory& cat = categories[c];
      if (cat.Rank < 0) continue;
      int32_t count = static_cast<int32_t>(cat.List.size());
      int32_t i = Random::Range(0, count);
      Image* image = oppoElements.Images[c];
      if (i < count && cat.List[i] && image) {
        image->gameObject()->SetActive(true);
        if (v.twoPieceLayers && c == v.dress) {
          ShowOpponentLayer(v.top, false);
          ShowOpponentLayer(v.dress, true);
          ShowOpponentLayer(v.bottom, false);
        } else if (v.twoPieceLayers && (c == v.top || c == v.bottom)) {
          ShowOpponentLayer(v.top, true);
          ShowOpponentLayer(v.bottom, true);
          ShowOpponentLayer(v.dress, false);
        }
        if (static_cast<size_t>(i) < cat.Sprites.size()) image->sprite = cat.Sprites[i];
      }
      cat.TotalRank = 10;
      cat.oppoRank = GetRank(i, count);
    }
  }
}

Coroutine DressUpMode::StartComparing() {
  const DressUpVariant& v = *variant_;
  int32_t totalgetRank = 0;
  int32_t opTotal = 0;
  const float delay = 0.3f;
  co_await WaitForSeconds(2);
  SetActive(PlayerScorePartical, true);
  const std::vector<int>& playerOrder = v.PlayerReveal();
  for (size_t k = 0; k < playerOrder.size(); ++k) {
    DressUpCategory& cat = categories[playerOrder[k]];
    totalgetRank += GetRank(GetRankValue(cat.Rank), cat.TotalRank);
    SetText(playerElements.playerScoreText, std::to_string(totalgetRank));
    if (k + 1 < playerOrder.size()) {
      co_await WaitForSeconds(delay);
    } else {
      SetActive(PlayerScorePartical, false);
      co_await WaitForSeconds(2);
    }
  }
  SetActive(OpponentScorePartical, true);
  co_await WaitForSeconds(delay);
  const std::vector<int>& opponentOrder = v.OpponentReveal();
  for (size_t k = 0; k < opponentOrder.size(); ++k) {
    DressUpCategory& cat = categories[opponentOrder[k]];
    opTotal += GetRank(cat.oppoRank, cat.TotalRank);
    SetText(oppoElements.oppoScoreText, std::to_string(opTotal));
    co_await WaitForSeconds(k + 1 < opponentOrder.size() ? delay : 0.5f);
  }
  SetActive(OpponentScorePartical, false);
  co_await WaitForSeconds(0.5f);
  SetActive(uIElements.ObjectOff, false);

  bool won = totalgetRank >= opTotal;
  AudioSource* sound = won ? WinnerSFX : LoseSFX;
  if (sound) sound->Play();
  co_await WaitForSeconds(1);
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
  int32_t base = won ? kWinCoins : kLoseCoins;
  StartCoroutine(AddCoins(0.1f, base), "AddCoins");
  co_await WaitForSeconds(5);
  SetActive(uIElements.LevelCompletePanel, true);
  SetActive(uIElements.ScorePanel, false);
  SetActive(uIElements.CoinSlot, false);
  SetBackground(LevelCompletePanelBGSprites);
  SetCamera(false);
  if (!won) SetActive(oppoElements.OpponentCharactar, false);
  SetText(LevelCompleteScore, std::to_string(base));
  MoveCharacter(v.resultPlace, 0.5f);
}
