// Credits to a coin balance. A balance is a 32-bit signed number in the save file; every credit
// (payouts, rewarded coins, challenge rewards) goes through here so that a large balance stops at
// the 32-bit maximum instead of wrapping into the negative (signed overflow is undefined).
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// `balance + amount`, held to the 32-bit range (a negative amount stops at the minimum).
constexpr int32_t SaturatedCoins(int32_t balance, int64_t amount) {
  int64_t sum = static_cast<int64_t>(balance) + std::clamp<int64_t>(amount, -(int64_t{1} << 40), int64_t{1} << 40);
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Adds `amount` to `balance` in place, saturating; returns what was actually added.
constexpr int64_t CreditCoins(int32_t& balance, int64_t amount) {
  int32_t before = balance;
  balance = SaturatedCoins(balance, amount);
  return static_cast<int64_t>(balance) - before;
}
