/*
 * Chooses the mode's result picture by the visit's decided outcome or, when there is none, by
 * whether the Winner object is active.
 */
#include "dressup/ResultLook.h"

#include "dressup/DressUpMode.h"

void ResultLook::OnEnable() {
  const ContestOutcome* result = mode->visit().result();
  bool won = result ? result->playerWins : mode->uIElements.Winner->activeSelf();
  // A loss without its own picture uses the winning one.
  const SpritePtr& picture = won || !lostPicture ? wonPicture : lostPicture;
  if (picture) mode->LevelCompletePanelBGSprites = picture;
}

void ResultLook::Reflect(Reflector& r) {
  r.Field("mode", mode);
}
