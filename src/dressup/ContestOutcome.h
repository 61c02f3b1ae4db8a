// The outcome of one contest, decided once when the look is submitted and then only shown: both
// totals, every category's points, the running totals each reveal shows, the winner and the
// payout. The staging reads it and nothing else of the rules.
#pragma once
#include <cstdint>
#include <vector>

struct ContestOutcome {
  struct Points {
    int32_t player = 0;
    int32_t opponent = 0;
  };
  std::vector<Points> categories;        // by category value
  std::vector<int32_t> playerRunning;    // the player's total after each category it reveals
  std::vector<int32_t> opponentRunning;  // the opponent's, in the opponent's reveal order
  int32_t playerTotal = 0;
  int32_t opponentTotal = 0;
  bool playerWins = false;  // a tie goes to the player
  int32_t basePayout = 0;   // what the result card shows
  int32_t modeIndex = 0;    // the mode the contest was paid in
  int32_t multiplier = 1;   // of that mode
  int32_t payout = 0;       // what the coin counter credits: base times multiplier
};
