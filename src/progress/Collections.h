// The collection book's sets: each mode's catalogue (assets/catalogues/<mode scene>.json, key
// "collections") names six to ten sets of items; a set is complete when every piece is owned
// (unlocked in the mode's lock lists, or free in the catalogue while the list has no entry yet),
// and each completed set pays its prize once, remembered in SaveData.CollectionsCompleted. A set's
// colour tier is complete when every piece is also owned in at least one recolouring (a piece
// without colours, make-up, counts once owned); it pays its own prize once, remembered as
// "<mode>/<set>/colour". Leans on SaveData, ColourVariants, Kite_SaveLoad and the catalogues.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class SaveData;

namespace Collections {

struct Piece {
  std::string category;  // the lock list's name ("Dress", "Earing")
  int index = 0;         // position in the category's strip
  std::string art;       // the item's picture, from the catalogue
  bool lockedInCatalogue = true;
};

struct Set {
  std::string mode;  // the mode scene's name ("TrendyDressUp")
  std::string name;  // "Beach Day"
  int32_t prize = 0;
  std::vector<Piece> pieces;

  std::string Key() const { return mode + "/" + name; }  // as kept in CollectionsCompleted
  std::string ColourKey() const { return Key() + "/colour"; }
};

// The sets of the four modes in mode order, read once from the catalogues. A catalogue that
// cannot be read, or a set that names no real item, is logged once and left out.
const std::vector<Set>& All();
// The sets of one mode scene.
std::vector<const Set*> OfMode(const std::string& mode);
// The four mode scene names in mode order.
const std::vector<std::string>& Modes();

// The lock list of a category of a mode scene in the record, or null.
const std::vector<bool>* LockList(const SaveData& save, const std::string& mode, const std::string& category);
bool Owned(const SaveData& save, const std::string& mode, const Piece& piece);
int OwnedCount(const SaveData& save, const Set& set);
bool Paid(const SaveData& save, const Set& set);

// The colour tier: the piece is owned in a recolouring (or has none and is owned).
bool ColourOwned(const SaveData& save, const std::string& mode, const Piece& piece);
// The first recolouring of the piece the player owns, or 0.
int OwnedColour(const SaveData& save, const std::string& mode, const Piece& piece);
int ColourCount(const SaveData& save, const Set& set);
bool ColourPaid(const SaveData& save, const Set& set);
// The colour tier's prize: as much as the set's own.
int32_t ColourPrize(const Set& set);

// Pays every set, and every set's colour tier, that is complete and not yet paid: adds the prize
// to Coins, records it and saves once. Returns the sets paid now, either tier (empty: nothing
// changed, nothing saved). The main menu and the collection book call it when they show; a screen
// that unlocks an item or a colour calls it after the unlock.
std::vector<const Set*> PayCompleted();

// Test hook: reads the catalogues again on the next All().
void ReloadForTesting();

}  // namespace Collections
