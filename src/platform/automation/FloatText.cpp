// Shortest round-trip digits by printf's correctly rounded %e at growing precision, then the
// shorter of the fixed and scientific spellings of those digits (fixed on a tie), as to_chars
// chooses, with a padded whole number written exactly. Neighbours of the rounded digits are
// tried too: near a power of two the nearest decimal can fall outside the float's rounding
// interval while the next one does not.
#include "platform/automation/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// "d.ddd" digits without the point, and the decimal exponent of the first digit.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal Scientific(float v, int precision) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(v));
  Decimal d;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  d.exponent = std::atoi(p + 1);
  return d;
}

// The digits plus `step` units in the last place (step is -1 or +1), carrying as needed.
Decimal Neighbour(Decimal d, int step) {
  std::string& s = d.digits;
  int i = static_cast<int>(s.size()) - 1;
  if (step > 0) {
    while (i >= 0 && s[i] == '9') s[i--] = '0';
    if (i < 0) {
      s.insert(s.begin(), '1');
      s.pop_back();
      d.exponent++;
    } else {
      s[i]++;
    }
  } else {
    while (i >= 0 && s[i] == '0') s[i--] = '9';
    if (i < 0) return {};  // below zero: no neighbour
    s[i]--;
    if (s[0] == '0') {
      if (s.size() == 1) return {};
      s.erase(s.begin());
      s.push_back('9');
      d.exponent--;
    }
  }
  return d;
}

std::string SciText(const Decimal& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return out + exp;
}

std::string FixedText(const Decimal& d) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(-d.exponent - 1, '0') + d.digits;
  if (d.exponent >= n - 1) return d.digits + std::string(d.exponent - (n - 1), '0');
  return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

bool ReadsBack(const Decimal& d, float v) {
  if (d.digits.empty()) return false;
  return std::strtof(SciText(d).c_str(), nullptr) == v;
}

}  // namespace

std::string ShortestFloatText(float v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  std::string sign = std::signbit(v) ? "-" : "";
  float a = std::fabs(v);
  if (a == 0) return sign + "0";
  for (int precision = 0; precision <= 9; ++precision) {
    // printf's digits are the nearest, ties to even, as to_chars breaks them. Only when they
    // miss the float's rounding interval can a neighbour (on the interval's side) hit it.
    Decimal best = Scientific(a, precision);
    if (!ReadsBack(best, a)) {
      Decimal below = Neighbour(best, -1), above = Neighbour(best, +1);
      best = ReadsBack(below, a) ? below : ReadsBack(above, a) ? above : Decimal{};
    }
    if (best.digits.empty()) continue;
    // Trailing zeros are no part of the shortest digits (1.0 is "1").
    while (best.digits.size() > 1 && best.digits.back() == '0') best.digits.pop_back();
    std::string sci = SciText(best), fixed = FixedText(best);
    if (fixed.size() > sci.size()) return sign + sci;
    // A whole number padded with zeros has as many characters as its exact digits, and among
    // texts of one length to_chars takes the closest: the exact value.
    if (best.exponent >= static_cast<int>(best.digits.size()) - 1) {
      char exact[64];
      std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(a));
      fixed = exact;
    }
    return sign + fixed;
  }
  return sign + SciText(Scientific(a, 8));  // nine digits always read back
}
