// The one shared random generator, seedable for reproducible runs. Range(min, max) draws a
// whole number from min (included) to max (excluded); max <= min gives min.
#pragma once
#include <cstdint>
#include <functional>

class Random {
 public:
  static void InitState(uint64_t seed);
  // The seed of the last InitState (0 before one): streams of their own (the opponent's colours)
  // start from it, so one seed repeats a run without taking numbers from this generator.
  static uint64_t Seed();
  static int Range(int minInclusive, int maxExclusive);
  // A float from min to max (both included).
  static float Range(float minInclusive, float maxInclusive);
  // A float from 0 to 1.
  static float value();
  // Test hook: while set, whole-number draws come from this function instead (nullptr clears).
  static void SetOverrideForTesting(std::function<int(int minInclusive, int maxExclusive)> fn);
};
