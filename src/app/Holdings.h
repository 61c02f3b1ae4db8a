// What the player holds and what is left to earn across the four modes, for the balance report:
// items and colour variants owned, collections complete, and whether anything the coins could buy
// is left. Reads the mode catalogues once and the progress record each time; knows no screen
// objects. Leans on DressUpContent (the catalogues), Collections (ownership and the sets),
// ColourVariants and SaveData.
#pragma once
#include <cstdint>
#include <vector>

class SaveData;

struct Holdings {
  int itemsOwned = 0, itemsTotal = 0;
  int variantsOwned = 0, variantsTotal = 0;  // recolourings (the base colours are the items)
  int setsComplete = 0, setsTotal = 0;
  // Collection prizes: each set pays one for its pieces and one for its colour tier.
  int prizesWon = 0, prizesTotal = 0;
  // The cheapest coin purchase left (an item, a colour of an owned item or a locked mode); -1
  // when none is left.
  int64_t cheapestLeft = -1;
};

namespace HoldingsOf {

// Counts the record against the catalogues; `modePrices` are the locked modes' coin prices in
// mode order (0 or less: not sold for coins, or already open).
Holdings Count(const SaveData& save, const std::vector<int>& modePrices);

}  // namespace HoldingsOf
