// The colour variants of a visit: the colour dots under each owned item of the open strip, wearing
// an item in a colour the player owns, the offer to unlock one for coins, and the colours the
// opponent is drawn in. A colour changes only the picture: the look records the item's position,
// so a recoloured item scores exactly as its base. The colours and their ownership are
// ColourVariants' (the progress record); the worn colour of each category is saved at once.
#pragma once
#include <cstdint>
#include <vector>

#include "dressup/ContestRules.h"
#include "platform/ui/Sprite.h"

class Button;
class DressUpMode;
class GameObject;
class Image;
class Text;

class ColourStage {
 public:
  explicit ColourStage(DressUpMode& mode) : m_(mode) {}

  // The colour item `index` of `category` is worn in (0: its base colour).
  int WornColour(int category, int index) const;
  // The picture the character wears for that item, in that colour.
  SpritePtr WornSprite(int category, int index) const;
  // The item's picture in one of its colours (the base for a colour it does not have).
  SpritePtr ColourSprite(int category, int index, int colour) const;
  // The dots of a category's strip: shown under owned items, locked where the colour is not
  // owned, ringed where the item is worn in it; each button's icon shows its worn colour.
  void Redraw(int category);

  // Colour `variant` of the item at selectedIndex in the open strip: an owned colour is put on
  // at once (and remembered for the category, the sheet closes); another opens the sheet with
  // the offer to unlock it.
  void SelectVariant(int variant);
  // The colour sheet of item `item` of the open strip (what a tap on its dot row opens): each of
  // its colours as a swatch a thumb can hit, and the offer of `colour` when it is still locked.
  void OpenColours(int item, int colour = -1);
  // A swatch of the open sheet: an owned colour is worn (one Undo step), a locked one offered.
  void PickColour(int colour);
  // The offer's unlock button: pays for the offered colour and puts it on, or shows that coins
  // are short.
  void BuyVariant();
  void CloseVariantOffer();
  // The price the not-enough-coins panel names after a refused colour, else 0.
  int32_t shortfallPrice() const { return shortfallPrice_; }

  // The opponent's colour of each pick, from a stream of its own (the rules' draws are untouched),
  // put on its layers.
  void ColourOpponent(const std::vector<ContestRules::OpponentPick>& picks);

  // What the sheet is for: category and position (-1 when it is closed), and the colour on
  // offer (-1 when none is).
  int32_t offerCategory = -1, offerItem = -1, offerVariant = -1;

  // The sheet's swatches, laid out with the dressing screen (Canvas/VariantOffer/Card/Swatches/SwatchN).
  struct Swatch {
    Button* button = nullptr;
    Image* picture = nullptr;
    GameObject* ring = nullptr;  // around the worn colour
    GameObject* lock = nullptr;  // on a colour still to unlock, with its price
    Text* price = nullptr;
  };
  std::vector<Swatch> swatches;

 private:
  // Draws the open sheet from the save: pictures, rings, locks, prices and the offer part.
  void DrawSheet();

  DressUpMode& m_;
  int32_t shortfallPrice_ = 0;
};
