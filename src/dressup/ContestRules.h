// The rules of a dress-up contest as plain functions, apart from the staging that shows them: the
// rank of an item, the points a category scores at judging, the opponent's outfit by LevelIndex,
// the two-piece layer rule, the decision and the payout. No screen objects, no clock, no shared
// state: the visit (DressUpVisit) decides a contest with them once, the stages show that
// outcome, and the bot's planner reasons with the same functions. Leans on the mode's
// description (DressUpVariant) only.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class DressUpVariant;
struct DressingGroup;

namespace ContestRules {

// Base payouts of a contest, before the mode multiplier.
inline constexpr int32_t kWinCoins = 1000;
inline constexpr int32_t kLoseCoins = 200;
// The total-rank a category gets once the opponent is dressed in it (before, it is 0): judging
// counts ranks against it, and with either value the rank rule's step is 1.
inline constexpr int32_t kDressedTotalRank = 10;

// ---- Ranks and points ----

// The rank of the item at `position` in a strip of `stripSize` items: 1 to 10, later items
// higher. The strip is cut into tenths (a strip of fewer than ten items counts one rank a
// position); a position at or past the tenth tenth ranks 10.
int32_t RankOf(int32_t position, int32_t stripSize);
// A rank as judging reads the player's: nothing worn (below 0) counts as 0.
int32_t RankValue(int32_t rank);
// Whether the category is ranked 1 from the first frame of a visit (dress, hair, lips, eyebrows)
// rather than -1, nothing worn; such a category is scored, and dressed on the opponent, in every
// look.
bool StartsWorn(std::string_view category);
// The points the player scores in a category at judging: the rank rule applied to the player's
// rank (nothing worn counting as 0) against the category's total-rank. Rank r scores r + 1, at most
// 10, so nothing worn still scores 1.
int32_t PlayerPoints(int32_t rank, int32_t totalRank);
// The points the opponent scores in a category: the rank rule applied to its drawn rank (0 where
// it was not dressed, which scores 1) against the category's total-rank.
int32_t OpponentPoints(int32_t oppoRank, int32_t totalRank);
// The opponent's mean points in a category it is dressed in, over a uniform draw from a strip of
// `stripSize` items (at least 1 item).
double ExpectedOpponentPoints(int32_t stripSize);

// ---- The opponent's outfit ----

// Whether the opponent of a contest at `levelIndex` (LevelIndex after it was raised for that
// contest) wears the dressing group.
bool GroupOpen(const DressingGroup& group, int32_t levelIndex);
// Per category value: whether it belongs to a group open at `levelIndex`. The opponent is dressed
// there only if the player also has a rank there (see DressOpponent).
std::vector<bool> OpenCategories(const DressUpVariant& variant, int32_t levelIndex);

// One category of the opponent's outfit.
struct OpponentPick {
  int category = -1;      // the category's value
  int32_t position = 0;   // the drawn position in the strip
  int32_t rank = 0;       // RankOf(position, strip size): the opponent's rank there
};
// Draws a position in a strip of n items: 0 to n - 1 (0 when n is 0). The game passes the shared
// generator, Random::Range(0, n).
using Draw = std::function<int32_t(int32_t n)>;
// The opponent's outfit at `levelIndex`: group by group in the description's order, and within a
// group in its drawing order, one draw over the strip for each category in which the player has a
// rank (0 or more; `playerRanks` and `stripSizes` by category value). The picks come in the order of
// the draws, so the same generator state dresses the same outfit.
std::vector<OpponentPick> DressOpponent(const DressUpVariant& variant, int32_t levelIndex,
                                        const std::vector<int32_t>& playerRanks,
                                        const std::vector<int32_t>& stripSizes, const Draw& draw);

// ---- Layers ----

// The layers that putting on an item of `category` shows (true) and hides (false), in the order
// they change. In a two-piece mode a dress hides the top and the bottom, and a top or a bottom
// shows both and hides the dress; any other category, or another mode, changes no other layer.
// Applies to the player and to the opponent alike.
std::vector<std::pair<int, bool>> LayerChanges(const DressUpVariant& variant, int category);

// ---- Decision and payout ----

// A category's ranks at judging, as the controller holds them.
struct CategoryRanks {
  int32_t rank = -1;       // the player's (-1: nothing worn)
  int32_t totalRank = 0;   // kDressedTotalRank once the opponent is dressed there, else 0
  int32_t oppoRank = 0;    // the opponent's
};
// The judgement of a look: the running totals in each side's reveal order and the outcome.
struct Judgement {
  std::vector<int32_t> playerRunning;    // the player's total after each category it reveals
  std::vector<int32_t> opponentRunning;  // the opponent's, in the opponent's reveal order
  int32_t playerTotal = 0;
  int32_t opponentTotal = 0;
  bool playerWins = false;
};
// The higher total wins; a tie goes to the player.
bool PlayerWins(int32_t playerTotal, int32_t opponentTotal);
// Judges the look (`ranks` by category value) with the mode's reveal orders.
Judgement Judge(const DressUpVariant& variant, const std::vector<CategoryRanks>& ranks);

// The multiplier of a mode's payouts: its mode index (the run state's selectedLevel) plus one.
int32_t PayoutMultiplier(int32_t modeIndex);
// The payout before the multiplier: kWinCoins or kLoseCoins.
int32_t BasePayout(bool won);
// The coins a contest pays in the mode: base times multiplier, held to the 32-bit range.
int32_t Payout(bool won, int32_t modeIndex);

}  // namespace ContestRules
