// The catalogues are read once; ownership follows the collection book's rule (the lock list's
// entry, or the catalogue's lock flag until the mode's screen has met the item).
#include "app/Holdings.h"

#include <algorithm>
#include <string>

#include "dressup/DressUpContent.h"
#include "platform/engine/Debug.h"
#include "progress/Collections.h"
#include "progress/ColourVariants.h"
#include "progress/GameManager.h"
#include "progress/SaveData.h"

namespace {

// Built on the first call and kept for the rest of the run, so later changes to the catalogue
// files are not seen.
const std::vector<DressUpContent>& Catalogues() {
  static const std::vector<DressUpContent> all = [] {
    std::vector<DressUpContent> out;
    for (int m = 0; m < kLoadLevelCount; ++m) {
      DressUpContent c;
      std::string error;
      if (!LoadDressUpContent(LoadLevelName(m), c, error)) Debug::LogWarning("holdings: " + error);
      // A catalogue that fails to load still takes its place in the list, because Count finds a
      // mode's catalogue by its index.
      out.push_back(std::move(c));
    }
    return out;
  }();
  return all;
}

// A negative `cheapest` means no price yet, and prices of 0 or less are passed over: from -1, the
// prices 300, 0, 200 give 300, 300, 200.
void Cheaper(int64_t& cheapest, int64_t price) {
  if (price > 0 && (cheapest < 0 || price < cheapest)) cheapest = price;
}

}  // namespace

namespace HoldingsOf {

Holdings Count(const SaveData& save, const std::vector<int>& modePrices) {
  Holdings h;
  const std::vector<DressUpContent>& catalogues = Catalogues();
  for (int m = 0; m < kLoadLevelCount; ++m) {
    const std::string mode = LoadLevelName(m);
    for (const DressUpCategoryContent& cat : catalogues[m].categories) {
      for (size_t i = 0; i < cat.items.size(); ++i) {
        const DressUpItemContent& item = cat.items[i];
        Collections::Piece piece{cat.name, static_cast<int>(i), item.art, item.isLocked};
        ++h.itemsTotal;
        if (Collections::Owned(save, mode, piece)) {
          ++h.itemsOwned;
        } else if (item.coinsUnlock && !item.videoUnlock) {
          // An item that a video can unlock is left out here, even if it also has a coin price.
          Cheaper(h.cheapestLeft, item.requiredCoins);
        }
      }
    }
  }
  for (const ColourVariants::Ref& ref : ColourVariants::AllRecolourings()) {
    ++h.variantsTotal;
    if (ColourVariants::Owned(save, ref.mode, ref.category, ref.item, ref.variant)) {
      // A colour whose item is not owned still counts in the total, but its price is not a
      // candidate.
      ++h.variantsOwned;
    } else if (ColourVariants::ItemOwned(save, ref.mode, ref.category, ref.item)) {
      const std::vector<ColourVariants::Variant> list = ColourVariants::List(save, ref.mode, ref.category, ref.item);
      // The index is checked because this list is fetched separately from the references being
      // walked.
      if (ref.variant < static_cast<int>(list.size())) Cheaper(h.cheapestLeft, list[ref.variant].price);
    }
  }
  // Stops at the shorter list, so a mode missing from either one adds no price.
  for (size_t m = 0; m < modePrices.size() && m < save.ModeProps.size(); ++m)
    if (save.ModeProps[m].isLocked) Cheaper(h.cheapestLeft, modePrices[m]);
  for (const Collections::Set& set : Collections::All()) {
    const int pieces = static_cast<int>(set.pieces.size());
    ++h.setsTotal;
    h.prizesTotal += 2;
    // Prizes are worked out from the counts, not read from a payout record: with 5 pieces, 5 owned
    // and 3 counted for colour, one prize of two is won.
    if (Collections::OwnedCount(save, set) == pieces) {
      ++h.setsComplete;
      ++h.prizesWon;
    }
    if (Collections::ColourCount(save, set) == pieces) ++h.prizesWon;
  }
  return h;
}

}  // namespace HoldingsOf
