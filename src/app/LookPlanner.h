// The arithmetic behind the bot's strategies: what a look is expected to win by against the
// opponent of the coming contest, which look of the owned items wins by the most, and which item
// to buy. Plain data in, plain data out; the judging rules come from ContestRules (the rank rule,
// the points of a rank, the opponent's expected points). Knows no screen objects; the bot turns
// its answers into taps.
#pragma once
#include <optional>
#include <vector>

// What the player has and faces in one category of a mode.
struct StripState {
  int items = 0;              // buttons in the strip; the rank rule counts them
  std::vector<bool> owned;    // per position: unlocked
  std::vector<int> price;     // per position: the coins that buy it, 0 when coins cannot (owned, video, neither)
  bool startsWorn = false;    // ranked 1 from the first frame (dress, hair, lips, eyebrows): never scores as empty
  bool required = false;      // the look is refused without it (dress, hair, shoes)
  bool opponentDressed = false;  // an open dressing group of the coming contest holds it
};

// One purchase: the item at `position` of category `category` for `price` coins, which raises
// the expected margin of the best look by `gain` points.
struct Upgrade {
  int category = -1;
  int position = -1;
  int price = 0;
  double gain = 0;
};

namespace LookPlanner {

// A look: per category the position worn, or kNothing.
inline constexpr int kNothing = -1;

// Points a player rank scores in judging (rank -1, nothing worn, scores 1; ranks 9 and 10 score 10).
int PointsOfRank(int rank);
// The opponent's expected points in the category: a uniform draw over the strip when it is dressed
// there, else 1.
double OpponentExpectedPoints(const StripState& strip, int playerRank);
// The player's rank at judging when `position` is worn (kNothing: 1 or -1, as the first frame set it).
int RankWorn(const StripState& strip, int position);

// The expected margin (player total minus the opponent's expected total) of a look, given as the
// player's rank per category at judging (-1 nothing worn). A category the player has no rank in
// scores 1 for each side; one the opponent is not dressed in scores 1 for the opponent.
double ExpectedMargin(const std::vector<StripState>& strips, const std::vector<int>& ranks);
// The ranks at judging of a look given as positions.
std::vector<int> RanksOf(const std::vector<StripState>& strips, const std::vector<int>& look);

// The look of owned items with the largest expected margin: in each category the highest-ranked
// owned item (the later one of equal ranks); an optional category stays empty when wearing its
// best item would give the opponent more expected points than the player gains there.
std::vector<int> BestLook(const std::vector<StripState>& strips);

// Every coin purchase that raises the expected margin of the best look, with its gain.
std::vector<Upgrade> Upgrades(const std::vector<StripState>& strips);
// The upgrade with the largest gain that leaves at least `reserve` coins of `coins` (the cheaper
// one of equal gains), or none.
std::optional<Upgrade> BestAffordableUpgrade(const std::vector<StripState>& strips, int coins, int reserve);
// The upgrade with the largest gain per coin whatever the balance (the larger gain of equal
// ratios, then the cheaper), or none.
std::optional<Upgrade> BestValueUpgrade(const std::vector<StripState>& strips);

}  // namespace LookPlanner
