// The contest's rules without a scene or a clock, as tables: the rank rule, the points of a rank,
// the opponent's expected points, the dressing groups that LevelIndex opens, the order of the
// opponent's draws, the two-piece layer rule, the decision (a tie goes to the player), the
// judgement of a whole look and the payout with its multiplier.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "dressup/ContestRules.h"
#include "dressup/DressUpMode.h"
#include "dressup/DressUpVariant.h"

namespace {

using ContestRules::CategoryRanks;

// The values of the named categories of a mode.
std::vector<int> Values(const DressUpVariant& v, const std::vector<std::string>& names) {
  // The result keeps the order of the names, which the draw-order test relies on when it compares
  // category by category.
  std::vector<int> out;
  for (const std::string& n : names) out.push_back(v.Index(n));
  return out;
}

// One strip size with the positions to try on it. In each pair the first number is a position
// counted from 0 and the second the rank expected there.
struct RankCase {
  int items;
  std::vector<std::pair<int, int>> indexToRank;
};

// The tables fit a step of a tenth of the strip, rounded down but at least 1: the rank is the
// position divided by the step, plus 1, held to 10. With 25 items the step is 2, so position 17
// gives 8 + 1 = 9, position 18 gives 10, and position 24 would give 13 but stays at 10. An empty
// strip counts with step 1.
TEST(RankRule, RanksFollowThePositionInTheStrip) {
  const RankCase cases[] = {
      {0, {{0, 1}, {3, 4}, {9, 10}, {12, 10}}},
      {7, {{0, 1}, {3, 4}, {6, 7}}},
      {10, {{0, 1}, {1, 2}, {5, 6}, {9, 10}}},
      {12, {{0, 1}, {4, 5}, {8, 9}, {9, 10}, {11, 10}}},
      {20, {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {18, 10}, {19, 10}}},
      {25, {{0, 1}, {1, 1}, {2, 2}, {17, 9}, {18, 10}, {24, 10}}},
      {100, {{0, 1}, {9, 1}, {10, 2}, {89, 9}, {90, 10}, {99, 10}}},
  };
  for (const RankCase& c : cases)
    for (auto [index, rank] : c.indexToRank) {
      // Both entry points are held to one table, so a change to the rule in one of them shows up
      // here at once.
      EXPECT_EQ(ContestRules::RankOf(index, c.items), rank) << index << " of " << c.items << " items";
      EXPECT_EQ(DressUpMode::GetRank(index, c.items), rank) << "the controller's rank rule is the same";
    }
}

// Negative ranks become 0 however low they are, while 0 and the positive ranks pass unchanged.
TEST(RankRule, NothingWornCountsAsZero) {
  const std::pair<int, int> cases[] = {{-1, 0}, {-7, 0}, {0, 0}, {7, 7}};
  for (auto [rank, value] : cases) {
    EXPECT_EQ(ContestRules::RankValue(rank), value) << rank;
    EXPECT_EQ(DressUpMode::GetRankValue(rank), value) << rank;
  }
}

// A category that starts worn has a rank before the player picks anything, so it scores as a worn
// one even if its strip is never opened.
TEST(RankRule, DressHairLipsAndEyebrowsAreWornFromTheFirstFrame) {
  const std::pair<const char*, bool> cases[] = {{"Dress", true},  {"Hair", true},  {"Lips", true},
                                                {"Eyebrow", true}, {"Shoes", false}, {"Top", false},
                                                {"Crown", false}, {"Bangle", false}};
  for (auto [category, worn] : cases) EXPECT_EQ(ContestRules::StartsWorn(category), worn) << category;
}

// Points are the rank plus 1, held to 10, so ranks 9 and 10 both score 10. Rank -1 scores the same
// as rank 0, which means that a category adds at least one point to a total.
TEST(Points, ARankScoresOneMoreUpToTenAndNothingWornScoresOne) {
  // In the rows with rank -1 the opponent column is only filler, because the loop skips that check
  // for a negative rank.
  struct Case {
    int32_t rank, totalRank, player, opponent;
  };
  // The total-rank is 0 before the opponent is dressed and 10 after: the rule's step is 1 either way.
  const Case cases[] = {
      {-1, 0, 1, 0},  {-1, 10, 1, 0}, {0, 0, 1, 1},   {0, 10, 1, 1},   {1, 10, 2, 2},
      {4, 10, 5, 5},  {8, 0, 9, 9},   {9, 10, 10, 10}, {10, 10, 10, 10}, {10, 0, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) + " of " + std::to_string(c.totalRank));
    EXPECT_EQ(ContestRules::PlayerPoints(c.rank, c.totalRank), c.player);
    // The opponent's rank is never below 0: 0 where it was not dressed.
    if (c.rank >= 0) {
      EXPECT_EQ(ContestRules::OpponentPoints(c.rank, c.totalRank), c.opponent);
    }
  }
}

