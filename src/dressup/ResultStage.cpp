#include "dressup/ResultStage.h"

#include "dressup/DressUpMode.h"
#include "kit/CoinsAdder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ScreenRect.h"
#include "platform/tween/MRS_Manager.h"
#include "platform/ui/Text.h"

namespace {
// The coin slot's top edge during the payout, from the screen's top: under the banners (230 tall).
constexpr float kPayoutCoinSlotY = -250;
// How far above the result card's top edge the feet stand (screen units).
constexpr float kFeetAboveCard = 8;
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
  // The stage takes the perspective camera's scale in its next update; measured after it.
  co_await NextFrame();
  m_.MoveCharacter(StandOnCard(v.resultPlace), 0.5f);
}

// The place's height is written for a 720x1280 screen; a taller one (a phone's page) leaves the
// stage centred and the card at the bottom, so the height that puts the feet on the card's top
// edge is measured: the figure is set at the place and 100 units higher, and moved between.
Vector3 ResultStage::StandOnCard(Vector3 place) {
  GameObject* who = m_.CharactorMover->gameObject();
  GameObject* body = who->Find("Figure/Body");
  GameObject* card = m_.uIElements.LevelCompletePanel->Find("Card");
  if (!body || !card) return place;
  constexpr float kFeet = 0.972f;  // the body art's lowest point, as a share of its height
  const auto feetAt = [&](Vector3 at) {
    who->transform.localPosition = at;
    const ScreenRectF r = ScreenRectOf(body);
    return r.y + kFeet * r.h;
  };
  const Vector3 saved = who->transform.localPosition;
  const float low = feetAt(place);
  const float high = feetAt({place.x, place.y + 100, place.z});
  who->transform.localPosition = saved;
  const float perUnit = (high - low) / 100;
  if (perUnit > -1e-3f) return place;
  const float want = ScreenRectOf(card).y - kFeetAboveCard;
  return {place.x, place.y + (want - low) / perUnit, place.z};
}

Coroutine ResultStage::AddCoins(float delay, int32_t amount) {
  co_await WaitForSeconds(delay);
  m_.coinsAdder->Pay(amount);
}
