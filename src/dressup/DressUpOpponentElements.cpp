/*
 * Hands the opponent's character, layer images and labels to the reflector by name.
 */
#include "dressup/DressUpOpponentElements.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void DressUpOpponentElements::Reflect(Reflector& r) {
  r.Field("OpponentCharactar", OpponentCharactar);
  // variant must be set and Images sized beforehand, since c indexes it unchecked.
  for (int c : variant->ControllerOrder()) r.Ref(variant->Names(c).oppoImage.c_str(), Images[c]);
  r.Field("oppoBotInAnim", oppoBotInAnim);
  r.Field("oppoFlagInAnim", oppoFlagInAnim);
  r.Field("oppoIdInAnim", oppoIdInAnim);
  r.Field("oppoScoreText", oppoScoreText);
}
