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

ContestResult Contest(const char* mode, int level, bool won, int player, int opponent, int paid, int spent = 0) {
  return {mode, level, won, std::to_string(player), std::to_string(opponent), paid, spent};
}

TEST(BalanceReport, BandsAreOneToFourAndFiveOrMore) {
  EXPECT_EQ(BalanceReport::BandOf(1), 0);
  EXPECT_EQ(BalanceReport::BandOf(4), 3);
  EXPECT_EQ(BalanceReport::BandOf(5), 4);
  EXPECT_EQ(BalanceReport::BandOf(37), 4);
}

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
  r.Add(Contest("SummerFashion", 1, true, 30, 20, 3000, 500));
  r.Add(Contest("SummerFashion", 6, false, 40, 60, 600));
  r.Add(Contest("SummerFashion", 7, false, 50, 70, 600));
  r.Add(Contest("TrendyDressUp", 2, true, 35, 35, 1000));
  Json j = r.ToJson(1);
  EXPECT_EQ(j["contests"], 4);
  const Json& summer = j["modes"]["SummerFashion"];
  EXPECT_EQ(summer["contests"], 3);
  EXPECT_EQ(summer["wins"], 1);
  EXPECT_DOUBLE_EQ(summer["winRate"].get<double>(), 0.3333);
  EXPECT_DOUBLE_EQ(summer["meanPlayerTotal"].get<double>(), 40);
  EXPECT_DOUBLE_EQ(summer["meanOpponentTotal"].get<double>(), 50);
  EXPECT_DOUBLE_EQ(summer["meanMargin"].get<double>(), -10);
  EXPECT_EQ(summer["coinsPaid"], 4200);
  EXPECT_DOUBLE_EQ(summer["meanCoinsPaid"].get<double>(), 1400);
  EXPECT_EQ(summer["coinsSpentOnItems"], 500);
  EXPECT_EQ(summer["winRateByLevelIndex"]["1"]["wins"], 1);
  EXPECT_EQ(summer["winRateByLevelIndex"]["5+"]["contests"], 2);
  EXPECT_DOUBLE_EQ(summer["winRateByLevelIndex"]["5+"]["winRate"].get<double>(), 0);
  EXPECT_EQ(j["modes"]["PakistanOutfits"]["contests"], 0);
  EXPECT_EQ(j["overall"]["contests"], 4);
  EXPECT_DOUBLE_EQ(j["overall"]["winRate"].get<double>(), 0.5);
  EXPECT_EQ(j["overall"]["winRateByLevelIndex"]["2"]["wins"], 1);
  ASSERT_EQ(j["overall"]["winRateByContestNumber"].size(), 1u);
  EXPECT_EQ(j["overall"]["winRateByContestNumber"][0]["from"], 1);
  EXPECT_EQ(j["overall"]["winRateByContestNumber"][0]["to"], 4);
}

TEST(BalanceReport, TheOddsByContestNumberComeInBlocksInPlayingOrder) {
  BalanceReport r;
  for (int i = 0; i < 250; ++i) r.Add(Contest("SummerFashion", i + 1, i >= 100, 40, 50, 600));
  Json blocks = r.ToJson(1)["overall"]["winRateByContestNumber"];
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_DOUBLE_EQ(blocks[0]["winRate"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(blocks[1]["winRate"].get<double>(), 1);
  EXPECT_EQ(blocks[2]["from"], 201);
  EXPECT_EQ(blocks[2]["to"], 250);
  EXPECT_EQ(blocks[2]["contests"], 50);
}

TEST(BalanceReport, UnreadableTotalsCountAsContestsButNotInTheMeans) {
  BalanceReport r;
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
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string report = (dir / "report.json").string();
  std::ostringstream out, err;
  AppEnvironment env;
  env.out = &out;
  env.err = &err;
  int code = RunDressDuel({"--headless", "--autoplay", "--contests", "2", "--seed", "3", "--data-dir",
                           (dir / "data").string(), "--report", report},
                          env);
  ASSERT_EQ(code, 0) << err.str();
  std::ifstream in(report);
  Json j = Json::parse(in, nullptr, false);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["contests"], 2);
  EXPECT_EQ(j["seed"], 3);
  EXPECT_EQ(j["overall"]["winRateByLevelIndex"]["1"]["contests"], 1) << "a fresh record starts at LevelIndex 1";
  EXPECT_EQ(j["overall"]["winRateByLevelIndex"]["2"]["contests"], 1);
  EXPECT_GT(j["overall"]["meanPlayerTotal"].get<double>(), 0);
  EXPECT_GT(j["overall"]["coinsPaid"].get<int>(), 0);
  fs::remove_all(dir);
}

}  // namespace
