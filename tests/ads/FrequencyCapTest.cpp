// The networks' frequency cap (interstitialMinGapSeconds): no interstitial or app-open advert
// within the gap after one closed, answered as "not ready"; rewarded adverts never capped; the
// log line of every full-screen advert shown; no interstitial under the player's finger.
#include "AdsFixture.h"

#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace {

constexpr float kGap = 30;

// Which network serves the interstitial: the direct one (test units), or the mediation one alone
// (live units, with a direct unit the direct network refuses).
struct CapCase {
  const char* name;
  bool mediation;
  const char* logLine;
};

class CapTest : public AdsTest, public ::testing::WithParamInterface<CapCase> {
 protected:
  MyAdsManager* StartWithGap(float gap) {
    settings.interstitialMinGapSeconds = gap;
    Apply();
    MyAdsManager* m = MakeManager([](MyAdsManager& a) {
      if (GetParam().mediation) LiveUnits(a, "not-a-unit");
    });
    StartUp(m);
    return m;
  }
  // Shows the interstitial that is ready and closes it when its count-down ends.
  void ShowAndClose(MyAdsManager* m) {
    ASSERT_TRUE(RunUntil([m] { return m->IsInterstitialAvailable(); }));
    m->ShowInterstitialAds();
    Runtime::Tick();
    ASSERT_TRUE(FullScreenUp());
    Runtime::RunFor(settings.interstitialSeconds + 0.2);
    ASSERT_TRUE(TapClose());
    closedAt = Time::realtimeSinceStartup;
    Runtime::Tick();
  }
  double closedAt = 0;
};

TEST_P(CapTest, NoInterstitialWithinTheGapAfterOneClosedThenOneAgain) {
  MyAdsManager* m = StartWithGap(kGap);
  ShowAndClose(m);
  EXPECT_EQ(CountLog(GetParam().logLine), 1);

  Runtime::RunFor(5);
  EXPECT_FALSE(m->IsInterstitialAvailable()) << "answered as a network with nothing to show";
  m->ShowInterstitialAds();
  Runtime::Tick();
  EXPECT_FALSE(FullScreenUp());
  EXPECT_TRUE(Restored()) << "a refused show leaves the game's sound on";

  ASSERT_TRUE(RunUntil([m] { return m->IsInterstitialAvailable(); }, kGap + 5));
  EXPECT_GE(Time::realtimeSinceStartup - closedAt, kGap - 1e-6);
  ShowAndClose(m);
  EXPECT_EQ(CountLog(GetParam().logLine), 2);
}

TEST_P(CapTest, GapZeroServesTheNextInterstitialAsSoonAsItLoads) {
  MyAdsManager* m = StartWithGap(0);
  ShowAndClose(m);
  ASSERT_TRUE(RunUntil([m] { return m->IsInterstitialAvailable(); }, 3));
  ShowAndClose(m);
  EXPECT_EQ(CountLog(GetParam().logLine), 2);
}

TEST_P(CapTest, RewardedVideosAreNeverCappedAndDoNotStartTheGap) {
  MyAdsManager* m = StartWithGap(kGap);
  ShowAndClose(m);
  ASSERT_TRUE(RunUntil([m] { return m->IsRewardedAvailable(); }, 3)) << "not refused for the cap";
  m->ShowRewardedVideos();
  Runtime::Tick();
  ASSERT_TRUE(FullScreenUp());
  EXPECT_EQ(Overlay().fullScreenKind(), FullScreenAdvert::Kind::Rewarded);
  EXPECT_TRUE(LogContains("advert shown: rewarded ("));
  Runtime::RunFor(settings.rewardedSeconds + 0.2);
  ASSERT_TRUE(TapClose());
  // The gap still counts from the interstitial's close.
  const double rewardedClosedAt = Time::realtimeSinceStartup;
  ASSERT_TRUE(RunUntil([m] { return m->IsInterstitialAvailable(); }, kGap + 5));
  EXPECT_LT(Time::realtimeSinceStartup - rewardedClosedAt, kGap);
}

