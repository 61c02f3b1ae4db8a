// The shared text helpers.
#include "platform/engine/Strings.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of strings and prefixes through StartsWithNoCase and compares each answer with the
// expected one.
TEST(Strings, StartsWithNoCaseComparesLettersWithoutCaseAndNothingElse) {
  struct Case {
    const char* s;
    const char* prefix;
    bool starts;
  };
  // Only ASCII letters fold: in UTF-8 É is C3 89 and é is C3 A9, so they differ, while identical
  // bytes match.
  const Case cases[] = {
      {"https://example.test/x", "https://", true},
      {"HTTPS://EXAMPLE.TEST", "https://", true},
      {"hTtP://x", "HTTP://", true},
      {"file:", "file:", true},
      {"anything", "", true},
      {"http", "http://", false},  // shorter than the prefix
      {"https://x", "http://", false},
      {"", "a", false},
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9", false},  // other scripts compare as they are
      {"\xC3\x89t\xC3\xA9", "\xC3\x89", true},
  };
  for (const Case& c : cases) EXPECT_EQ(StartsWithNoCase(c.s, c.prefix), c.starts) << c.s << " / " << c.prefix;
}

}  // namespace
