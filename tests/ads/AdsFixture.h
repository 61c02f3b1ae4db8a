// Shared set-up of the advertising tests: a fresh runtime ticked by hand on the virtual clock,
// both simulated networks reset with known settings, an empty storage root, and a record of the
// log. Helpers reach the overlay's Close control the way the driver's `tap` does.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ads/MyAdsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/DirectAds.h"
#include "platform/sdk/DirectFullScreenAd.h"
#include "platform/sdk/MediationNetwork.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"

inline constexpr double kFrame = 1.0 / 60;
inline constexpr const char* kLiveInterstitial = "inter-live-unit";
inline constexpr const char* kLiveRewarded = "rewarded-live-unit";
inline constexpr const char* kLiveBanner = "banner-live-unit";

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    sink_ = Debug::AddSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    root_ = std::filesystem::temp_directory_path() / ("dd-ads-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    Storage::SetRoot(root_.string());
    Runtime::Init({});
    AdSimulator::Reset();
    AdNetworkSettings::ResetForTesting();
    MyAdsManager::ResetConfiguredKeyForTesting();
    settings.mediationLatency = settings.directLatency = 0.5f;
    settings.autoclose = false;
    settings.interstitialMinGapSeconds = 0;  // the façade's own rules; the cap has its own tests
    Apply();
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1);
  }
  void TearDown() override {
    Runtime::Shutdown();
    Debug::RemoveSink(sink_);
    std::filesystem::remove_all(root_);
  }

  void Apply() { AdNetworkSettings::SetCurrent(settings); }
  void WriteDeviceJson(const std::string& text) {
    ASSERT_TRUE(Files::WriteAll(Storage::DeviceSettingsPath(), text));
  }

  // The façade as the first scene creates it; `configure` runs before its first frame.
  MyAdsManager* MakeManager(const std::function<void(MyAdsManager&)>& configure = {}) {
    MyAdsManager* m = CreateAdsManagerObject(nullptr);
    if (configure) configure(*m);
    return m;
  }
  // Live units of the mediation network that accept loads, and direct units as given.
  static void LiveUnits(MyAdsManager& m, const std::string& direct = "ca-app-pub-3940256099942544/1") {
    m.adsType = AdsType::LiveAds;
    m.InterstitialAdUnitId = kLiveInterstitial;
    m.RewardedAdUnitId = kLiveRewarded;
    m.BannerAdUnitId = kLiveBanner;
    m.DirectInterstitialID = m.DirectRVId = m.DirectBannerId = direct;
  }

  bool RunUntil(const std::function<bool()>& pred, double timeout = 10) { return Runtime::RunUntil(pred, timeout); }
  // Both networks have initialised and the façade has run both continuations.
  void StartUp(MyAdsManager* m) {
    ASSERT_TRUE(RunUntil([m] { return m->isDirectInitialized && MediationNetwork::IsInitialized(); }));
    Runtime::RunFrames(2);
  }

  static bool Silenced() { return AudioListener::pause() && AudioListener::volume() == 0; }
  static bool Restored() { return !AudioListener::pause() && AudioListener::volume() == 1; }
  static AdOverlay& Overlay() { return AdSimulator::Overlay(); }
  static bool FullScreenUp() { return Overlay().IsFullScreenUp(); }

  // A tap on the overlay's Close control, as the driver's `tap AdOverlay/Close` does.
  static bool TapClose() {
    GameObject* close = SceneManager::PersistentScene().Find("AdOverlay/Close");
    Button* b = close ? close->GetComponent<Button>() : nullptr;
    return b && b->Click();
  }
  static bool CloseVisible() {
    GameObject* close = SceneManager::PersistentScene().Find("AdOverlay/Close");
    return close && close->activeInHierarchy();
  }

  int CountLog(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
  bool LogContains(const std::string& part) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // Game times of the calls `op` the mediation network received for `unit`.
  static std::vector<double> MediationCallTimes(const std::string& op, const std::string& unit) {
    std::vector<double> out;
    for (const auto& c : MediationNetwork::Calls())
      if (c.op == op && c.adUnitId == unit) out.push_back(c.gameTime);
    return out;
  }

  AdNetworkSettings settings;
  std::vector<std::string> log;

 private:
  int sink_ = 0;
  std::filesystem::path root_;
};

// A screen that holds the reward listener while it is enabled, as the game's screens do.
class RewardScreen : public Component {
 public:
  std::vector<double> rewardTimes;
  std::string TypeName() const override { return "RewardScreen"; }

 protected:
  void OnEnable() override {
    MyAdsManager::Instance()->onRewardedVideoAdCompletedEvent.Add(this, 1, [this] { rewardTimes.push_back(Time::time); });
  }
  void OnDisable() override {
    if (MyAdsManager* m = MyAdsManager::instance) m->onRewardedVideoAdCompletedEvent.Remove(this, 1);
  }
};
