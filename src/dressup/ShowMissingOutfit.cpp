#include "dressup/ShowMissingOutfit.h"

#include <vector>

#include "dressup/DressUpMode.h"
#include "platform/ui/Text.h"

std::string MissingOutfitMessage(bool dress, bool hair, bool shoes, bool twoPiece) {
  std::vector<std::string> missing;
  if (!dress) missing.push_back("a dress");
  if (!hair) missing.push_back("a hairstyle");
  if (!shoes) missing.push_back("shoes");
  if (missing.empty()) return {};
  // The two-piece alternative reads as its own clause when the dress is all that is missing,
  // and in brackets inside a list.
  if (!dress && twoPiece) missing[0] += missing.size() == 1 ? ", or a top and a bottom" : " (or a top and a bottom)";
  std::string out = "Put on " + missing[0];
  for (size_t i = 1; i < missing.size(); ++i) out += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
  return out;
}

void ShowMissingOutfit::Refresh() {
  std::string text =
      MissingOutfitMessage(mode->visit().IsDressTrue, mode->visit().IsHairTrue, mode->visit().IsShoesTrue,
                           mode->variant().twoPieceLayers);
  if (!text.empty() && text != message->text) message->text = text;
}

void ShowMissingOutfit::Reflect(Reflector& r) {
  r.Field("mode", mode);
  r.Field("message", message);
}
