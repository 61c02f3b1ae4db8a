// Small text helpers that several layers need (addresses, schemes). ASCII only: the letters of
// other scripts compare as they are.
#pragma once
#include <cctype>
#include <string_view>

// Whether `s` begins with `prefix`, letters compared without case ("HTTPS://x" begins with
// "https://", and with "HTTPS://").
inline bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}
