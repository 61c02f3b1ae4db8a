// On the warning panel: its message names exactly what the look still lacks, written when the
// panel comes up and kept current while it shows.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class DressUpMode;
class Text;

// What the warning panel asks for: the pieces of a complete look that are still missing, in one
// sentence ("Put on shoes", "Put on a dress, a hairstyle and shoes"); empty when none is. In the
// two-piece modes a top and a bottom stand for the dress. While the default hairstyle shows, the
// hair is asked to be chosen rather than put on ("Put on a dress and shoes, and choose her
// hairstyle").
std::string MissingOutfitMessage(bool dress, bool hair, bool shoes, bool twoPiece, bool defaultHairShown = false);

class ShowMissingOutfit : public Component {
 public:
  DressUpMode* mode = nullptr;
  Text* message = nullptr;
  std::string TypeName() const override { return "ShowMissingOutfit"; }
  // The references the layout fills (checked once when the scene is built).
  void Reflect(Reflector& r) override;

 protected:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
};