INSTANTIATE_TEST_SUITE_P(Networks, CapTest,
                         ::testing::Values(CapCase{"Direct", false, "advert shown: interstitial (direct network)"},
                                           CapCase{"Mediation", true, "advert shown: interstitial (mediation network)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ADirectInterstitialLoadedBeforeAnAppOpenAdvertWaitsForTheGapAndIsKept) {
  settings.interstitialMinGapSeconds = kGap;
  Apply();
  MyAdsManager* m = MakeManager();
  StartUp(m);
  ASSERT_TRUE(RunUntil([m] { return m->isDirectInterstitialAvailable; }));
  m->LoadAppOpenAd();
  ASSERT_TRUE(RunUntil([m] { return m->isAppOpenAdAvailable; }));
  m->ShowAppOpenAdIfAvailable();
  Runtime::Tick();
  ASSERT_TRUE(FullScreenUp());
  EXPECT_EQ(CountLog("advert shown: app-open (direct network)"), 1);
  ASSERT_TRUE(TapClose());
  Runtime::RunFor(1);

  m->ShowInterstitialAds();
  Runtime::RunFrames(2);
  EXPECT_FALSE(FullScreenUp()) << "the network refuses within the gap";
  EXPECT_TRUE(Restored());
  EXPECT_TRUE(m->interstitialAd->IsLoaded()) << "kept for after the gap, not used up";
  EXPECT_FALSE(m->isAppOpenAdAvailable) << "the next app-open load waits for the gap too";

  Runtime::RunFor(kGap);
  m->ShowInterstitialAds();
  Runtime::Tick();
  EXPECT_TRUE(FullScreenUp());
  EXPECT_EQ(CountLog("advert shown: interstitial (direct network)"), 1);
}

TEST_F(AdsTest, DeviceJsonSetsTheGapAndABadValueKeepsTheDefault) {
  struct Case {
    const char* json;
    float gap;
    bool warned;
  };
  for (const Case& c : {Case{"{}", 150, false}, Case{R"({"ads": {"interstitialMinGapSeconds": 0}})", 0, false},
                        Case{R"({"ads": {"interstitialMinGapSeconds": 45.5}})", 45.5f, false},
                        Case{R"({"ads": {"interstitialMinGapSeconds": -3}})", 150, true},
                        Case{R"({"ads": {"interstitialMinGapSeconds": "often"}})", 150, true}}) {
    log.clear();
    AdNetworkSettings s;
    AdNetworkSettings::ReadDeviceSettings(c.json, s);
    EXPECT_FLOAT_EQ(s.interstitialMinGapSeconds, c.gap) << c.json;
    EXPECT_EQ(LogContains("ads.interstitialMinGapSeconds"), c.warned) << c.json;
  }
}

// An interstitial asked for by anything but the tap itself does not come up under a finger.
TEST_F(AdsTest, NoInterstitialStartsDuringATouchOrInTheTwoSecondsAfterOne) {
  MyAdsManager* m = MakeManager();
  StartUp(m);
  ASSERT_TRUE(RunUntil([m] { return m->isDirectInterstitialAvailable; }));
  auto shows = [] { return DirectAds::CountCalls("ShowInterstitial"); };

  Input::PointerDown(5, 5);  // a finger on the screen
  Runtime::RunFor(0.5);
  m->ShowInterstitialAds();
  EXPECT_EQ(shows(), 0);
  Input::PointerUp(5, 5);
  Runtime::RunFor(1.0);
  m->ShowInterstitialAds();
  EXPECT_EQ(shows(), 0) << "1 s after the finger lifted";
  EXPECT_TRUE(LogContains("interstitial held back"));
  EXPECT_TRUE(Restored());
  Runtime::RunFor(1.1);
  m->ShowInterstitialAds();
  EXPECT_EQ(shows(), 1) << "2 s of quiet";
  Runtime::Tick();
  EXPECT_TRUE(FullScreenUp());
  Runtime::RunFor(settings.interstitialSeconds + 0.2);
  ASSERT_TRUE(TapClose());
  ASSERT_TRUE(RunUntil([m] { return m->isDirectInterstitialAvailable; }, 3));

  // The tap's own request (Submit, Let's go, leaving) is made in the frame of that tap.
  Input::TapAt(5, 5);
  m->ShowInterstitialAds();
  EXPECT_EQ(shows(), 2);
}

}  // namespace
