// The locks follow the players' lock flags and the model on the stage.
#include "challenges/ShowModelLocks.h"

#include "challenges/Kite_PlayerSelection.h"
#include "platform/engine/GameObject.h"

void ShowModelLocks::Update() {
  if (!picker) return;
  bool shownLocked = false;
  for (size_t i = 0; i < picker->playerProps.size(); ++i) {
    const PlayerProperties& p = picker->playerProps[i];
    if (p.playerObject && p.playerObject->activeSelf() && p.isLocked) shownLocked = true;
    if (i < chipLocks.size() && chipLocks[i] && chipLocks[i]->activeSelf() != p.isLocked) chipLocks[i]->SetActive(p.isLocked);
  }
  if (stageLock && stageLock->activeSelf() != shownLocked) stageLock->SetActive(shownLocked);
}
