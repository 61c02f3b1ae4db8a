// The balance simulator's report (--autoplay --contests N --report FILE): the bot's strategy; per
// mode the win rate, the mean totals of player and opponent, the expected and the real margin,
// the coins paid and spent, the win rate by the LevelIndex band of the contest and by contest
// number; overall also the longest losing streaks, the first coin purchase and the balance after
// every contest, so a designer sees how the odds move as the wardrobe grows. Fed one contest at a
// time by the bot; leans on nlohmann/json only.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// What the bot saw of one finished contest.
struct ContestResult {
  std::string mode;            // LoadLevel name, e.g. "SummerFashion"
  int levelIndex = 0;          // LevelIndex after the opponent was dressed (1 in the first contest)
  bool won = false;
  std::string playerTotal;     // the score labels as shown ("" or text that is no number: unknown)
  std::string opponentTotal;
  int coinsPaid = 0;           // the contest's payout
  int coinsSpentOnItems = 0;   // coins that items bought during the visit cost
  int coinsAfter = 0;          // the balance once the payout was saved
  double expectedMargin = 0;   // the submitted look's expected margin (LookPlanner::ExpectedMargin)
  bool upgradeAffordable = false;  // when dressing began, the balance could buy an item that raises the margin
  double seconds = 0;          // simulated seconds of play since the contest before ended (or the run began)
  // What the player holds once the contest was paid:
  int itemsOwned = 0;
  int variantsOwned = 0;
  int collectionsCompleted = 0;  // sets whose every piece is owned
  int dailyClaims = 0;           // daily rewards claimed so far in the run
  int idleCoins = 0;             // the balance when nothing it could buy is left, else 0
};

// How much of something is still to be earned at the end of a run.
struct LeftToEarn {
  int left = 0;
  int total = 0;
};

class BalanceReport {
 public:
  BalanceReport() = default;
  // The bot's strategy ("random", "best", "saver") and the balance before the first contest.
  BalanceReport(std::string strategy, int coinsStart) : strategy_(std::move(strategy)), coinsStart_(coinsStart) {}

  // The bands of LevelIndex: 1, 2, 3, 4 and 5 or more (the opponent's dressing groups).
  static constexpr std::array<const char*, 5> kBands{"1", "2", "3", "4", "5+"};
  static int BandOf(int levelIndex);
  // The blocks of the odds by contest number, as [from, to] contest numbers: blocks of 10 up to
  // contest 100, then blocks of 100; the last block ends with the last contest.
  static std::vector<std::pair<int, int>> ContestBlocks(int contests);

  void Add(const ContestResult& contest);
  int contests() const { return static_cast<int>(contests_.size()); }
  // What the run left to earn: items and colour variants not owned, collection prizes (a set's and
  // its colour tier's) not won.
  void SetLeftToEarn(LeftToEarn items, LeftToEarn variants, LeftToEarn collectionPrizes) {
    left_ = {items, variants, collectionPrizes};
  }

  // {"contests", "seed", "strategy", "coinsStart", "overall": {...}, "modes": {"TrendyDressUp":
  // {...}, ...}, "coinsAfterContest": [...]}. Every mode and every band is present; rates and
  // means are null where no contest counts. Overall and every mode have the odds of each block of
  // ContestBlocks (a mode's block counts only its own contests) and "secondsPlayed" with
  // "coinsPerMinute" (the coins paid per minute of play, null before any); overall also has
  // "longestLosingStreak", "longestLosingStreakWithoutAffordableUpgrade" (losses in a row with no
  // affordable upgrade: a dead end when long) and "contestsUntilFirstCoinPurchase" (the number of
  // the contest whose visit bought the first item, null if none did). After "coinsAfterContest"
  // come the lists "itemsOwned", "variantsOwned", "collectionsCompleted", "dailyClaims" and
  // "idleCoins" (one value per contest), then "leftToEarn": {"items", "variants",
  // "collectionPrizes"}, each {"left": N, "total": N}.
  nlohmann::ordered_json ToJson(uint64_t seed) const;
  // Writes ToJson indented; false with the reason in *error.
  bool Write(const std::string& path, uint64_t seed, std::string* error) const;

 private:
  std::vector<ContestResult> contests_;
  std::array<LeftToEarn, 3> left_{};
  std::string strategy_ = "random";
  int coinsStart_ = 0;
};
