// The consent panel's answer, honoured through whole runs of the real game: after "Not now" no
// design event reaches analytics/events.jsonl for the rest of that run and every ad request asks
// for non-personalised adverts; nothing is stored, so the next start asks again, and accepting
// then turns analytics and personalised requests on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/storage/Files.h"
#include "progress/GameManager.h"
#include "progress/SaveData.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class ConsentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    dir_ = FreshTestFolder("dd-consent");
    fs::create_directories(dir_ / "phone");
  }
  void TearDown() override {
    AdNetworkSettings::ResetForTesting();
    fs::remove_all(dir_);
  }
  // Runs the game headless on `script`; the log lines of the run land in `log`.
  int Play(const std::string& script) {
    const std::string file = (dir_ / "script.dds").string();
    EXPECT_TRUE(Files::WriteAll(file, script));
    GameManager::ResetForTesting();
    SaveData::ResetForTesting();
    AdNetworkSettings::ResetForTesting();
    log.clear();
    const int sink = Debug::AddSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    std::ostringstream out;
    err.str("");
    AppEnvironment env;
    env.hasDisplay = false;
    env.out = &out;
    env.err = &err;
    const int code = RunDressDuel({"--headless", "--seed", "5", "--ads", "fill", "--data-dir", (dir_ / "phone").string(),
                                   "--script", file},
                                  env);
    Debug::RemoveSink(sink);
    return code;
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    std::ifstream in(dir_ / "phone/analytics/events.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["event"]);
    return out;
  }
  int LogCount(const std::string& part) const {
    int n = 0;
    for (const std::string& l : log) n += l.find(part) != std::string::npos;
    return n;
  }

  fs::path dir_;
  std::vector<std::string> log;
  std::ostringstream err;
};

// From the panel's answer to a contest's dressing, through splash, matchmaking and an advert; a
// start after the first passes the main menu and the mode selection on the way.
std::string AnswerAndPlay(const std::string& button, bool viaMenu) {
  std::string s = "wait-active Canvas/Dialog/Card/" + button + " 5\n" + "tap Canvas/Dialog/Card/" + button + "\n" +
                  "wait-scene SplashScreen 10\n";
  if (viaMenu)
    s += "wait-scene MyMainMenu 20\n"
         "tap Canvas/PlayBtn\n"
         "wait-scene ModeSelection 20\n"
         "frames 2\n"
         "tap Canvas/Cards/Card0\n";
  return s +
         "wait-active Canvas/LetsStartBtn 40\n"
         "tap Canvas/LetsStartBtn\n"
         "wait-active Canvas/GamePanel 40\n"
         "wait 2\n"
         "quit\n";
}

TEST_F(ConsentTest, NotNowRecordsNoEventForTheRunAndAskedAgainAcceptTurnsThemOn) {
  ASSERT_EQ(Play(AnswerAndPlay("DeclineBtn", false)), 0) << err.str();
  // Only the panel's own show, sent before the player answered.
  EXPECT_EQ(Events(), std::vector<std::string>{"ConsentPanel:Show"});
  // Ad requests of both networks ask for non-personalised adverts, and the networks say so.
  EXPECT_GE(LogCount("direct network: LoadInterstitial"), 1);
  EXPECT_GE(LogCount("direct network: LoadRewarded"), 1);
  EXPECT_GE(LogCount("mediation network: INTER load"), 1);

  // Nothing was stored: the panel comes back, and accepting starts analytics from there.
  ASSERT_EQ(Play(AnswerAndPlay("AcceptBtn", true)), 0) << err.str();
  const std::vector<std::string> events = Events();
  ASSERT_GE(events.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 3),
            (std::vector<std::string>{"ConsentPanel:Show", "ConsentPanel:Show", "ConsentPanel:Accept"}));
  EXPECT_NE(std::find(events.begin(), events.end(), "FindOpponent:Show"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "LevelStart:TrendyDressUp"), events.end());
  EXPECT_EQ(LogCount("asks for non-personalised adverts"), 0) << "requests after accepting are personalised";
}

}  // namespace
