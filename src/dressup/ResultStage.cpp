#include "dressup/ResultStage.h"

#include "dressup/DressUpMode.h"
#include "kit/CoinsAdder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace {
// The coin slot's top edge during the payout, from the screen's top: under the banners (230 tall).
constexpr float kPayoutCoinSlotY = -250;
}  // namespace

std::string TotalsText(const ContestOutcome& result) {
  return "YOU " + std::to_string(result.playerTotal) + "  -  " + std::to_string(result.opponentTotal) + " RIVAL";
}

Coroutine ResultStage::Present(ContestOutcome result) {
  const DressUpVariant& v = m_.variant();
  DressUpElements& ui = m_.uIElements;
  const bool won = result.playerWins;
  (won ? m_.WinnerSFX : m_.LoseSFX)->Play();
  co_await WaitForSeconds(1);
  if (won)
    m_.MoveOpponent({1500, -150, 0}, 0.5f);
  else
    m_.MoveCharacter({-1500, -150, 0}, 0.5f);
  co_await WaitForSeconds(0.3f);
  if (won) {
    m_.MoveCharacter(v.winnerPlace, 0.5f);
    DressUpMode::ScaleObject(m_.CharactorMover, 0.9f);
  } else {
    m_.MoveOpponent(v.winnerPlace, 0.5f);
    DressUpMode::ScaleObject(m_.OpponentMover, 0.9f);
  }
  co_await WaitForSeconds(0.5f);
  (won ? ui.Winner : ui.Loser)->SetActive(true);
  co_await WaitForSeconds(1);
  // The payout's counter comes up below the banner, which would cover it at its dressing place.
  ui.CoinSlot->transform.localPosition.y = kPayoutCoinSlotY;
  ui.CoinSlot->SetActive(true);
  m_.FinalPartical->SetActive(true);
  m_.StartCoroutine(AddCoins(0.1f, result.payout), "AddCoins");
  co_await WaitForSeconds(5);
  m_.resultTable.ShowAll(result);
  m_.resultTotals->text = TotalsText(result);
  ui.LevelCompletePanel->SetActive(true);
  ui.ScorePanel->SetActive(false);
  ui.CoinSlot->SetActive(false);
  m_.SetBackground(m_.LevelCompletePanelBGSprites);
  m_.SetCamera(false);
  if (!won) m_.oppoElements.OpponentCharactar->SetActive(false);
  m_.LevelCompleteScore->text = std::to_string(result.basePayout);
  m_.MoveCharacter(v.resultPlace, 0.5f);
}

Coroutine ResultStage::AddCoins(float delay, int32_t amount) {
  co_await WaitForSeconds(delay);
  m_.coinsAdder->Pay(amount);
}
