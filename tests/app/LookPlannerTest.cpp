// The bot's arithmetic on small fixture catalogues: the expected margin of a look under the judging
// rules, the best look of owned items (highest rank, an optional category left empty when that is
// worth more), and the upgrade each strategy buys, with the coins kept for the next locked mode.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "app/LookPlanner.h"

namespace {

using LookPlanner::kNothing;

// A strip of `items` buttons; `owned` positions unlocked, `prices` the coin items.
StripState Strip(int items, std::vector<int> owned, std::map<int, int> prices = {}, bool opponentDressed = true) {
  StripState s;
  s.items = items;
  s.owned.assign(items, false);
  s.price.assign(items, 0);
  for (int i : owned) s.owned[i] = true;
  for (auto [i, p] : prices) s.price[i] = p;
  s.opponentDressed = opponentDressed;
  return s;
}
StripState StartsWorn(StripState s) {
  s.startsWorn = true;
  return s;
}
StripState Required(StripState s) {
  s.required = true;
  return s;
}

TEST(LookPlanner, ExpectedMarginFollowsTheJudgingPoints) {
  // The opponent's average draw: 10 items score 2..10 and 10 (6.4), 12 items 2..10 and three
  // more 10s (7.0), 8 items 2..9 (5.5), 25 items pairs of 2..9 and nine 10s (7.12).
  struct Case {
    StripState strip;
    int rank;
    double margin;
  };
  const Case cases[] = {
      {Strip(10, {}), 5, 6 - 6.4},
      {Strip(12, {}), 5, 6 - 7.0},
      {Strip(12, {}), 9, 10 - 7.0},  // ranks 9 and 10 both score 10
      {Strip(12, {}), 10, 10 - 7.0},
      {Strip(8, {}), 1, 2 - 5.5},
      {Strip(25, {}), 3, 4 - 7.12},
      {Strip(12, {}, {}, false), 7, 8 - 1},  // the opponent is not dressed there: it scores 1
      {Strip(12, {}), -1, 0},                // nothing worn: 1 for each side
      {Strip(12, {}, {}, false), -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.strip.items) + " items, rank " + std::to_string(c.rank));
    EXPECT_NEAR(LookPlanner::ExpectedMargin({c.strip}, {c.rank}), c.margin, 1e-9);
  }
  // A look sums its categories; a category ranked from the first frame scores rank 1 unworn.
  std::vector<StripState> look = {StartsWorn(Strip(12, {})), Strip(10, {}), Strip(12, {}, {}, false)};
  EXPECT_NEAR(LookPlanner::ExpectedMargin(look, LookPlanner::RanksOf(look, {kNothing, 4, 2})),
              (2 - 7.0) + (6 - 6.4) + (4 - 1), 1e-9);
}

TEST(LookPlanner, TheBestLookWearsTheHighestOwnedRankAndLeavesAWorseOptionalCategoryEmpty) {
  std::vector<StripState> strips = {
      StartsWorn(Strip(12, {0, 2, 5})),            // highest rank owned: position 5
      Strip(12, {9, 11}),                          // equal top ranks: the later, richer one
      Strip(12, {0, 1, 3}),                        // best owned scores 5 < 7: empty is worth more
      Strip(12, {0, 1, 3}, {}, false),             // the same strip while the opponent is not dressed
      StartsWorn(Strip(12, {0})),                  // ranked anyway: the best owned is worn
      Required(Strip(12, {1})),                    // required (shoes): worn although empty is better
      Strip(12, {5}),                              // scores 7, as the opponent's average: worn
      Strip(12, {}),                               // nothing owned
  };
  EXPECT_EQ(LookPlanner::BestLook(strips), (std::vector<int>{5, 11, kNothing, 3, 0, 1, 5, kNothing}));
  // Leaving the third strip empty is worth exactly what wearing its item 3 would have cost.
  std::vector<int> worn = LookPlanner::BestLook(strips);
  double best = LookPlanner::ExpectedMargin(strips, LookPlanner::RanksOf(strips, worn));
  worn[2] = 3;
  EXPECT_NEAR(best - LookPlanner::ExpectedMargin(strips, LookPlanner::RanksOf(strips, worn)), 7.0 - 5, 1e-9);
}

