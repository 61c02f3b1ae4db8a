/*
 * Splits a payout into increments that are credited one at a time or all at once by Settle, which
 * also saves.
 */
#include "kit/CoinPayout.h"

#include <algorithm>

#include "progress/CoinBalance.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

CoinPayout::CoinPayout(int32_t amount, int32_t steps) {
  int32_t step = steps > 0 ? amount / steps : 0;
  int32_t remainder = steps > 0 ? amount % steps : 0;
  // Fewer coins than steps become single coins: 7 over 20 gives seven ones, while 603 over 20
  // gives twenty 30s and a 3.
  if (step == 0) {
    step = 1;
    remainder = 0;
    steps = amount;
  }
  steps_ = static_cast<size_t>(std::max(steps, 0));
  increments_.assign(steps_, step);
  if (remainder != 0) increments_.push_back(remainder);
}

int32_t CoinPayout::CreditNext() {
  if (settled_ || !owing()) return 0;
  return static_cast<int32_t>(CreditCoins(SaveData::Instance().Coins, increments_[next_++]));
}

int32_t CoinPayout::Settle() {
  if (settled_) return 0;
  int64_t added = 0;
  while (owing()) added += CreditNext();
  settled_ = true;
  Kite_SaveLoad::SaveProgress();
  return static_cast<int32_t>(added);
}
