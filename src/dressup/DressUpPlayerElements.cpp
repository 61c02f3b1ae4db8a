/*
 * Hands the player's layer images and labels to the reflector by name.
 */
#include "dressup/DressUpPlayerElements.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void DressUpPlayerElements::Reflect(Reflector& r) {
  // RecordOrder sets only the registration order; c still indexes Images.
  for (int c : variant->RecordOrder()) r.Ref(variant->Names(c).Image.c_str(), Images[c]);
  r.Field("playerBotInAnim", playerBotInAnim);
  r.Field("playerFlagInAnim", playerFlagInAnim);
  r.Field("playerIdInAnim", playerIdInAnim);
  r.Field("playerScoreText", playerScoreText);
}
