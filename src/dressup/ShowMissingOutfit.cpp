#include "dressup/ShowMissingOutfit.h"

#include <vector>

#include "dressup/DressUpMode.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

std::string MissingOutfitMessage(bool dress, bool hair, bool shoes, bool twoPiece, bool defaultHairShown) {
  std::vector<std::string> missing;
  if (!dress) missing.push_back("a dress");
  // Over the default hairstyle, asking for "a hairstyle" reads as if she had none.
  const bool chooseHair = !hair && defaultHairShown;
  if (!hair && !chooseHair) missing.push_back("a hairstyle");
  if (!shoes) missing.push_back("shoes");
  if (missing.empty()) return chooseHair ? "Choose her hairstyle" : std::string();
  // The two-piece alternative reads as its own clause when the dress is all that is missing,
  // and in brackets inside a list.
  const bool alone = missing.size() == 1 && !chooseHair;
  if (!dress && twoPiece) missing[0] += alone ? ", or a top and a bottom" : " (or a top and a bottom)";
  std::string out = "Put on " + missing[0];
  for (size_t i = 1; i < missing.size(); ++i) out += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
  if (chooseHair) out += std::string(missing.size() > 1 ? "," : "") + " and choose her hairstyle";
  return out;
}

void ShowMissingOutfit::Refresh() {
  const int hair = mode->variant().Index("Hair");
  const bool defaultHair = hair >= 0 && mode->playerElements.Images[hair]->gameObject()->activeSelf();
  std::string text = MissingOutfitMessage(mode->visit().IsDressTrue, mode->visit().IsHairTrue,
                                          mode->visit().IsShoesTrue, mode->variant().twoPieceLayers, defaultHair);
  if (!text.empty() && text != message->text) message->text = text;
}

void ShowMissingOutfit::Reflect(Reflector& r) {
  r.Field("mode", mode);
  r.Field("message", message);
}
