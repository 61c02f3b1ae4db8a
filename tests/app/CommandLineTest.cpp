// The flag table: what each flag stores, what each kind of wrong input says, and a help text
// that lists every flag the parser knows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// A row passes when the parse succeeds and its predicate holds on the options that come out. The
// rows with no arguments pin the defaults: 60 frames per second, 720 by 1280, and no seed,
// strategy or date set.
TEST(CommandLineTest, EachFlagStoresItsValue) {
  struct Case {
    std::vector<std::string> args;
    // A stored predicate lets a row check several fields at once, as the `--autoplay` row does,
    // which comparing one value per row could not.
    std::function<bool(const CommandLineOptions&)> holds;
  };
  // Values come in both spellings, `--seed 42` and `--seed=N`. 18446744073709551615 is 2^64 - 1,
  // so the seed must hold the full unsigned 64-bit range. A lone `-` counts as a value of
  // `--script`, not as a flag. When a flag is repeated the last one wins: 30 then 90 gives 90.
  const Case cases[] = {
      {{}, [](auto& o) { return o.fps == 60 && o.width == 720 && o.height == 1280 && !o.seed && !o.headless; }},
      {{"--data-dir", "/tmp/phone"}, [](auto& o) { return o.dataDir == "/tmp/phone"; }},
      {{"--headless"}, [](auto& o) { return o.headless; }},
      {{"--seed", "42"}, [](auto& o) { return o.seed == 42u; }},
      {{"--seed=18446744073709551615"}, [](auto& o) { return o.seed == 18446744073709551615ull; }},
      {{"--fps", "30"}, [](auto& o) { return o.fps == 30; }},
      {{"--size", "1080x1920"}, [](auto& o) { return o.width == 1080 && o.height == 1920; }},
      {{"--scene", "MainMenu"}, [](auto& o) { return o.scene == "MainMenu"; }},
      {{"--script", "-"}, [](auto& o) { return o.script == "-"; }},
      {{"--autoplay", "--contests", "3", "--report", "r.json"},
       [](auto& o) { return o.autoplay && o.contests == 3 && o.reportPath == "r.json"; }},
      {{"--log", "run.log"}, [](auto& o) { return o.logPath == "run.log"; }},
      {{}, [](auto& o) { return !o.strategy; }},
      {{"--strategy", "best"}, [](auto& o) { return o.strategy == AutoplayStrategy::Best; }},
      {{"--strategy=saver"}, [](auto& o) { return o.strategy == AutoplayStrategy::Saver; }},
      {{"--strategy", "random"}, [](auto& o) { return o.strategy == AutoplayStrategy::Random; }},
      {{"--ads", "nofill", "--ads-autoclose"},
       [](auto& o) { return o.settings.adsMode == "nofill" && o.settings.adsAutoclose; }},
      {{"--promo-base=http://127.0.0.1:8080/p"}, [](auto& o) { return o.settings.promoBase == "http://127.0.0.1:8080/p"; }},
      {{"--fps", "30", "--fps", "90"}, [](auto& o) { return o.fps == 90; }},
      {{}, [](auto& o) { return !o.date; }},
      {{"--date", "2024-02-29"}, [](auto& o) { return o.date && o.date->Text() == "2024-02-29"; }},
      {{"--help"}, [](auto& o) { return o.help; }},
      {{"--version"}, [](auto& o) { return o.version; }},
  };
  for (const Case& c : cases) {
    CommandLineResult r = ParseCommandLine(c.args);
    // The arguments joined again label a failure, since the rows have no names of their own.
    std::string joined;
    for (auto& a : c.args) joined += a + " ";
    // A refused row ends the test here, before its predicate could look at options from a failed
    // parse.
    ASSERT_TRUE(r.ok) << joined << ": " << r.error;
    EXPECT_TRUE(c.holds(r.options)) << joined;
  }
}

