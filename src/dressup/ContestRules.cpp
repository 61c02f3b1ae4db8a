// The contest's rules, each a few lines of arithmetic over the mode's description; the order of
// the opponent's draws is part of the rule, since the shared generator makes runs repeatable.
#include "dressup/ContestRules.h"

#include "dressup/DressUpVariant.h"
#include "progress/CoinBalance.h"

namespace ContestRules {

// Turns strip positions into ranks, ranks into points, and points into a winner and a payout.
// RankOf serves twice: first on a position in the strip, then at judging on the rank itself.
// DressOpponent produces the opponent's ranks, which the caller stores and later hands to Judge
// with the player's. The functions keep nothing between calls; the only outside influence is the
// draw function passed in.
int32_t RankOf(int32_t position, int32_t stripSize) {
  // Integer division: 25 items give a step of 2, so position 7 falls in tenth 3 and ranks 4, while
  // positions 18 to 24 all rank 10.
  int32_t step = stripSize / 10;
  if (step == 0) step = 1;
  int32_t r = position / step;
  return r >= 10 ? 10 : r + 1;
}

int32_t RankValue(int32_t rank) { return rank >= 0 ? rank : 0; }

bool StartsWorn(std::string_view category) {
  return category == "Dress" || category == "Hair" || category == "Lips" || category == "Eyebrow";
}

// With a total-rank of 0 or 10 the step is 1: rank -1 scores 1, rank 4 scores 5, and ranks 9 and
// 10 both score 10.
int32_t PlayerPoints(int32_t rank, int32_t totalRank) { return RankOf(RankValue(rank), totalRank); }

int32_t OpponentPoints(int32_t oppoRank, int32_t totalRank) { return RankOf(oppoRank, totalRank); }

double ExpectedOpponentPoints(int32_t stripSize) {
  long long sum = 0;
  // The inner call ranks the position and the outer one scores that rank. Ten items score 2 to 10
  // and then 10 again: 64 in total, a mean of 6.4.
  for (int32_t i = 0; i < stripSize; ++i) sum += OpponentPoints(RankOf(i, stripSize), kDressedTotalRank);
  return static_cast<double>(sum) / stripSize;
}

bool GroupOpen(const DressingGroup& group, int32_t levelIndex) { return levelIndex >= group.threshold; }

std::vector<bool> OpenCategories(const DressUpVariant& variant, int32_t levelIndex) {
  std::vector<bool> open(variant.Count(), false);
  // The group index g must mean the same group in dressingGroups and GroupCategories().
  for (size_t g = 0; g < variant.dressingGroups.size(); ++g)
    if (GroupOpen(variant.dressingGroups[g], levelIndex))
      for (int c : variant.GroupCategories()[g]) open[c] = true;
  return open;
}

std::vector<OpponentPick> DressOpponent(const DressUpVariant& variant, int32_t levelIndex,
                                        const std::vector<int32_t>& playerRanks,
                                        const std::vector<int32_t>& stripSizes, const Draw& draw) {
  std::vector<OpponentPick> picks;
  for (size_t g = 0; g < variant.dressingGroups.size(); ++g) {
    // A closed group uses no draw, and neither does a category skipped below, so both conditions
    // affect every later pick from the same generator.
    if (!GroupOpen(variant.dressingGroups[g], levelIndex)) continue;
    for (int c : variant.GroupCategories()[g]) {
      if (playerRanks.at(c) < 0) continue;
      int32_t count = stripSizes.at(c);
      int32_t position = draw(count);
      // An empty strip still yields a pick, at position 0 with rank 1, so callers must check the
      // position before using it as an index.
      picks.push_back({c, position, RankOf(position, count)});
    }
  }
  return picks;
}

std::vector<std::pair<int, bool>> LayerChanges(const DressUpVariant& variant, int category) {
  const DressUpVariant& v = variant;
  if (!v.twoPieceLayers) return {};
  if (category == v.dress) return {{v.top, false}, {v.dress, true}, {v.bottom, false}};
  if (category == v.top || category == v.bottom) return {{v.top, true}, {v.bottom, true}, {v.dress, false}};
  return {};
}

bool PlayerWins(int32_t playerTotal, int32_t opponentTotal) { return playerTotal >= opponentTotal; }

Judgement Judge(const DressUpVariant& variant, const std::vector<CategoryRanks>& ranks) {
  Judgement j;
  // Only categories in a side's reveal order count towards its total, and one listed twice would
  // count twice.
  for (int c : variant.PlayerReveal()) {
    j.playerTotal += PlayerPoints(ranks.at(c).rank, ranks.at(c).totalRank);
    j.playerRunning.push_back(j.playerTotal);
  }
  for (int c : variant.OpponentReveal()) {
    j.opponentTotal += OpponentPoints(ranks.at(c).oppoRank, ranks.at(c).totalRank);
    j.opponentRunning.push_back(j.opponentTotal);
  }
  j.playerWins = PlayerWins(j.playerTotal, j.opponentTotal);
  return j;
}

int32_t PayoutMultiplier(int32_t modeIndex) { return modeIndex + 1; }

int32_t BasePayout(bool won) { return won ? kWinCoins : kLoseCoins; }

int32_t Payout(bool won, int32_t modeIndex) {
  // Widening to 64 bits before multiplying keeps a large mode index from overflowing ahead of the
  // clamp. A win at index 2 pays 1000 × 3 = 3000.
  return SaturatedCoins(0, int64_t{BasePayout(won)} * PayoutMultiplier(modeIndex));
}

}  // namespace ContestRules
