// The balance report's JSON: every mode and LevelIndex band present, rates and means from the
// contests fed in, null where nothing counts; and a real autoplay run writes one to its file.
// Leans on BalanceReport and the whole program run in-process (RunDressDuel).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/BalanceReport.h"
#include "platform/engine/Debug.h"

namespace {

using Json = nlohmann::ordered_json;

// Feeds hand-made ContestResults to BalanceReport::Add and compares the tree that ToJson builds
// with figures worked out by hand. The order of the Add calls matters, because contest blocks,
// streaks and the first purchase are counted in playing order. This helper writes the totals as
// text, the form a result carries them in, and leaves the balance, the affordable-upgrade flag and
// the expected margin for a test to set afterwards. The last test takes the long way round: it
// plays through RunDressDuel and parses the file that run leaves behind.
ContestResult Contest(const char* mode, int level, bool won, int player, int opponent, int paid, int spent = 0) {
  return {mode, level, won, std::to_string(player), std::to_string(opponent), paid, spent};
}

// The result is a zero-based index, so LevelIndex 4 gives 3, and 5 and 37 both land in the
// open-ended last band, 4.
TEST(BalanceReport, BandsAreOneToFourAndFiveOrMore) {
  EXPECT_EQ(BalanceReport::BandOf(1), 0);
  EXPECT_EQ(BalanceReport::BandOf(4), 3);
  EXPECT_EQ(BalanceReport::BandOf(5), 4);
  EXPECT_EQ(BalanceReport::BandOf(37), 4);
}

// The ordered JSON type keeps insertion order, so comparing the collected names checks their
// sequence as well as their presence. An empty group reports a count of 0 but a null rate, which
// keeps "not played" apart from "lost every time".
TEST(BalanceReport, EveryModeAndBandIsThereAndEmptyOnesHaveNoRates) {
  Json j = BalanceReport().ToJson(7);
  EXPECT_EQ(j["contests"], 0);
  EXPECT_EQ(j["seed"], 7);
  std::vector<std::string> modes;
  for (auto& [name, m] : j["modes"].items()) {
    modes.push_back(name);
    EXPECT_TRUE(m["winRate"].is_null()) << name;
    EXPECT_TRUE(m["meanPlayerTotal"].is_null()) << name;
    std::vector<std::string> bands;
    for (auto& [band, b] : m["winRateByLevelIndex"].items()) {
      bands.push_back(band);
      EXPECT_EQ(b["contests"], 0);
      EXPECT_TRUE(b["winRate"].is_null());
    }
    EXPECT_EQ(bands, (std::vector<std::string>{"1", "2", "3", "4", "5+"}));
  }
  EXPECT_EQ(modes, (std::vector<std::string>{"TrendyDressUp", "StyleAndFashionDressUp", "SummerFashion",
                                             "PakistanOutfits"}));
}

TEST(BalanceReport, RatesMeansAndCoinsComeFromTheContests) {
  BalanceReport r;
  // Summer's player totals are 30 + 40 + 50 = 120 and the opponents' 20 + 60 + 70 = 150; over
  // three contests that gives means of 40 and 50 and a margin of -10.
  r.Add(Contest("SummerFashion", 1, true, 30, 20, 3000, 500));
  r.Add(Contest("SummerFashion", 6, false, 40, 60, 600));
  r.Add(Contest("SummerFashion", 7, false, 50, 70, 600));
  // The totals are level here, yet the contest counts as a win: the flag in the result decides,
  // not a comparison of the totals. That makes two wins in four overall, the 0.5 below.
  r.Add(Contest("TrendyDressUp", 2, true, 35, 35, 1000));
  Json j = r.ToJson(1);
  EXPECT_EQ(j["contests"], 4);
  const Json& summer = j["modes"]["SummerFashion"];
  EXPECT_EQ(summer["contests"], 3);
  EXPECT_EQ(summer["wins"], 1);
  // One win in three is rounded to four decimals in the report; the unrounded fraction would fail
  // this comparison.
  EXPECT_DOUBLE_EQ(summer["winRate"].get<double>(), 0.3333);
  EXPECT_DOUBLE_EQ(summer["meanPlayerTotal"].get<double>(), 40);
  EXPECT_DOUBLE_EQ(summer["meanOpponentTotal"].get<double>(), 50);
  EXPECT_DOUBLE_EQ(summer["meanMargin"].get<double>(), -10);
  // Coins paid are gross: 3000 + 600 + 600 = 4200, with the 500 spent on items reported separately
  // and not taken off.
  EXPECT_EQ(summer["coinsPaid"], 4200);
  EXPECT_DOUBLE_EQ(summer["meanCoinsPaid"].get<double>(), 1400);
  EXPECT_EQ(summer["coinsSpentOnItems"], 500);
  EXPECT_EQ(summer["winRateByLevelIndex"]["1"]["wins"], 1);
  EXPECT_EQ(summer["winRateByLevelIndex"]["5+"]["contests"], 2);
  // LevelIndex 6 and 7 share this band and both contests were lost, so the rate is a real 0 and
  // not null.
  EXPECT_DOUBLE_EQ(summer["winRateByLevelIndex"]["5+"]["winRate"].get<double>(), 0);
  EXPECT_EQ(j["modes"]["PakistanOutfits"]["contests"], 0);
  EXPECT_EQ(j["overall"]["contests"], 4);
  EXPECT_DOUBLE_EQ(j["overall"]["winRate"].get<double>(), 0.5);
  EXPECT_EQ(j["overall"]["winRateByLevelIndex"]["2"]["wins"], 1);
  ASSERT_EQ(j["overall"]["winRateByContestNumber"].size(), 1u);
  EXPECT_EQ(j["overall"]["winRateByContestNumber"][0]["from"], 1);
  EXPECT_EQ(j["overall"]["winRateByContestNumber"][0]["to"], 4);
}

// Blocks are inclusive pairs starting at contest 1, and the last one is cut at the number of
// contests played. For 250 that is ten blocks of ten, then 101 to 200 and 201 to 250, twelve in
// all.
TEST(BalanceReport, ContestBlocksAreTensUpToAHundredThenHundreds) {
  using Blocks = std::vector<std::pair<int, int>>;
  EXPECT_EQ(BalanceReport::ContestBlocks(0), Blocks{});
  EXPECT_EQ(BalanceReport::ContestBlocks(7), (Blocks{{1, 7}}));
  EXPECT_EQ(BalanceReport::ContestBlocks(25), (Blocks{{1, 10}, {11, 20}, {21, 25}}));
  Blocks b = BalanceReport::ContestBlocks(250);
  ASSERT_EQ(b.size(), 12u);
  EXPECT_EQ(b[9], (std::pair{91, 100}));
  EXPECT_EQ(b[10], (std::pair{101, 200}));
  EXPECT_EQ(b[11], (std::pair{201, 250}));
}

TEST(BalanceReport, TheOddsByContestNumberComeInBlocksInPlayingOrderOverallAndPerMode) {
  BalanceReport r;
  // Summer contests lose for the first 100, then win; every fifth contest is a Trendy win.
  for (int i = 0; i < 250; ++i)
    r.Add(i % 5 == 4 ? Contest("TrendyDressUp", i + 1, true, 40, 30, 1000)
                     : Contest("SummerFashion", i + 1, i >= 100, 40, 50, 600));
  Json j = r.ToJson(1);
  Json blocks = j["overall"]["winRateByContestNumber"];
  ASSERT_EQ(blocks.size(), 12u);
  EXPECT_EQ(blocks[0]["from"], 1);
  EXPECT_EQ(blocks[0]["to"], 10);
  EXPECT_EQ(blocks[0]["contests"], 10);
  // Among the first ten contests only the fifth and tenth are Trendy wins, and the eight Summer
  // ones are lost: 2 / 10 = 0.2.
  EXPECT_DOUBLE_EQ(blocks[0]["winRate"].get<double>(), 0.2);
  // Index 10 is contests 101 to 200, where Summer has begun to win as well.
  EXPECT_DOUBLE_EQ(blocks[10]["winRate"].get<double>(), 1);
  EXPECT_EQ(blocks[11]["from"], 201);
  EXPECT_EQ(blocks[11]["to"], 250);
  EXPECT_EQ(blocks[11]["contests"], 50);
  // A mode's blocks are the same contest numbers, counting only its own contests.
  Json summer = j["modes"]["SummerFashion"]["winRateByContestNumber"];
  ASSERT_EQ(summer.size(), 12u);
  EXPECT_EQ(summer[0]["contests"], 8);
  EXPECT_DOUBLE_EQ(summer[0]["winRate"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(summer[10]["winRate"].get<double>(), 1);
  Json pakistan = j["modes"]["PakistanOutfits"]["winRateByContestNumber"];
  ASSERT_EQ(pakistan.size(), 12u);
  // Index 3 is contests 31 to 40. The mode played none of them, but the block stays in the list,
  // so the same index means the same contests in each mode.
  EXPECT_EQ(pakistan[3]["contests"], 0);
  EXPECT_TRUE(pakistan[3]["winRate"].is_null());
}

TEST(BalanceReport, StreaksFirstPurchaseStrategyAndTheBalanceOverTime) {
  struct Step {
    bool won;
    bool upgradeAffordable;
    int spent;
  };
  // Losses 2-4 and 8 could have bought an upgrade, 5-7 and 10 could not: the dead-end streak is
  // three long, the losing streak seven (an affordable upgrade breaks only the first).
  const Step steps[] = {{true, true, 0},   {false, true, 0},  {false, true, 0},  {false, true, 500},
                        {false, false, 0}, {false, false, 0}, {false, false, 0}, {false, true, 0},
                        {true, false, 0},  {false, false, 0}};
  BalanceReport r("saver", 2000);
  int coins = 2000;
  for (int i = 0; i < 10; ++i) {
    ContestResult c = Contest("TrendyDressUp", i + 1, steps[i].won, 40, 45, steps[i].won ? 1000 : 200, steps[i].spent);
    // The test keeps the running balance itself and hands it over in each result: 3000 after the
    // first win, then 3200, 3400 and, with the 500 spent, 3100 after the fourth.
    coins += c.coinsPaid - c.coinsSpentOnItems;
    c.coinsAfter = coins;
    c.upgradeAffordable = steps[i].upgradeAffordable;
    // The margins run from 0 to 9, which sum to 45, so the mean over ten contests is 4.5.
    c.expectedMargin = i;
    r.Add(c);
  }
  Json j = r.ToJson(4);
  EXPECT_EQ(j["strategy"], "saver");
  EXPECT_EQ(j["coinsStart"], 2000);
  EXPECT_EQ(j["overall"]["longestLosingStreak"], 7);
  EXPECT_EQ(j["overall"]["longestLosingStreakWithoutAffordableUpgrade"], 3);
  // Counted from 1: the fourth contest is the first with coins spent.
  EXPECT_EQ(j["overall"]["contestsUntilFirstCoinPurchase"], 4);
  EXPECT_DOUBLE_EQ(j["overall"]["meanExpectedMargin"].get<double>(), 4.5);
  EXPECT_DOUBLE_EQ(j["modes"]["TrendyDressUp"]["meanExpectedMargin"].get<double>(), 4.5);
  ASSERT_EQ(j["coinsAfterContest"].size(), 10u);
  EXPECT_EQ(j["coinsAfterContest"][0], 3000);
  EXPECT_EQ(j["coinsAfterContest"][3], 3000 + 200 + 200 + 200 - 500);
  EXPECT_EQ(j["coinsAfterContest"][9], coins);
  // Without any purchase the first one is null, and a fresh report says random.
  BalanceReport none;
  none.Add(Contest("TrendyDressUp", 1, true, 40, 30, 1000));
  EXPECT_TRUE(none.ToJson(1)["overall"]["contestsUntilFirstCoinPurchase"].is_null());
  EXPECT_EQ(none.ToJson(1)["strategy"], "random");
}

TEST(BalanceReport, UnreadableTotalsCountAsContestsButNotInTheMeans) {
  BalanceReport r;
  // Built directly because the helper can only produce numeric totals. Neither "?" nor an empty
  // text is a number, so the player mean below is 20 / 1; dividing by both contests would give 10.
  r.Add({"PakistanOutfits", 3, true, "?", "", 4000, 0});
  r.Add(Contest("PakistanOutfits", 3, false, 20, 30, 800));
  Json j = r.ToJson(1);
  const Json& m = j["modes"]["PakistanOutfits"];
  EXPECT_EQ(m["contests"], 2);
  EXPECT_DOUBLE_EQ(m["meanPlayerTotal"].get<double>(), 20);
}

TEST(BalanceReport, AnAutoplayRunWritesItsReport) {
  Debug::SetQuiet(true);
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("dd-balance-report-" + std::to_string(::getpid()));
  // Clears leftovers of an earlier process that had the same id, so the report read below comes
  // from this run.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string report = (dir / "report.json").string();
  std::ostringstream out, err;
  AppEnvironment env;
  env.out = &out;
  env.err = &err;
  int code = RunDressDuel({"--headless", "--autoplay", "--contests", "2", "--seed", "3", "--data-dir",
                           (dir / "data").string(), "--report", report, "--strategy", "best"},
                          env);
  ASSERT_EQ(code, 0) << err.str();
  std::ifstream in(report);
  // With exceptions turned off, a missing or malformed file yields a discarded value, which the
  // object check below turns into an ordinary test failure.
  Json j = Json::parse(in, nullptr, false);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["contests"], 2);
  EXPECT_EQ(j["seed"], 3);
  EXPECT_EQ(j["overall"]["winRateByLevelIndex"]["1"]["contests"], 1) << "a fresh record starts at LevelIndex 1";
  EXPECT_EQ(j["overall"]["winRateByLevelIndex"]["2"]["contests"], 1);
  EXPECT_GT(j["overall"]["meanPlayerTotal"].get<double>(), 0);
  EXPECT_GT(j["overall"]["coinsPaid"].get<int>(), 0);
  EXPECT_EQ(j["strategy"], "best");
  EXPECT_EQ(j["coinsStart"], 2000);
  ASSERT_EQ(j["coinsAfterContest"].size(), 2u);
  // The bot planned its looks with the expected margin; the first contest's opponent wears three
  // categories, so the best look is well ahead.
  EXPECT_GT(j["overall"]["meanExpectedMargin"].get<double>(), 0);
  fs::remove_all(dir);
}

}  // namespace
