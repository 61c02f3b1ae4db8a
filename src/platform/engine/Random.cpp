// The shared generator: a 64-bit Mersenne twister with our own range reduction, so that draws
// are the same on every standard library.
#include "platform/engine/Random.h"

#include <random>

namespace {
std::mt19937_64 g_gen(0);
std::function<int(int, int)> g_override;
uint64_t g_seed = 0;

uint64_t Below(uint64_t n) {
  // Rejection sampling keeps draws uniform.
  uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  uint64_t v;
  do v = g_gen();
  while (v >= limit);
  return v % n;
}
}  // namespace

void Random::InitState(uint64_t seed) {
  g_seed = seed;
  g_gen.seed(seed);
}

uint64_t Random::Seed() { return g_seed; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (g_override) return g_override(minInclusive, maxExclusive);
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Random::value() { return static_cast<float>((g_gen() >> 40) / double(1ull << 24)); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

void Random::SetOverrideForTesting(std::function<int(int, int)> fn) { g_override = std::move(fn); }
