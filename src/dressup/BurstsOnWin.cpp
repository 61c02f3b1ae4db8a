#include "dressup/BurstsOnWin.h"

#include "dressup/DressUpMode.h"
#include "platform/engine/GameObject.h"

void BurstsOnWin::OnEnable() {
  const ContestOutcome* result = mode ? mode->visit().result() : nullptr;
  bool won = result ? result->playerWins : mode && mode->uIElements.Winner->activeSelf();
  for (auto& child : gameObject()->children()) child->SetActive(won);
}
