// The driver's text arguments of operations, read strictly: the whole text must be the number.
#include "platform/engine/OpTable.h"

#include <cstdint>
#include <stdexcept>

int OpTable::ParseInt(const std::string& a) {
  size_t used = 0;
  long v = 0;
  try {
    v = std::stol(a, &used);
  } catch (...) {
    used = 0;
  }
  if (used == 0 || used != a.size() || v < INT32_MIN || v > INT32_MAX)
    throw std::invalid_argument("expected a whole number, got \"" + a + "\"");
  return static_cast<int>(v);
}

float OpTable::ParseFloat(const std::string& a) {
  size_t used = 0;
  float v = 0;
  try {
    v = std::stof(a, &used);
  } catch (...) {
    used = 0;
  }
  if (used == 0 || used != a.size()) throw std::invalid_argument("expected a number, got \"" + a + "\"");
  return v;
}
