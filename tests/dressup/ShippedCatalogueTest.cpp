// The catalogues shipped in assets/catalogues load, and they hold the plan of their lock flags and
// prices: twelve items a strip, the free ones in the middle, the plain ones behind a video, coin
// prices rising along the strip, and an unlock kind on every item so no saved lock state strands it.
#include <gtest/gtest.h>

#include <string>

#include "dressup/ContestRules.h"
#include "dressup/DressUpContent.h"
#include "dressup/DressUpVariant.h"

namespace {

bool AlwaysScored(const std::string& category) {
  return ContestRules::StartsWorn(category) || category == "Shoes";
}

TEST(ShippedCatalogue, EveryStripHasTwelveItemsWithTheFreeOnesInTheMiddle) {
  for (const DressUpVariant* v : AllDressUpVariants()) {
    SCOPED_TRACE(v->sceneName);
    DressUpContent content;
    std::string error;
    ASSERT_TRUE(LoadDressUpContent(v->sceneName, content, error)) << error;
    ASSERT_EQ(content.categories.size(), v->categories.size());
    for (size_t c = 0; c < content.categories.size(); ++c) {
      const DressUpCategoryContent& cat = content.categories[c];
      SCOPED_TRACE(cat.name);
      EXPECT_EQ(cat.name, v->categories[c]);
      ASSERT_EQ(cat.items.size(), 12u);
      // Items 3 and 4 are free where every look is scored, 4 and 5 elsewhere; below them the
      // plain items come with a video; above them coins, but for one step that takes a video.
      const int firstFree = AlwaysScored(cat.name) ? 3 : 4;
      int videoSteps = 0, lastPrice = 0;
      for (int i = 0; i < 12; ++i) {
        const DressUpItemContent& it = cat.items[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(it.videoUnlock || it.coinsUnlock) << "an item a save holds locked could never be unlocked";
        EXPECT_FALSE(it.videoUnlock && it.coinsUnlock);
        if (i < firstFree) {
          EXPECT_TRUE(it.isLocked && it.videoUnlock);
        } else if (i < firstFree + 2) {
          EXPECT_FALSE(it.isLocked);
        } else {
          EXPECT_TRUE(it.isLocked);
          if (it.videoUnlock) {
            ++videoSteps;
          } else {
            EXPECT_GT(it.requiredCoins, lastPrice) << "prices rise along the strip";
            lastPrice = it.requiredCoins;
          }
        }
      }
      EXPECT_EQ(videoSteps, 1);
    }
  }
}

TEST(ShippedCatalogue, TheFirstCoinItemOfADressCostsWhatItsModeAsks) {
  // 800 coins times the mode's payout multiplier (1 to 4) and its wardrobe's factor: Style and
  // Fashion, with fifteen strips to fill, asks less.
  struct Case {
    const char* scene;
    int price;
  };
  const Case cases[] = {{"TrendyDressUp", 950},
                        {"StyleAndFashionDressUp", 1300},
                        {"SummerFashion", 2400},
                        {"PakistanOutfits", 3850}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    DressUpContent content;
    std::string error;
    ASSERT_TRUE(LoadDressUpContent(c.scene, content, error)) << error;
    const DressUpCategoryContent* dress = content.Find("Dress");
    ASSERT_NE(dress, nullptr);
    EXPECT_TRUE(dress->items.at(5).coinsUnlock);
    EXPECT_EQ(dress->items.at(5).requiredCoins, c.price);
    EXPECT_EQ(dress->items.at(5).art, "art/items/" + std::string(c.scene) + "/Dress/05.svg");
  }
}

}  // namespace
