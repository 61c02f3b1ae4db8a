// The simulated ad networks on their own: answers to loads by unit and mode, latency, the
// main-thread queue, the overlay's count-down and Close control, settings and flags.
#include "AdsFixture.h"
#include "platform/ui/Canvas.h"

namespace {

// One row of the table below: the unit to load, the mode to load it in and the expected answer.
// `error` is compared only when `fills` is false, so the Unknown in the filling row plays no part.
struct LoadAnswer {
  std::string unit;
  AdNetworkSettings::Mode mode;
  bool fills;
  MediationErrorCode error;
};

class MediationLoadTest : public AdsTest, public ::testing::WithParamInterface<LoadAnswer> {};

TEST_P(MediationLoadTest, AnswersAfterTheLatencyByUnitAndMode) {
  const LoadAnswer& c = GetParam();
  settings.mode = c.mode;
  Apply();
  MediationNetwork::SetSdkKey(MyAdsManager::ConfiguredMediationSdkKey());
  MediationNetwork::InitializeSdk();
  ASSERT_TRUE(RunUntil([] { return MediationNetwork::IsInitialized(); }));
  // One more frame after initialization, so that anything still queued from it is delivered before
  // the load is timed.
  Runtime::RunFrames(1);
  std::vector<std::pair<double, std::string>> answers;
  // Both listeners append to one list with the time of arrival. The single size check further down
  // therefore catches a missing answer, a repeated one, and a load that reports both success and
  // failure.
  MediationNetwork::Interstitial.OnAdLoadedEvent.Add(this, [&](const std::string& u, const MediationAdInfo&) {
    answers.emplace_back(Time::realtimeSinceStartup, u + ":loaded");
  });
  MediationNetwork::Interstitial.OnAdLoadFailedEvent.Add(this, [&](const std::string& u, const MediationErrorInfo& e) {
    answers.emplace_back(Time::realtimeSinceStartup, u + ":" + ToString(e.code));
  });
  const double asked = Time::realtimeSinceStartup;
  MediationNetwork::LoadInterstitial(c.unit);
  // The two runs bracket the expected latency of 0.5 s: nothing may have arrived two frames before
  // it, and exactly one answer must be there two frames after it. The recorded time may differ by
  // 1.5 frames, because time moves in whole frames.
  Runtime::RunFor(0.5 - 2 * kFrame);
  EXPECT_TRUE(answers.empty()) << "answered before the latency";
  Runtime::RunFor(4 * kFrame);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_NEAR(answers[0].first - asked, 0.5, 1.5 * kFrame);
  EXPECT_EQ(answers[0].second, c.unit + ":" + (c.fills ? "loaded" : ToString(c.error)));
  EXPECT_EQ(MediationNetwork::IsInterstitialReady(c.unit), c.fills);
}

using M = AdNetworkSettings::Mode;
// The first four units are refused as invalid even in Fill mode, so a bad unit outweighs the mode.
// The last two rows share one accepted unit, which leaves the mode alone to decide between a fill
// and NoFill.
INSTANTIATE_TEST_SUITE_P(
    Units, MediationLoadTest,
    ::testing::Values(LoadAnswer{"ENTER_INTERSTITIAL_AD_UNIT_ID_HERE", M::Fill, false, MediationErrorCode::InvalidAdUnitId},
                      LoadAnswer{"ENTER_REWARD_AD_UNIT_ID_HERE", M::Fill, false, MediationErrorCode::InvalidAdUnitId},
                      LoadAnswer{"ENTER_BANNER_AD_UNIT_ID_HERE", M::Fill, false, MediationErrorCode::InvalidAdUnitId},
                      LoadAnswer{"", M::Fill, false, MediationErrorCode::InvalidAdUnitId},
                      LoadAnswer{kLiveInterstitial, M::Fill, true, MediationErrorCode::Unknown},
                      LoadAnswer{kLiveInterstitial, M::NoFill, false, MediationErrorCode::NoFill}));

// A rejected key does not stop initialization from finishing: IsInitialized() still turns true,
// and only the event's flag says that it failed. Each later load is then answered with
// InvalidSdkKey.
TEST_F(AdsTest, MediationLoadsFailWithoutAValidSdkKeyAndTheKeyIsNeverLogged) {
  const std::string badKey = "short-and-secret-looking-key";
  MediationNetwork::SetSdkKey(badKey);
  // Starts as true so that the check for false also proves the event arrived.
  bool success = true;
  MediationNetwork::OnSdkInitializedEvent.Add(this, [&](const MediationSdkConfiguration& c) { success = c.isSuccessfullyInitialized; });
  MediationNetwork::InitializeSdk();
  ASSERT_TRUE(RunUntil([] { return MediationNetwork::IsInitialized(); }));
  Runtime::RunFrames(1);
  EXPECT_FALSE(success);
  std::string error;
  MediationNetwork::Rewarded.OnAdLoadFailedEvent.Add(this, [&](const std::string&, const MediationErrorInfo& e) { error = ToString(e.code); });
  MediationNetwork::LoadRewardedAd(kLiveRewarded);
  Runtime::RunFor(1);
  EXPECT_EQ(error, "InvalidSdkKey");
  // Checked last, so that the log lines of both the initialization and the failed load are
  // covered.
  EXPECT_FALSE(LogContains(badKey));
}

TEST_F(AdsTest, ErrorCodeNamesFallBackToTheNumber) {
  // The last case casts a number that has no name of its own; ToString must then give its decimal
  // digits, sign included.
  const std::pair<MediationErrorCode, std::string> cases[] = {
      {MediationErrorCode::NoFill, "NoFill"},
      {MediationErrorCode::InvalidAdUnitId, "InvalidAdUnitId"},
      {MediationErrorCode::NetworkTimeout, "NetworkTimeout"},
      {static_cast<MediationErrorCode>(-4242), "-4242"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(ToString(code), name);
}

TEST_F(AdsTest, DirectSampleUnitsFillAndMalformedUnitsFail) {
  struct Case {
    std::string unit;
    AdNetworkSettings::Mode mode;
    int error;  // -1: fills
  };
  // The first two rows load the same unit and differ only in mode, giving a fill and code 3. The
  // other three are malformed, the empty one included, and get code 1 although the mode is Fill.
  const Case cases[] = {
      {"ca-app-pub-3940256099942544/1033173712", M::Fill, -1},
      {"ca-app-pub-3940256099942544/1033173712", M::NoFill, 3},
      {"", M::Fill, 1},
      {"ENTER_INTERSTITIAL_AD_UNIT_ID_HERE", M::Fill, 1},
      {"ca-app-pub-12/x", M::Fill, 1},
  };
  for (const Case& c : cases) {
    settings.mode = c.mode;
    Apply();
    auto ad = DirectInterstitialAd::Create(c.unit);
    // -2 means no answer yet. It differs from -1 for a fill and from the error codes, so an answer
    // that comes too early shows up in the first check.
    int result = -2;
    ad->OnAdLoaded.Add(this, [&] { result = -1; });
    ad->OnAdFailedToLoad.Add(this, [&](const DirectAdError& e) { result = e.code; });
    ad->LoadAd(DirectAdRequest::Builder().Build());
    // The answer has to fall between 0.4 s and 0.6 s after the load.
    Runtime::RunFor(0.4);
    EXPECT_EQ(result, -2) << c.unit;
    Runtime::RunFor(0.2);
    EXPECT_EQ(result, c.error) << c.unit;
    EXPECT_EQ(ad->IsLoaded(), c.error == -1) << c.unit;
  }
}

TEST_F(AdsTest, FlakyModeFillsByItsRateAndAlternatesItsFailures) {
  settings.mode = M::Flaky;
  // Rates 0 and 1 take the chance out of Flaky mode: at 0 every load fails and at 1 every load
  // fills, so the results can be compared exactly.
  for (float rate : {0.0f, 1.0f}) {
    settings.fillRate = rate;
    Apply();
    std::vector<int> results;
    std::vector<std::shared_ptr<DirectInterstitialAd>> ads;
    for (int i = 0; i < 4; ++i) {
      auto ad = DirectInterstitialAd::Create("ca-app-pub-3940256099942544/1");
      ad->OnAdLoaded.Add(this, [&] { results.push_back(0); });
      ad->OnAdFailedToLoad.Add(this, [&](const DirectAdError& e) { results.push_back(e.code); });
      ad->LoadAd(DirectAdRequest::Builder().Build());
      // Holds each advert beyond its turn of the loop, because the answers come only while RunFor
      // runs below.
      ads.push_back(ad);
    }
    Runtime::RunFor(1);
    // A fill is recorded as 0, a failure as its code. With no fills the four loads must alternate
    // 3, 2, 3, 2, so callers meet both kinds of failure.
    const std::vector<int> expected = rate == 1 ? std::vector<int>{0, 0, 0, 0} : std::vector<int>{3, 2, 3, 2};
    EXPECT_EQ(results, expected);
  }
}

TEST_F(AdsTest, NotificationsArriveThroughTheQueueNotInsideTheCall) {
  auto ad = DirectInterstitialAd::Create("ca-app-pub-3940256099942544/1");
  bool failed = false;
  // Only code 10, the answer to showing an advert that was not loaded, sets the flag; another code
  // would leave it false and fail the test.
  ad->OnAdFailedToShow.Add(this, [&](const DirectAdError& e) { failed = e.code == 10; });
  ad->Show();  // not loaded
  // Still false right after Show(): the listener runs in the next Tick, not inside the call, so a
  // caller can finish its own work before it hears of the failure.
  EXPECT_FALSE(failed);
  Runtime::Tick();
  EXPECT_TRUE(failed);
}

TEST_F(AdsTest, InterstitialOverlayOffersCloseOnlyAfterItsCountDown) {
  settings.interstitialSeconds = 5;
  Apply();
  auto ad = DirectInterstitialAd::Create("ca-app-pub-3940256099942544/1");
  std::vector<std::string> events;
  ad->OnAdOpening.Add(this, [&] { events.push_back("opening"); });
  ad->OnAdClosed.Add(this, [&] { events.push_back("closed"); });
  ad->LoadAd(DirectAdRequest::Builder().Build());
  ASSERT_TRUE(RunUntil([&] { return ad->IsLoaded(); }));
  ad->Show();
  Runtime::Tick();
  EXPECT_TRUE(FullScreenUp());
  EXPECT_EQ(events, std::vector<std::string>{"opening"});
  EXPECT_FALSE(CloseVisible());
  // While the control is hidden a tap finds nothing to press, and TapClose() reports false.
  EXPECT_FALSE(TapClose());
  // Stops three frames short of the five seconds, then runs four frames more and so passes the end
  // by one. Close must appear within that window.
  Runtime::RunFor(5 - 3 * kFrame);
  EXPECT_FALSE(CloseVisible());
  Runtime::RunFor(4 * kFrame);
  EXPECT_TRUE(CloseVisible());
  EXPECT_TRUE(FullScreenUp()) << "without autoclose it waits for the tap";
  EXPECT_TRUE(TapClose());
  // The tap needs a frame to take effect: the overlay goes away and the closed event is delivered
  // during this Tick.
  Runtime::Tick();
  EXPECT_FALSE(FullScreenUp());
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
  // One show per load.
  bool again = false;
  // Code 11 marks an advert already shown, as opposed to code 10 for one never loaded. The first
  // show used up the load, so another needs a new LoadAd().
  ad->OnAdFailedToShow.Add(this, [&](const DirectAdError& e) { again = e.code == 11; });
  ad->Show();
  Runtime::Tick();
  EXPECT_TRUE(again);
}

TEST_F(AdsTest, RewardedOverlayGrantsOnlyWhenWatchedToTheEnd) {
  struct Case {
    bool autoclose;
    double tapAfter;  // < 0: no tap
    std::vector<std::string> expected;
  };
  // With a ten-second advert, a tap after 3 s closes it without a reward. Left to close itself, or
  // tapped at 10.2 s, it has been watched to the end, and the reward must come before the closing.
  const Case cases[] = {
      {false, 3, {"closed"}},
      {true, -1, {"earned", "closed"}},
      {false, 10.2, {"earned", "closed"}},
  };
  for (const Case& c : cases) {
    settings.autoclose = c.autoclose;
    settings.rewardedSeconds = 10;
    Apply();
    auto ad = DirectRewardedAd::Create("ca-app-pub-3940256099942544/2");
    std::vector<std::string> events;
    ad->OnUserEarnedReward.Add(this, [&](const DirectReward&) { events.push_back("earned"); });
    ad->OnAdClosed.Add(this, [&] { events.push_back("closed"); });
    ad->LoadAd(DirectAdRequest::Builder().Build());
    ASSERT_TRUE(RunUntil([&] { return ad->IsLoaded(); }));
    ad->Show();
    Runtime::Tick();
    EXPECT_TRUE(CloseVisible()) << "a rewarded advert may be closed early";
    if (c.tapAfter >= 0) {
      Runtime::RunFor(c.tapAfter);
      EXPECT_TRUE(TapClose());
    }
    // Long enough for the ten-second advert to run out and close itself in the case without a tap.
    // After a tap it only gives the queued events time to arrive.
    Runtime::RunFor(11);
    EXPECT_FALSE(FullScreenUp());
    EXPECT_EQ(events, c.expected) << "autoclose " << c.autoclose << " tap " << c.tapAfter;
  }
}

TEST_F(AdsTest, HeadlessRunsCloseAdvertsThemselvesUnlessTold) {
  // A fresh record leaves the choice to AutoClose(), which answers true in a headless run. An
  // explicit false overrides that, which is how the tests above keep an overlay open until they
  // tap.
  AdNetworkSettings s;
  EXPECT_TRUE(s.AutoClose()) << "the test runtime is headless";
  s.autoclose = false;
  EXPECT_FALSE(s.AutoClose());
}

TEST_F(AdsTest, DeviceJsonSetsTheNetworksAndBadValuesAreSkipped) {
  WriteDeviceJson(R"({"ads": {"mode": "flaky", "latency": 1.5, "fillRate": 0.25, "autoclose": false,
                              "showFailure": true, "rewardedSeconds": 4, "interstitialSeconds": "five"}})");
  // Drops the settings read so far, so that Current() takes the file just written.
  AdNetworkSettings::ResetForTesting();
  const AdNetworkSettings& s = AdNetworkSettings::Current();
  EXPECT_EQ(s.mode, M::Flaky);
  // The file has only the common "latency" key, and it sets the latency of both networks.
  EXPECT_FLOAT_EQ(s.mediationLatency, 1.5f);
  EXPECT_FLOAT_EQ(s.directLatency, 1.5f);
  EXPECT_FLOAT_EQ(s.fillRate, 0.25f);
  EXPECT_FALSE(s.AutoClose());
  EXPECT_TRUE(s.showFailure);
  EXPECT_FLOAT_EQ(s.rewardedSeconds, 4);
  // The 5 is the built-in number of seconds, not a reading of the word "five". The bad key is
  // skipped alone, and the good ones beside it still count.
  EXPECT_FLOAT_EQ(s.interstitialSeconds, 5) << "a bad value keeps the built-in one";
  EXPECT_TRUE(LogContains("\"ads.interstitialSeconds\""));
}

TEST_F(AdsTest, EachAdsKeyOfTheWrongTypeOrRangeIsNamedWithWhatIsWrongAndKeepsItsBuiltInValue) {
  struct Case {
    const char* json;
    const char* logged;
  };
  // Covers wrong types, an unknown word, null, and numbers outside the limits on either side, such
  // as -1 and 4000 for a range of 0 to 3600. Each message names the full key and what it accepts.
  const Case cases[] = {
      {R"({"mode": 3})", "\"ads.mode\" is not \"fill\", \"nofill\" or \"flaky\""},
      {R"({"mode": "sometimes"})", "\"ads.mode\" is not \"fill\", \"nofill\" or \"flaky\""},
      {R"({"latency": -1})", "\"ads.latency\" is not a number of seconds from 0 to 3600"},
      {R"({"mediationLatency": 4000})", "\"ads.mediationLatency\" is not a number of seconds from 0 to 3600"},
      {R"({"directLatency": "slow"})", "\"ads.directLatency\" is not a number of seconds from 0 to 3600"},
      {R"({"fillRate": 1.5})", "\"ads.fillRate\" is not a number from 0 to 1"},
      {R"({"autoclose": "yes"})", "\"ads.autoclose\" is not true or false"},
      {R"({"showFailure": 1})", "\"ads.showFailure\" is not true or false"},
      {R"({"appOpenSeconds": null})", "\"ads.appOpenSeconds\" is not a number of seconds from 0 to 3600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    AdNetworkSettings s;
    AdNetworkSettings::ReadDeviceSettings(std::string(R"({"ads": )") + c.json + "}", s);
    EXPECT_TRUE(LogContains(std::string("device.json key ") + c.logged + "; keeping the built-in value"));
    // Compared with a fresh record instead of written-out numbers, so that changing a built-in
    // value does not break this test.
    const AdNetworkSettings defaults;
    EXPECT_EQ(s.mode, defaults.mode);
    EXPECT_FLOAT_EQ(s.mediationLatency, defaults.mediationLatency);
    EXPECT_FLOAT_EQ(s.directLatency, defaults.directLatency);
    EXPECT_FLOAT_EQ(s.fillRate, defaults.fillRate);
    EXPECT_EQ(s.autoclose, defaults.autoclose);
    EXPECT_EQ(s.showFailure, defaults.showFailure);
    EXPECT_FLOAT_EQ(s.appOpenSeconds, defaults.appOpenSeconds);
  }
  // When "ads" itself is not an object, there are no keys to go through, and one message speaks
  // for the whole block.
  AdNetworkSettings s;
  AdNetworkSettings::ReadDeviceSettings(R"({"ads": [1]})", s);
  EXPECT_TRUE(LogContains("device.json key \"ads\" is not an object; the ad networks keep their built-in settings"));
}

TEST_F(AdsTest, CommandLineFlagsWinOverDeviceJson) {
  WriteDeviceJson(R"({"ads": {"mode": "fill", "autoclose": false}})");
  AdNetworkSettings::ResetForTesting();
  struct Case {
    std::vector<std::string> args;
    AdNetworkSettings::FlagResult result;
    size_t next;
  };
  using R = AdNetworkSettings::FlagResult;
  // `next` is where the index must stand afterwards: on the last argument used. "--ads nofill"
  // moves it from 0 to 1, while a flag without a value, a bad one or a foreign one leaves it at 0.
  // The caller can then step on by one in every case.
  const Case cases[] = {
      {{"--ads", "nofill"}, R::Used, 1},
      {{"--ads-autoclose"}, R::Used, 0},
      {{"--ads"}, R::Bad, 0},
      {{"--ads", "sometimes"}, R::Bad, 0},
      {{"--seed", "3"}, R::NotMine, 0},
  };
  for (const Case& c : cases) {
    size_t i = 0;
    std::string error;
    EXPECT_EQ(AdNetworkSettings::ParseFlag(c.args, i, &error), c.result) << c.args[0];
    EXPECT_EQ(i, c.next) << c.args[0];
    // An error text is given for a bad flag only; a flag that belongs to someone else is not an
    // error.
    EXPECT_EQ(error.empty(), c.result != R::Bad) << c.args[0];
  }
  // The flags used in the loop add up: nofill from the first case and autoclose from the second
  // both beat the file's "fill" and false. The bad "--ads sometimes" that came later has not
  // disturbed the mode.
  const AdNetworkSettings& s = AdNetworkSettings::Current();
  EXPECT_EQ(s.mode, M::NoFill);
  EXPECT_TRUE(s.AutoClose());
  EXPECT_NE(AdNetworkSettings::HelpText().find("--ads fill|nofill|flaky"), std::string::npos);
}

TEST_F(AdsTest, OverlayDrawsAboveTheGameInThePersistentScene) {
  AdOverlay& overlay = Overlay();
  GameObject* root = overlay.gameObject();
  EXPECT_EQ(root->name, "AdOverlay");
  EXPECT_EQ(root->scene(), &SceneManager::PersistentScene());
  ASSERT_NE(root->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 100);
  SceneManager::Register("Elsewhere", [] {});
  SceneManager::LoadSceneNow("Elsewhere");
  // Compares addresses, because an overlay built anew after the scene change would pass a check by
  // name.
  EXPECT_EQ(&Overlay(), &overlay) << "survives scene loads";
}

TEST_F(AdsTest, MediationBannerAppearsOnceLoadedAndShown) {
  MediationNetwork::SetSdkKey(MyAdsManager::ConfiguredMediationSdkKey());
  MediationNetwork::InitializeSdk();
  ASSERT_TRUE(RunUntil([] { return MediationNetwork::IsInitialized(); }));
  MediationNetwork::CreateBanner(kLiveBanner, MediationBannerPosition::TopCenter);
  // Shown before its load has finished: the wish is remembered, and the banner appears by itself
  // once loaded, without a second ShowBanner().
  MediationNetwork::ShowBanner(kLiveBanner);
  EXPECT_FALSE(MediationNetwork::IsBannerVisible(kLiveBanner)) << "not loaded yet";
  Runtime::RunFor(0.6);
  EXPECT_TRUE(MediationNetwork::IsBannerVisible(kLiveBanner));
  // Looks up the real object under the overlay as well, so that the visible flag and what is on
  // the screen cannot drift apart.
  EXPECT_TRUE(SceneManager::PersistentScene().Find("AdOverlay/Banners/MediationBanner")->activeInHierarchy());
  MediationNetwork::HideBanner(kLiveBanner);
  EXPECT_FALSE(MediationNetwork::IsBannerVisible(kLiveBanner));
}

}  // namespace
