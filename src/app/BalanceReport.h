// The balance simulator's report (--autoplay --contests N --report FILE): per mode the win rate,
// the mean totals of player and opponent, the coins paid and spent, and the win rate by the
// LevelIndex band of the contest, so a designer sees how the opponent's growing outfit changes
// the odds. Fed one contest at a time by the bot; leans on nlohmann/json only.
#pragma once
#include <array>
#include <cstdint>
#include <string>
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
};

class BalanceReport {
 public:
  // The bands of LevelIndex: 1, 2, 3, 4 and 5 or more (the opponent's dressing groups).
  static constexpr std::array<const char*, 5> kBands{"1", "2", "3", "4", "5+"};
  static int BandOf(int levelIndex);
  // Contests per block of the overall odds by contest number.
  static constexpr size_t kBlock = 100;

  void Add(const ContestResult& contest);
  int contests() const { return static_cast<int>(contests_.size()); }

  // {"contests", "seed", "overall": {...}, "modes": {"TrendyDressUp": {...}, ...}}. Every mode
  // and every band is present; rates and means are null where no contest counts. The overall
  // part also has the odds of each block of kBlock contests in the order they were played.
  nlohmann::ordered_json ToJson(uint64_t seed) const;
  // Writes ToJson indented; false with the reason in *error.
  bool Write(const std::string& path, uint64_t seed, std::string* error) const;

 private:
  std::vector<ContestResult> contests_;
};