TEST(LookPlanner, TheBestAffordableUpgradeAddsTheMostAndKeepsTheReserve) {
  // Dress owns item 4 (6 points): item 7 adds 3 for 900, item 8 adds 4 for 1500. Bag owns items
  // below the opponent's average, so it is left empty: its item 6 adds 8 - 7 = 1 for 100. Item 2
  // of the dress would lower the look and is never an upgrade.
  std::vector<StripState> strips = {
      StartsWorn(Strip(12, {4}, {{2, 50}, {7, 900}, {8, 1500}})),
      Strip(12, {0, 1}, {{6, 100}}),
  };
  std::vector<Upgrade> all = LookPlanner::Upgrades(strips);
  ASSERT_EQ(all.size(), 3u);
  for (const Upgrade& u : all) EXPECT_NE(u.position, 2);

  struct Case {
    int coins, reserve;
    int category, position;  // -1: none
  };
  const Case cases[] = {
      {2000, 0, 0, 8},      // everything affordable: the largest gain
      {1000, 0, 0, 7},      // item 8 is out of reach
      {1000, 200, 1, 6},    // 1000 - 900 would eat into the 200 kept for the next mode
      {1099, 200, 1, 6},    // ... and 1099 - 900 still does not leave 200
      {1100, 200, 0, 7},    // exactly the reserve left
      {99, 0, -1, -1},      // nothing affordable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins, reserve " + std::to_string(c.reserve));
    std::optional<Upgrade> u = LookPlanner::BestAffordableUpgrade(strips, c.coins, c.reserve);
    if (c.category < 0) {
      EXPECT_FALSE(u.has_value());
      continue;
    }
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->category, c.category);
    EXPECT_EQ(u->position, c.position);
  }
  EXPECT_NEAR(LookPlanner::BestAffordableUpgrade(strips, 2000, 0)->gain, 4, 1e-9);
  EXPECT_NEAR(LookPlanner::BestAffordableUpgrade(strips, 1000, 200)->gain, 1, 1e-9);
}

TEST(LookPlanner, OfEqualGainsTheCheaperIsBoughtAndCoinsNeverBuyAVideoItem) {
  // Two strips alike but for their prices; a price of 0 means coins cannot buy the item.
  std::vector<StripState> strips = {
      StartsWorn(Strip(12, {3}, {{8, 2000}})),
      StartsWorn(Strip(12, {3}, {{8, 1200}, {9, 0}})),
  };
  std::optional<Upgrade> u = LookPlanner::BestAffordableUpgrade(strips, 5000, 0);
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->category, 1);
  EXPECT_EQ(u->price, 1200);
  for (const Upgrade& v : LookPlanner::Upgrades(strips)) EXPECT_GT(v.price, 0);
}

TEST(LookPlanner, TheSaverWantsTheMostMarginPerCoinWhateverItHas) {
  std::vector<StripState> strips = {
      StartsWorn(Strip(12, {4}, {{7, 900}, {8, 1500}})),  // 3 for 900, 4 for 1500
      Strip(12, {0, 1}, {{6, 100}, {8, 5000}}),           // 1 for 100, 3 for 5000
  };
  std::optional<Upgrade> u = LookPlanner::BestValueUpgrade(strips);
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->category, 1);
  EXPECT_EQ(u->position, 6);
  // Once the cheap step is owned the next best value is the dress's 3 for 900 (1 per 300),
  // ahead of 4 for 1500 (1 per 375).
  strips[1].owned[6] = true;
  u = LookPlanner::BestValueUpgrade(strips);
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->category, 0);
  EXPECT_EQ(u->position, 7);
  // Nothing left to gain: no target.
  std::vector<StripState> done = {StartsWorn(Strip(12, {8}, {{9, 100}}))};
  EXPECT_FALSE(LookPlanner::BestValueUpgrade(done).has_value());
}

}  // namespace
