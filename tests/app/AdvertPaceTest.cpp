// How often a player sees full-screen adverts, through whole runs of the real game: the bot plays
// ten contests with every advert filled, and the log line of each advert shown is timed on the
// run's real clock. With the networks' default cap the interstitials keep their distance; with
// the cap off the game gets every advert it asks for, as before the cap existed.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/storage/Files.h"
#include "progress/GameManager.h"
#include "progress/SaveData.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kContests = 10;

struct Shown {
  std::string line;
  double at;
};

class AdvertPaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    dir_ = FreshTestFolder("dd-advert-pace");
  }
  void TearDown() override {
    AdNetworkSettings::ResetForTesting();
    fs::remove_all(dir_);
  }
  // The bot's contests with `deviceJson`; the adverts shown, in order.
  std::vector<Shown> Play(const std::string& deviceJson) {
    fs::remove_all(dir_ / "phone");  // a fresh installation each time
    fs::create_directories(dir_ / "phone");
    EXPECT_TRUE(Files::WriteAll((dir_ / "phone/device.json").string(), deviceJson));
    GameManager::ResetForTesting();
    SaveData::ResetForTesting();
    AdNetworkSettings::ResetForTesting();
    std::vector<Shown> shown;
    const int sink = Debug::AddSink([&](LogLevel, std::string_view line) {
      if (line.rfind("advert shown: ", 0) == 0) shown.push_back({std::string(line), Time::realtimeSinceStartup});
    });
    std::ostringstream out, err;
    AppEnvironment env;
    env.hasDisplay = false;
    env.out = &out;
    env.err = &err;
    const int code = RunDressDuel({"--headless", "--seed", "1", "--autoplay", "--contests", std::to_string(kContests),
                                   "--ads", "fill", "--data-dir", (dir_ / "phone").string()},
                                  env);
    Debug::RemoveSink(sink);
    EXPECT_EQ(code, 0) << err.str();
    return shown;
  }

  fs::path dir_;
};

TEST_F(AdvertPaceTest, TheDefaultCapKeepsInterstitialsApartAndTheCapOffShowsEveryOneAsked) {
  const std::vector<Shown> capped = Play(R"({"ads": {"interstitialSeconds": 5}})");
  ASSERT_GE(capped.size(), 3u) << "the cap let too few through in about ten minutes";
  for (size_t i = 1; i < capped.size(); ++i)
    EXPECT_GE(capped[i].at - capped[i - 1].at, 150 + 5 - 0.05)
        << capped[i].line << " came " << capped[i].at - capped[i - 1].at << " s after the one before";
  for (const Shown& s : capped) EXPECT_EQ(s.line, "advert shown: interstitial (direct network)");

  // Off: every contest's requests (after Let's go, after Submit, on leaving the result) are
  // served, except one that comes before the very first advert has loaded.
  const std::vector<Shown> uncapped = Play(R"({"ads": {"interstitialSeconds": 5, "interstitialMinGapSeconds": 0}})");
  EXPECT_GE(uncapped.size(), 3u * kContests - 1);
  EXPECT_LE(uncapped.size(), 3u * kContests);
  EXPECT_GT(uncapped.size(), 5 * capped.size());
}

}  // namespace