// The whole message is compared, so a change of wording or of a range in the parser has to be made
// in this table too.
TEST(CommandLineTest, WrongInputNamesTheFlagAndWhatIsExpected) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // A missing value and an empty one get different messages. `-1` after `--seed` is read as its
  // value although it starts with a dash. 99999999999999999999 is above 2^64 - 1 and is refused,
  // not wrapped round. Strategy names are case-sensitive, 2023 has no 29 February, and month and
  // day need two digits.
  const Case cases[] = {
      {{"--bogus"}, "unknown flag --bogus"},
      {{"-h"}, "unknown flag -h"},
      {{"level3"}, "unexpected argument \"level3\""},
      {{"--fps"}, "--fps needs a value: --fps N"},
      {{"--fps", "0"}, "--fps expects frames per second from 1 to 1000, got \"0\""},
      {{"--fps", "sixty"}, "--fps expects frames per second from 1 to 1000, got \"sixty\""},
      {{"--size", "720"}, "--size expects WIDTHxHEIGHT with each from 16 to 8192 (for example 720x1280), got \"720\""},
      {{"--size", "0x1280"}, "--size expects WIDTHxHEIGHT with each from 16 to 8192 (for example 720x1280), got \"0x1280\""},
      {{"--seed", "-1"}, "--seed expects a whole number from 0 up, got \"-1\""},
      {{"--seed", "99999999999999999999"}, "--seed expects a whole number from 0 up, got \"99999999999999999999\""},
      {{"--ads", "sometimes"}, "--ads expects fill, nofill or flaky, got \"sometimes\""},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--contests", "0"}, "--contests expects a number of contests from 1 to 100000, got \"0\""},
      {{"--strategy", "Best"}, "--strategy expects random, best or saver, got \"Best\""},
      {{"--strategy"}, "--strategy needs a value: --strategy random|best|saver"},
      {{"--scene", ""}, "--scene expects a value, got an empty one"},
      {{"--date", "2023-02-29"},
       "--date expects a date YYYY-MM-DD from 1970-01-01 (for example 2027-01-04), got \"2023-02-29\""},
      {{"--date=2027-1-4"}, "--date expects a date YYYY-MM-DD from 1970-01-01 (for example 2027-01-04), got \"2027-1-4\""},
      {{"--date", "tomorrow"},
       "--date expects a date YYYY-MM-DD from 1970-01-01 (for example 2027-01-04), got \"tomorrow\""},
  };
  for (const Case& c : cases) {
    CommandLineResult r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.ok) << c.error;
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(CommandLineTest, TheHelpListsEveryFlagOfTheTable) {
  std::string help = UsageText();
  std::vector<std::string> names = FlagNames();
  // A floor on the count, because an empty list would let the loop below pass without checking a
  // single name.
  EXPECT_GE(names.size(), 16u);
  // The two leading spaces tie the match to an indented entry, so a name mentioned after a single
  // space in running text does not count.
  for (const auto& n : names) EXPECT_NE(help.find("  " + n), std::string::npos) << n;
}

}  // namespace

TEST(CommandLineTest, ThePagesQueryKeepsTheFlagsAndNamesTheParametersOfLinks) {
  std::vector<std::string> ignored;
  // Only the name before `=` decides. `--fps=fast` is kept in spite of its value, while `--Seed=1`
  // is set aside because names match by case. Both lists keep the order of the input.
  const std::vector<std::string> kept = ArgumentsNamingFlags(
      {"--fbclid=x", "--seed=7", "--utm_source=news", "--headless", "--gclid=", "--fps=fast", "--Seed=1"}, &ignored);
  EXPECT_EQ(kept, (std::vector<std::string>{"--seed=7", "--headless", "--fps=fast"}));
  // Names only: a click identifier's value never reaches the log.
  EXPECT_EQ(ignored, (std::vector<std::string>{"fbclid", "utm_source", "gclid", "Seed"}));
  // A flag's bad value is still refused by the parser, with its message.
  CommandLineResult r = ParseCommandLine(kept);
  // `--seed=7` and `--headless` are valid, so the refusal can only come from `--fps=fast`.
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "--fps expects frames per second from 1 to 1000, got \"fast\"");
}
