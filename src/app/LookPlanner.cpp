// Expected points per category under the judging rules, summed into a margin; the best look and
// the upgrades are searched by trying each owned or buyable item against that one sum.
#include "app/LookPlanner.h"

#include <cstdint>

#include "dressup/ContestRules.h"

namespace LookPlanner {

namespace {

// A gain below this is rounding, not an improvement.
constexpr double kEpsilon = 1e-9;

bool Owned(const StripState& s, int position) {
  return position >= 0 && position < static_cast<int>(s.owned.size()) && s.owned[position];
}

}  // namespace

int PointsOfRank(int rank) { return ContestRules::PlayerPoints(rank, ContestRules::kDressedTotalRank); }

double OpponentExpectedPoints(const StripState& strip, int playerRank) {
  if (!strip.opponentDressed || playerRank < 0 || strip.items <= 0) return 1;
  return ContestRules::ExpectedOpponentPoints(strip.items);
}

int RankWorn(const StripState& strip, int position) {
  if (position == kNothing) return strip.startsWorn ? 1 : -1;
  return ContestRules::RankOf(position, strip.items);
}

double ExpectedMargin(const std::vector<StripState>& strips, const std::vector<int>& ranks) {
  double margin = 0;
  for (size_t c = 0; c < strips.size(); ++c) {
    int rank = c < ranks.size() ? ranks[c] : -1;
    margin += PointsOfRank(rank) - OpponentExpectedPoints(strips[c], rank);
  }
  return margin;
}

std::vector<int> RanksOf(const std::vector<StripState>& strips, const std::vector<int>& look) {
  std::vector<int> ranks(strips.size());
  for (size_t c = 0; c < strips.size(); ++c) ranks[c] = RankWorn(strips[c], c < look.size() ? look[c] : kNothing);
  return ranks;
}

std::vector<int> BestLook(const std::vector<StripState>& strips) {
  std::vector<int> look(strips.size(), kNothing);
  for (size_t c = 0; c < strips.size(); ++c) {
    const StripState& s = strips[c];
    int best = kNothing;
    for (int i = 0; i < s.items; ++i)
      if (Owned(s, i) && (best == kNothing || RankWorn(s, i) >= RankWorn(s, best))) best = i;
    if (best == kNothing) continue;
    // Categories ranked from the first frame are scored whatever the player does, and required
    // ones must be worn: there the best owned item is always worn.
    if (!s.startsWorn && !s.required) {
      std::vector<StripState> one{s};
      if (ExpectedMargin(one, {RankWorn(s, best)}) < ExpectedMargin(one, {RankWorn(s, kNothing)}) - kEpsilon) continue;
    }
    look[c] = best;
  }
  return look;
}

std::vector<Upgrade> Upgrades(const std::vector<StripState>& strips) {
  const double now = ExpectedMargin(strips, RanksOf(strips, BestLook(strips)));
  std::vector<Upgrade> out;
  std::vector<StripState> trial = strips;
  for (size_t c = 0; c < strips.size(); ++c) {
    const StripState& s = strips[c];
    for (int i = 0; i < s.items; ++i) {
      int price = i < static_cast<int>(s.price.size()) ? s.price[i] : 0;
      if (Owned(s, i) || price <= 0 || i >= static_cast<int>(s.owned.size())) continue;
      trial[c].owned[i] = true;
      double gain = ExpectedMargin(trial, RanksOf(trial, BestLook(trial))) - now;
      trial[c].owned[i] = false;
      if (gain > kEpsilon) out.push_back({static_cast<int>(c), i, price, gain});
    }
  }
  return out;
}

std::optional<Upgrade> BestAffordableUpgrade(const std::vector<StripState>& strips, int coins, int reserve) {
  std::optional<Upgrade> best;
  for (const Upgrade& u : Upgrades(strips)) {
    if (static_cast<int64_t>(coins) - u.price < reserve) continue;
    if (!best || u.gain > best->gain + kEpsilon || (u.gain > best->gain - kEpsilon && u.price < best->price)) best = u;
  }
  return best;
}

std::optional<Upgrade> BestValueUpgrade(const std::vector<StripState>& strips) {
  std::optional<Upgrade> best;
  for (const Upgrade& u : Upgrades(strips)) {
    if (!best) {
      best = u;
      continue;
    }
    // Compare gain per coin without dividing: u.gain / u.price against best.gain / best.price.
    double lhs = u.gain * best->price, rhs = best->gain * u.price;
    if (lhs > rhs + kEpsilon || (lhs > rhs - kEpsilon && (u.gain > best->gain + kEpsilon ||
                                                          (u.gain > best->gain - kEpsilon && u.price < best->price))))
      best = u;
  }
  return best;
}

}  // namespace LookPlanner
