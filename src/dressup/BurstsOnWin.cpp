/*
 * Switches its object's children on or off at each enabling, by the visit's result or, without
 * one, by Winner's active state.
 */
#include "dressup/BurstsOnWin.h"

#include "dressup/DressUpMode.h"
#include "platform/engine/GameObject.h"

void BurstsOnWin::OnEnable() {
  const ContestOutcome* result = mode->visit().result();
  bool won = result ? result->playerWins : mode->uIElements.Winner->activeSelf();
  for (auto& child : gameObject()->children()) child->SetActive(won);
}

void BurstsOnWin::Reflect(Reflector& r) {
  r.Field("mode", mode);
}