// The mean is the sum of the points over all positions divided by the number of items. Five items
// rank 1 to 5 and score 2 to 6, so 20 / 5 = 4. Twenty items put two positions on each rank, which
// leaves the mean of ten items: 64 / 10 = 6.4.
TEST(Points, TheOpponentScoresItsMeanOverAUniformDraw) {
  // Twelve items rank 1..10, 10, 10 and score 2..10, 10, 10, 10: 84 / 12.
  const std::pair<int32_t, double> cases[] = {{1, 2.0}, {5, 4.0}, {10, 6.4}, {12, 7.0}, {20, 6.4}};
  for (auto [items, mean] : cases) EXPECT_DOUBLE_EQ(ContestRules::ExpectedOpponentPoints(items), mean) << items;
}

// The groups differ from mode to mode, so the same LevelIndex can open a category in one mode and
// leave it closed in another: at 4 the first mode has its eyeshade, while the one with the two
// pieces and the bag waits until 5.
TEST(OpponentOutfit, DressingGroupsOpenWithLevelIndex) {
  struct Case {
    const DressUpVariant* v;
    int32_t levelIndex;
    std::vector<std::string> open;
  };
  // The ends of the range are covered too: LevelIndex 0 opens nothing, and 900 opens no more than
  // 4 does.
  const Case cases[] = {
      {&SummerFashionVariant(), 0, {}},
      {&SummerFashionVariant(), 1, {"Dress", "Lips", "Hair"}},
      {&SummerFashionVariant(), 2, {"Dress", "Lips", "Hair", "Earing", "Necklace", "Bangle"}},
      {&SummerFashionVariant(), 4, {"Dress", "Lips", "Hair", "Earing", "Necklace", "Bangle", "Blush", "Cap", "Shoes",
                                    "Eyeshade", "Eyebrow", "Handthing"}},
      {&SummerFashionVariant(), 900, {"Dress", "Lips", "Hair", "Earing", "Necklace", "Bangle", "Blush", "Cap",
                                      "Shoes", "Eyeshade", "Eyebrow", "Handthing"}},
      {&TrendyDressUpVariant(), 3, {"Dress", "Lips", "Hair", "Earing", "Necklace", "Glasses", "Blush", "Cap", "Shoes"}},
      {&StyleFashionVariant(), 4, {"Dress", "Lips", "Hair", "Earing", "Necklace", "Bag", "Blush", "Bangle", "Shoes",
                                   "Eyebrow", "Top", "Bottom"}},
      {&StyleFashionVariant(), 5, {"Dress", "Hair", "Lips", "Earing", "Necklace", "Blush", "Bangle", "Eyeshade",
                                   "Eyebrow", "Top", "Shoes", "Bag", "Bottom", "Bouqet", "Crown"}},
      {&PakistanOutfitsVariant(), 2, {"Dress", "Lips", "Hair", "Earing", "Necklace", "Bag"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v->name + " at LevelIndex " + std::to_string(c.levelIndex));
    // The flags are indexed by category value, so the order of the names in the table does not
    // matter here. The draw-order test below covers the order.
    std::vector<bool> expected(c.v->Count(), false);
    // A negative index from a name the mode lacks turns into a huge unsigned one, and at() then
    // throws instead of writing outside the vector.
    for (int value : Values(*c.v, c.open)) expected.at(value) = true;
    EXPECT_EQ(ContestRules::OpenCategories(*c.v, c.levelIndex), expected);
  }
}

// A category gets a draw only if its group is open and the player has a rank there. The order is
// part of the contract, because scripted draws are handed out one by one: a changed order would
// give the same numbers to other categories.
TEST(OpponentOutfit, OneDrawPerRankedCategoryOfTheOpenGroupsInDrawingOrder) {
  struct Case {
    const DressUpVariant* v;
    int32_t levelIndex;
    std::vector<std::string> unranked;  // the player has no rank there (-1)
    std::vector<std::string> drawn;     // in the order of the draws
  };
  const Case cases[] = {
      {&SummerFashionVariant(), 1, {}, {"Dress", "Lips", "Hair"}},
      {&SummerFashionVariant(), 2, {"Necklace"}, {"Dress", "Lips", "Hair", "Earing", "Bangle"}},
      {&SummerFashionVariant(), 0, {}, {}},
      {&TrendyDressUpVariant(), 4, {"Dress", "Cap", "Top"},
       {"Lips", "Hair", "Earing", "Necklace", "Glasses", "Blush", "Shoes", "Eyeshade", "Eyebrow", "Bottom"}},
      {&PakistanOutfitsVariant(), 3, {"Shoes"}, {"Dress", "Lips", "Hair", "Earing", "Necklace", "Bag", "Blush",
                                                 "Nosepin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v->name + " at LevelIndex " + std::to_string(c.levelIndex));
    // Rank 3 marks each category as worn. Those listed as unranked are then set back to -1, which
    // must take them out of the draws without moving the others.
    std::vector<int32_t> ranks(c.v->Count(), 3);
    for (int value : Values(*c.v, c.unranked)) ranks.at(value) = -1;
    // Strip sizes differ by category, so each draw shows which strip it was made over.
    std::vector<int32_t> sizes;
    // The smallest strip has 10 items and no case draws more than ten times, so the positions 0 to
    // 9 handed out below fit every strip. A case with more draws needs larger strips.
    for (int k = 0; k < c.v->Count(); ++k) sizes.push_back(10 + k);
    std::vector<int32_t> asked;
    // The draw function stands in for the random source: it notes the strip size it was asked for
    // and returns how many draws came before, so pick k must carry position k.
    auto picks = ContestRules::DressOpponent(*c.v, c.levelIndex, ranks, sizes, [&](int32_t n) {
      asked.push_back(n);
      return static_cast<int32_t>(asked.size()) - 1;  // positions 0, 1, 2, ...
    });
    const std::vector<int> drawn = Values(*c.v, c.drawn);
    // This has to stop the test on a mismatch, since the loop indexes both lists with the same k.
    ASSERT_EQ(picks.size(), drawn.size());
    for (size_t k = 0; k < picks.size(); ++k) {
      EXPECT_EQ(picks[k].category, drawn[k]) << k;
      EXPECT_EQ(asked[k], sizes[drawn[k]]) << "draw " << k << " is over its own strip";
      EXPECT_EQ(picks[k].position, static_cast<int32_t>(k));
      // The rank is computed because it depends on the strip: position 1 ranks 2 among 10 to 19
      // items but 1 among 20 to 29.
      EXPECT_EQ(picks[k].rank, ContestRules::RankOf(static_cast<int32_t>(k), sizes[drawn[k]]));
    }
  }
}

// A category without items still yields a pick, ranked as position 0 would be. Without the lower
// bound of 1 on the step, a strip of 0 items would mean a division by zero.
TEST(OpponentOutfit, AnEmptyStripRanksTheOpponentOne) {
  const DressUpVariant& v = SummerFashionVariant();
  std::vector<int32_t> ranks(v.Count(), 1), sizes(v.Count(), 0);
  auto picks = ContestRules::DressOpponent(v, 1, ranks, sizes, [](int32_t) { return 0; });
  ASSERT_EQ(picks.size(), 3u);
  for (const auto& p : picks) EXPECT_EQ(p.rank, 1) << v.CategoryName(p.category);
}

// Choosing either piece switches both on and the dress off, so the figure is not left half
// dressed. Modes without the two pieces, and categories outside this trio, change no layers.
TEST(Layers, ADressAndTheTwoPiecesExcludeEachOtherInTwoPieceModes) {
  struct Case {
    const DressUpVariant* v;
    std::string category;
    std::vector<std::pair<std::string, bool>> changes;
  };
  // The changes are compared as a sequence, so their order counts as well as their values.
  const std::vector<std::pair<std::string, bool>> dress = {{"Top", false}, {"Dress", true}, {"Bottom", false}};
  const std::vector<std::pair<std::string, bool>> piece = {{"Top", true}, {"Bottom", true}, {"Dress", false}};
  const Case cases[] = {
      {&TrendyDressUpVariant(), "Dress", dress}, {&TrendyDressUpVariant(), "Top", piece},
      {&TrendyDressUpVariant(), "Bottom", piece}, {&TrendyDressUpVariant(), "Hair", {}},
      {&StyleFashionVariant(), "Dress", dress},   {&StyleFashionVariant(), "Bottom", piece},
      {&StyleFashionVariant(), "Crown", {}},      {&SummerFashionVariant(), "Dress", {}},
      {&PakistanOutfitsVariant(), "Dress", {}},   {&PakistanOutfitsVariant(), "Shoes", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v->name + " " + c.category);
    std::vector<std::pair<int, bool>> expected;
    for (auto& [name, on] : c.changes) expected.push_back({c.v->Index(name), on});
    EXPECT_EQ(ContestRules::LayerChanges(*c.v, c.v->Index(c.category)), expected);
  }
}

TEST(Decision, TheHigherTotalWinsAndATieGoesToThePlayer) {
  struct Case {
    int32_t player, opponent;
    bool wins;
  };
  // 12 and 120 are the lowest and highest totals that twelve categories can reach at 1 to 10
  // points each.
  const Case cases[] = {{26, 26, true}, {27, 26, true}, {25, 26, false}, {0, 0, true}, {12, 120, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ContestRules::PlayerWins(c.player, c.opponent), c.wins) << c.player << " against " << c.opponent;
}

TEST(Decision, ALookIsJudgedInEachSidesRevealOrder) {
  const DressUpVariant& v = SummerFashionVariant();
  struct Case {
    std::string what;
    std::vector<std::pair<std::string, CategoryRanks>> ranks;  // the rest: nothing worn, not dressed
    int32_t player, opponent;
    bool wins;
  };
  // The three numbers are the player's rank, the total-rank and the opponent's rank. This default
  // gives each side one point, so twelve such categories end 12 to 12, which the tie rule turns
  // into a win.
  const CategoryRanks none{-1, 0, 0};
  const Case cases[] = {
      {"nothing anywhere: one point a category each", {}, 12, 12, true},
      // Dress, hair and shoes at rank 4 score 5 each, lips and eyebrows at rank 1 score 2, the rest
      // 1: 26. The opponent draws dress 5, lips 1 and hair 9: 6 + 2 + 10 + nine undressed = 27.
      {"a first contest lost by a point",
       {{"Dress", {4, 10, 5}}, {"Hair", {4, 10, 9}}, {"Shoes", {4, 0, 0}}, {"Lips", {1, 10, 1}}, {"Eyebrow", {1, 0, 0}}},
       26, 27, false},
      {"the same look tied",
       {{"Dress", {4, 10, 5}}, {"Hair", {4, 10, 8}}, {"Shoes", {4, 0, 0}}, {"Lips", {1, 10, 1}}, {"Eyebrow", {1, 0, 0}}},
       26, 26, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<CategoryRanks> ranks(v.Count(), none);
    for (auto& [name, r] : c.ranks) ranks.at(v.Index(name)) = r;
    ContestRules::Judgement j = ContestRules::Judge(v, ranks);
    EXPECT_EQ(j.playerTotal, c.player);
    EXPECT_EQ(j.opponentTotal, c.opponent);
    EXPECT_EQ(j.playerWins, c.wins);
    // The size checks stop the test before front() and back() could be called on an empty list.
    ASSERT_EQ(j.playerRunning.size(), v.PlayerReveal().size());
    ASSERT_EQ(j.opponentRunning.size(), v.OpponentReveal().size());
    // Each running list ends at its side's total, so the count shown on screen finishes on the
    // number that decides the contest.
    EXPECT_EQ(j.playerRunning.back(), c.player);
    EXPECT_EQ(j.opponentRunning.back(), c.opponent);
    // The running total after the first category revealed is that category's points.
    const CategoryRanks& first = ranks[v.PlayerReveal().front()];
    EXPECT_EQ(j.playerRunning.front(), ContestRules::PlayerPoints(first.rank, first.totalRank));
  }
}

// The multiplier is the mode index plus 1, so a loss in mode 3 pays 200 * 4 = 800. In the last
// case 1000 * 3000001 is 3000001000, beyond the 2147483647 that fits, and the payout stops at that
// limit instead of wrapping to a negative sum.
TEST(Payout, TheBaseTimesTheModeMultiplierHeldToThirtyTwoBits) {
  struct Case {
    bool won;
    int32_t modeIndex;
    int32_t multiplier, payout;
  };
  const Case cases[] = {
      {true, 0, 1, 1000},  {false, 0, 1, 200},  {true, 1, 2, 2000}, {false, 2, 3, 600},
      {true, 3, 4, 4000},  {false, 3, 4, 800},
      {true, 3000000, 3000001, std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.won ? "won" : "lost") + " in mode " + std::to_string(c.modeIndex));
    EXPECT_EQ(ContestRules::BasePayout(c.won), c.won ? 1000 : 200);
    EXPECT_EQ(ContestRules::PayoutMultiplier(c.modeIndex), c.multiplier);
    EXPECT_EQ(ContestRules::Payout(c.won, c.modeIndex), c.payout);
  }
}

}  // namespace
