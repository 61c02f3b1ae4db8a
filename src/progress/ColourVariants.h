// Colour variants of the dress-up items: every garment, shoe, hair style and accessory comes in
// its base colour (variant 0) and a few recolourings, each a palette of colour swaps from the
// mode catalogue's "variants" key (written by tools/artgen) applied to the item's own picture.
// A recolouring is bought with coins once its base item is owned, is worn in place of the base
// item and scores as it (the contest rules see only the item's position). Owned recolourings and
// the colour worn in each category live in SaveData (VariantsOwned, VariantsWorn).
// Leans on SaveData, Kite_SaveLoad, Collections (the lock lists) and the catalogue files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "progress/ItemColours.h"

class SaveData;

namespace ColourVariants {

// A variant of one item as the player sees it.
struct Variant {
  int index = 0;  // 0 is the base colour
  std::string name, dot;
  int32_t price = 0;   // coins to unlock it (0 for the base)
  bool owned = false;  // the base: the item is owned; a recolouring: bought (or won)
};

// The price of a recolouring of an item whose own price is `basePrice` (0 for items that are
// free or come with a video): it rises with the item's price, so prices scaled per mode carry
// over to their colours.
int32_t Price(int32_t basePrice);

// The colours of an item of a mode scene's catalogue ("TrendyDressUp", "Dress", 5); empty when
// the item has none (make-up, an unknown item, a catalogue that cannot be read).
const std::vector<Colour>& ColoursOf(const std::string& mode, const std::string& category, int item);
// The item's variants with their prices and whether they are owned; empty as above.
std::vector<Variant> List(const SaveData& save, const std::string& mode, const std::string& category, int item);

// The base item is owned: unlocked in its lock list (or free in the catalogue before the mode's
// screen has met it).
bool ItemOwned(const SaveData& save, const std::string& mode, const std::string& category, int item);
bool Owned(const SaveData& save, const std::string& mode, const std::string& category, int item, int variant);

enum class BuyResult { Bought, AlreadyOwned, ItemNotOwned, NotEnoughCoins, NoSuchVariant };
// Unlocks a recolouring for its price in the shared record: the coins and the ownership are saved
// together. Nothing changes unless the result is Bought.
BuyResult Buy(const std::string& mode, const std::string& category, int item, int variant);
// Adds a recolouring to the shared record without paying (a prize); false when it cannot be
// owned (no such variant, the base) or is owned already. The caller saves.
bool Grant(SaveData& save, const std::string& mode, const std::string& category, int item, int variant);

// The colour the player wears an item in: the one last chosen for the item's category when that
// was this item and is still owned, else the base (0).
int Worn(const SaveData& save, const std::string& mode, const std::string& category, int item);
// Chooses the colour of an item of a category in the shared record and saves; false (nothing
// changed) when that variant is not owned.
bool Wear(const std::string& mode, const std::string& category, int item, int variant);

// "<mode>/<category>/<item>/<variant>", as kept in VariantsOwned and VariantsWorn.
std::string Key(const std::string& mode, const std::string& category, int item, int variant);

// Every recolouring of every mode: by mode in mode order, then by category name, item and
// variant (day 7's prize, the bot).
struct Ref {
  std::string mode, category;
  int item = 0, variant = 0;
};
std::vector<Ref> AllRecolourings();

// Test hook: reads the catalogues again on the next use.
void ReloadForTesting();

}  // namespace ColourVariants
