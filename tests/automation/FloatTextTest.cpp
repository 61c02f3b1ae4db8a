// The page build's float text against the standard library's to_chars, which the desktop uses:
// `get` must print numbers the same way on both.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/automation/FloatText.h"

namespace {

std::string ToChars(float v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

TEST(FloatText, SpellsChosenValuesAsToCharsDoes) {
  const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.5f, 2.5f, 10.0f, 100000.0f, 1e6f, 1234567.0f, 1e10f,
                          3.4028235e38f, 1.17549435e-38f, 1e-45f, 0.0001f, 0.001f, 123.456f, 0.3f, 1.0f / 3,
                          16777216.0f, 16777217.0f, 8388608.5f, 0.2f + 0.1f, 720.0f, -1280.5f, 65536.0f,
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (float v : values) EXPECT_EQ(ShortestFloatText(v), ToChars(v)) << "value " << v;
}

TEST(FloatText, SpellsEveryPowerOfTwoAndRandomFloatsAsToCharsDoes) {
  // Powers of two are where a float's rounding interval is lopsided.
  for (int e = -149; e <= 127; ++e) {
    float v = std::ldexp(1.0f, e);
    ASSERT_EQ(ShortestFloatText(v), ToChars(v)) << "2^" << e;
  }
  std::mt19937 random(5);
  for (int i = 0; i < 200000; ++i) {
    uint32_t bits = random();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isnan(v)) continue;
    ASSERT_EQ(ShortestFloatText(v), ToChars(v)) << "bits " << bits;
  }
}

}  // namespace
