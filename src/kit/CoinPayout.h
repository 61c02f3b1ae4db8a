// The bank side of one payout into SaveData.Coins, apart from the label that shows it: the amount
// is owed in equal steps and a remainder, credited one step at a time, and settled exactly once,
// which credits whatever is still owed and saves the record. A payout cut short (its counter
// disabled, destroyed, the program quitting or the page hidden) is settled at once, so no coin is
// lost and none is paid twice. Leans on SaveData, CoinBalance and Kite_SaveLoad.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class CoinPayout {
 public:
  // `amount` in `steps` equal steps and the remainder; a payout smaller than the number of steps
  // (or no steps) goes in ones. Credits nothing yet.
  CoinPayout(int32_t amount, int32_t steps);

  // Credits the next step and returns what it added to the balance (0 when nothing is owed).
  int32_t CreditNext();
  // Steps still to credit before the payout is complete.
  bool owing() const { return next_ < increments_.size(); }
  // Credits what is still owed, saves the record and returns what it added; the first call does
  // this, later ones do nothing and return 0.
  int32_t Settle();
  bool settled() const { return settled_; }
  // The planned increments: the equal steps, then the remainder when there is one.
  const std::vector<int32_t>& increments() const { return increments_; }
  // How many of the increments are the equal steps.
  size_t stepCount() const { return steps_; }

 private:
  std::vector<int32_t> increments_;
  size_t steps_ = 0;
  size_t next_ = 0;
  bool settled_ = false;
};
