// Shared set-up of the fault tests: the game's real scenes in-process on the virtual clock,
// started as the program starts them and driven by script text in chunks, so that a fault can be
// switched on and off between them. Leans on the layouts, ScriptRunner and Files::SetWriteFault.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/automation/ScriptRunner.h"
#include "platform/backend/Backends.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/web/Web.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"
#include "promo/GamesInfo.h"
#include "promo/PromoSettings.h"

namespace faults {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The first start of an installation up to the dress-up screen of the first mode.
inline constexpr const char* kFirstStartToDressing = R"(
wait-active Canvas/Dialog 5
tap Canvas/Dialog/Card/AcceptBtn
wait-scene LevelSelection 15
wait-active Canvas/LetsStartBtn 15
tap Canvas/LetsStartBtn
wait-scene TrendyDressUp 20
wait-active Canvas/GamePanel 20
)";

// The price of Trendy Dress Up's dress 5, its first coin item.
inline constexpr int kDressPrice = 950;

// In Trendy Dress Up: buys dress 5 for kDressPrice coins (it is worn at once), adds free hair and
// shoes, submits, waits for the result, saves the picture, shares it and goes home.
inline constexpr const char* kBuyPlayKeepAndGoHome = R"(
tap Canvas/AllScroller/CategoryScroller/Content/CategoryDress
frames 10
tap Canvas/AllScroller/ItemsScroller/DressScroller/Content/Item5
frames 10
get TrendyDressUp.DressList.5
tap Canvas/AllScroller/BackBtn
frames 10
tap Canvas/AllScroller/CategoryScroller/Content/CategoryHair
frames 10
tap Canvas/AllScroller/ItemsScroller/HairScroller/Content/Item3
frames 10
tap Canvas/AllScroller/BackBtn
frames 10
tap Canvas/AllScroller/CategoryScroller/Content/CategoryShoes
frames 10
tap Canvas/AllScroller/ItemsScroller/ShoesScroller/Content/Item3
frames 10
tap Canvas/AllScroller/BackBtn
frames 10
tap Canvas/GamePanel/AllButtons/SubmitButton
wait-active Canvas/GamePanel/LevelCompletePanel/Card/BlueSlot/HomeButton 60
get DressUpMode.uIElements.Winner
tap Canvas/GamePanel/LevelCompletePanel/Card/BlueSlot/SaveButton
frames 5
tap Canvas/GamePanel/LevelCompletePanel/Card/BlueSlot/ShareButton
frames 5
wait 31
tap Canvas/GamePanel/LevelCompletePanel/Card/BlueSlot/HomeButton
wait-scene MyMainMenu 20
)";

// From the main menu to the mode selection, whose first visit saves the record.
inline constexpr const char* kMenuToModeSelection = R"(
tap Canvas/PlayBtn
wait-scene ModeSelection 10
frames 10
)";

// "TYPE.FIELD = value" printed by `get`: the value, or "" if it was not printed.
inline std::string Printed(const ScriptResult& r, const std::string& field) {
  for (const auto& line : r.printed)
    if (line.rfind(field + " = ", 0) == 0) return line.substr(field.size() + 3);
  return {};
}

class GameFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    sink_ = Debug::AddSink([this](LogLevel level, std::string_view line) {
      std::lock_guard<std::mutex> lock(logMutex_);
      log_.push_back(std::string(level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warn: " : "") +
                     std::string(line));
    });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = fs::temp_directory_path() / ("dd-faults-" + std::to_string(::getpid())) / name;
    fs::remove_all(root_);
    fs::create_directories(root_);
  }

  void TearDown() override {
    Files::SetWriteFault(nullptr);
    Runtime::Shutdown();
    AnalyticsSdk::Flush();
    AdSimulator::Reset();
    AdNetworkSettings::ResetForTesting();
    PromoSettings::ResetForTesting();
    GamesInfo::ResetForTesting();
    Web::ResetTimeoutsForTesting();
    Web::SetLockstep(false);
    Debug::RemoveSink(sink_);
    std::error_code ec;
    fs::remove_all(root_, ec);
    fs::remove(root_.parent_path(), ec);  // the process's folder, once its last test is gone
  }

  // Starts the game on `root` (default: this test's folder) as the program does headless: the
  // stores follow the root, adverts fill and close themselves, no promo download succeeds unless
  // a test sets the base, and the first scene is loaded.
  void StartGame(const std::string& root = {}, AdNetworkSettings ads = QuickAds()) {
    Storage::SetRoot(root.empty() ? PhoneRoot() : root);
    PlayerPrefs::Reload();
    Kite_SaveLoad::ForgetFilePath();
    GameManager::ResetForTesting();
    SaveData::ResetForTesting();
    AnalyticsSdk::ResetForTesting();
    AdSimulator::Reset();
    AdNetworkSettings::SetCurrent(ads);
    GamesInfo::ResetForTesting();
    if (promoBase_.empty()) PromoSettings::SetBaseAddress("file:///nonexistent-dress-duel-promo/");
    else PromoSettings::SetBaseAddress(promoBase_);
    Runtime::Init({.headless = true, .fps = 60, .seed = 20261223});
    Runtime::SetBackend(CreateHeadlessBackend());
    Web::SetLockstep(lockstep_, lockstepAllowance_);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Consent"));
  }

  static AdNetworkSettings QuickAds() {
    AdNetworkSettings a;
    a.mode = AdNetworkSettings::Mode::Fill;
    a.mediationLatency = a.directLatency = 0.2f;
    a.autoclose = true;
    a.interstitialSeconds = a.rewardedSeconds = a.appOpenSeconds = 1;
    return a;
  }

  // Runs script text on the running game; a failure fails the test with the script's report.
  ScriptResult Play(const std::string& text) {
    ScriptRunner::Options o;
    o.defaultTimeout = 30;
    ScriptResult r = ScriptRunner(o).RunText(text);
    EXPECT_TRUE(r.ok()) << r.Report();
    return r;
  }

  // The storage root that StartGame uses by default.
  std::string PhoneRoot() const { return (root_ / "phone").string(); }

  // Removes the default storage root for a fresh start. The analytics writer may still be
  // appending the last run's events in it: a file made while the folder is being removed would
  // make the removal throw, so the writer finishes first.
  void ClearPhone() const {
    AnalyticsSdk::Flush();
    fs::remove_all(PhoneRoot());
  }

  // Every write below the default storage root fails from now on (a full or broken disk). The
  // fault is set through Files, under its lock, since the analytics writer thread writes too.
  void FailEveryWrite() const {
    const std::string root = PhoneRoot();
    Files::SetWriteFault([root](const std::string& path) { return path.rfind(root, 0) == 0; });
  }
  static void WritesWork() { Files::SetWriteFault(nullptr); }

  // The save file as text, "" when there is none.
  static std::string SaveText() { return Files::ReadAll(Kite_SaveLoad::FilePath()).value_or(""); }

  // The save file holds exactly the record in memory, in the serialiser's form, with its digest.
  static void ExpectSaveFileHoldsTheRecordInMemory() {
    const SaveData& r = SaveData::Instance();
    EXPECT_EQ(SaveText(), JsonText(ToJson(r)));
    EXPECT_EQ(r.hashOfSaveData, Kite_SaveLoad::HashGenerator(JsonText(ToDigestJson(r))));
  }

  bool Logged(const std::string& part) {
    std::lock_guard<std::mutex> lock(logMutex_);
    for (const auto& l : log_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::string Log() {
    std::lock_guard<std::mutex> lock(logMutex_);
    std::string out;
    for (const auto& l : log_) out += l + "\n";
    return out;
  }

  static std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
    return out;
  }

  fs::path root_;
  std::string promoBase_;
  bool lockstep_ = true;
  std::chrono::milliseconds lockstepAllowance_ = Web::kLockstepAllowance;

 private:
  int sink_ = 0;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace faults
