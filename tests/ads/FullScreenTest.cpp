// Full-screen adverts through the façade: preference of the direct network, fall-back to the
// mediation network, what is requested when, silence and restore of audio, and the log lines of
// the mediation callbacks under isDebugLog.
#include "AdsFixture.h"

namespace {

TEST_F(AdsTest, ALoadedDirectInterstitialIsShownAndNothingIsRequestedUntilItCloses) {
  MyAdsManager* m = MakeManager();
  StartUp(m);
  ASSERT_TRUE(RunUntil([m] { return m->isDirectInterstitialAvailable; }));
  EXPECT_TRUE(m->IsInterstitialAvailable());
  ASSERT_EQ(DirectAds::CountCalls("CreateInterstitial"), 1);
  m->ShowInterstitialAds();
  Runtime::Tick();
  EXPECT_TRUE(FullScreenUp());
  EXPECT_EQ(DirectAds::CountCalls("ShowInterstitial"), 1);
  EXPECT_EQ(MediationNetwork::CountCalls("ShowInterstitial"), 0);
  // The run lasts past the advert's length so that it can be closed; counts unchanged since before
  // the show prove that no replacement was requested behind it.
  Runtime::RunFor(settings.interstitialSeconds + 0.5);
  EXPECT_EQ(DirectAds::CountCalls("CreateInterstitial"), 1) << "nothing requested while it is up";
  EXPECT_EQ(DirectAds::CountCalls("LoadInterstitial"), 1);
  ASSERT_TRUE(TapClose());
  Runtime::Tick();
  EXPECT_FALSE(FullScreenUp());
  EXPECT_EQ(DirectAds::CountCalls("CreateInterstitial"), 2) << "a fresh one at once when closed";
  EXPECT_FALSE(m->isDirectInterstitialAvailable);
  ASSERT_TRUE(RunUntil([m] { return m->isDirectInterstitialAvailable; }, 1));
}

TEST_F(AdsTest, WithNeitherReadyNothingIsShownAndAStillLoadingDirectRequestIsReplaced) {
  // Set before start-up so that it applies to the first request, which is then still unanswered
  // when the show comes after 1 s.
  settings.directLatency = 3;
  Apply();
  MyAdsManager* m = MakeManager();
  StartUp(m);
  Runtime::RunFor(1);
  // The first request's object is remembered here, since the show below puts a new one in its
  // place.
  auto loading = m->interstitialAd;
  bool oldAnswered = false;
  loading->OnAdLoaded.Add(this, [&] { oldAnswered = true; });
  ASSERT_FALSE(m->IsInterstitialAvailable());
  m->ShowInterstitialAds();
  EXPECT_TRUE(Restored()) << "nothing to show, nothing silenced";
  EXPECT_TRUE(loading->destroyed());
  EXPECT_NE(m->interstitialAd, loading);
  EXPECT_EQ(DirectAds::CountCalls("CreateInterstitial"), 2);
  // The old request would have answered about 3 s after start-up. The new one, made at about 1 s,
  // answers at about 4 s, and this run stops between them at 3.5 s.
  Runtime::RunFor(2.5);  // past the old request's answer, before the new one's
  EXPECT_FALSE(oldAnswered);
  EXPECT_FALSE(m->isDirectInterstitialAvailable);
  Runtime::Tick();
  EXPECT_FALSE(FullScreenUp());
  ASSERT_TRUE(RunUntil([m] { return m->isDirectInterstitialAvailable; }, 1));

  // The rewarded advert likewise: nothing shown, the direct object asked again.
  const int loads = DirectAds::CountCalls("LoadRewarded");
  // The flag is cleared by hand because the rewarded request made at start-up has been answered by
  // now. Mediation cannot step in: in test mode its units are placeholders that get no fill.
  m->isDirectRewardedAvailable = false;
  ASSERT_FALSE(m->IsRewardedAvailable());
  m->ShowRewardedVideos();
  EXPECT_EQ(DirectAds::CountCalls("LoadRewarded"), loads + 1);
  Runtime::Tick();
  EXPECT_FALSE(FullScreenUp());
  EXPECT_TRUE(Restored());
}

TEST_F(AdsTest, RewardedFallBackToMediationKeepsNoActionAndRaisesTheEvent) {
  MyAdsManager* m = MakeManager([](MyAdsManager& a) { LiveUnits(a, ""); });  // direct units fail
  auto* screen = GameObject::Create("Screen")->AddComponent<RewardScreen>();
  StartUp(m);
  ASSERT_TRUE(RunUntil([m] { return m->IsMediationRewardedReady(); }));
  ASSERT_FALSE(m->isDirectRewardedAvailable);
  // Start-up has already asked the direct network for a rewarded advert, so the check below counts
  // from here.
  const int directLoads = DirectAds::CountCalls("LoadRewarded");
  bool actionCalled = false;
  m->ShowRewardedVideos([&] { actionCalled = true; });
  EXPECT_FALSE(m->rewardedAction) << "the mediation path keeps no action";
  EXPECT_TRUE(Silenced());
  EXPECT_EQ(DirectAds::CountCalls("LoadRewarded"), directLoads + 1) << "a fresh direct request at once";
  Runtime::Tick();
  EXPECT_TRUE(FullScreenUp());
  // Negative stands for "not yet", as game time does not go below zero.
  double rewardedAt = -1, hiddenAt = -1;
  MediationNetwork::Rewarded.OnAdReceivedRewardEvent.Add(
      this, [&](const std::string&, const MediationReward&, const MediationAdInfo&) { rewardedAt = Time::time; });
  MediationNetwork::Rewarded.OnAdHiddenEvent.Add(this, [&](const std::string&, const MediationAdInfo&) { hiddenAt = Time::time; });
  ASSERT_TRUE(RunUntil([&] { return rewardedAt >= 0; }, settings.rewardedSeconds + 1));
  EXPECT_TRUE(Restored()) << "the mediation reward callback restores audio";
  // Long enough for the 0.5 s between the reward notification and the event that the screen
  // listens to.
  Runtime::RunFor(0.6);
  ASSERT_EQ(screen->rewardTimes.size(), 1u);
  EXPECT_NEAR(screen->rewardTimes[0] - rewardedAt, 0.5, 1.5 * kFrame);
  EXPECT_FALSE(actionCalled);
  ASSERT_TRUE(TapClose());
  ASSERT_TRUE(RunUntil([&] { return hiddenAt >= 0; }, 1));
  Runtime::RunFor(1.1);
  EXPECT_NEAR(MediationCallTimes("LoadRewardedAd", kLiveRewarded).back() - hiddenAt, 1.0, 1.5 * kFrame)
      << "reloaded 1.0 s after hidden";
}

// Audio around every kind of full-screen advert, closed normally or failing to display.
struct AudioCase {
  const char* name;
  // When set, the façade gets direct units that fail, so the show has to fall back to the
  // mediation network.
  bool mediation;
  bool rewarded;
  bool showFails;
};

// Lets GoogleTest print the case by its name instead of as the raw bytes of the struct.
void PrintTo(const AudioCase& c, std::ostream* os) { *os << c.name; }

class AudioTest : public AdsTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioTest, SilencedWhileUpAndRestoredAtCloseOrDisplayFailure) {
  const AudioCase& c = GetParam();
  MyAdsManager* m = MakeManager([&](MyAdsManager& a) {
    if (c.mediation) LiveUnits(a, "");
  });
  StartUp(m);
  ASSERT_TRUE(RunUntil([&] { return c.rewarded ? m->IsRewardedAvailable() : m->IsInterstitialAvailable(); }));
  // Switched on after the advert has loaded, so that the load succeeds and the failure comes at
  // display, with the audio already silenced.
  settings.showFailure = c.showFails;
  Apply();
  if (c.rewarded) m->ShowRewardedVideos();
  else m->ShowInterstitialAds();
  // Checked before any frame runs: the silence starts with the call and not with the advert's
  // appearance.
  EXPECT_TRUE(Silenced());
  Runtime::Tick();
  if (c.showFails) {
    EXPECT_FALSE(FullScreenUp());
    EXPECT_TRUE(Restored()) << "restored when the advert fails to display";
    return;
  }
  EXPECT_TRUE(FullScreenUp());
  // A rewarded advert is closed after 2 s, before its reward, because the mediation reward
  // callback restores audio by itself and would hide what closing does. An interstitial is given
  // its full length.
  Runtime::RunFor(c.rewarded ? 2 : settings.interstitialSeconds + 0.1);  // rewarded: closed early
  EXPECT_TRUE(Silenced());
  ASSERT_TRUE(TapClose());
  Runtime::Tick();
  EXPECT_TRUE(Restored()) << "restored when the advert closes";
}

INSTANTIATE_TEST_SUITE_P(Adverts, AudioTest,
                         ::testing::Values(AudioCase{"DirectInterstitial", false, false, false},
                                           AudioCase{"DirectRewarded", false, true, false},
                                           AudioCase{"MediationInterstitial", true, false, false},
                                           AudioCase{"MediationRewarded", true, true, false},
                                           AudioCase{"DirectInterstitialShowFails", false, false, true},
                                           AudioCase{"DirectRewardedShowFails", false, true, true},
                                           AudioCase{"MediationInterstitialShowFails", true, false, true},
                                           AudioCase{"MediationRewardedShowFails", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class SecondRequestTest : public AdsTest, public ::testing::WithParamInterface<bool> {};

// The failure of a full-screen request made while a rewarded video plays is "another advert is
// up": the video's sound stays off until the video itself closes.
TEST_P(SecondRequestTest, AFailedSecondShowDuringARewardedVideoKeepsTheGameSilentUntilTheVideoCloses) {
  const bool mediation = GetParam();
  MyAdsManager* m = MakeManager([&](MyAdsManager& a) {
    if (mediation) LiveUnits(a, "");
  });
  StartUp(m);
  ASSERT_TRUE(RunUntil([m] { return m->IsRewardedAvailable() && m->IsInterstitialAvailable(); }));
  // Confirms which network will serve the second request; with the wrong one ready, the case would
  // pass without testing the path it is named for.
  ASSERT_EQ(m->isDirectInterstitialAvailable, !mediation);
  m->ShowRewardedVideos();
  Runtime::Tick();
  ASSERT_TRUE(FullScreenUp());
  ASSERT_TRUE(Silenced());

  m->ShowInterstitialAds();
  Runtime::RunFor(0.5);  // the display failure arrives through the networks' queue
  // One recorded show call proves that the façade passed the request on and did not drop it, so
  // the network's display failure is what the silence has to survive.
  EXPECT_EQ((mediation ? MediationNetwork::CountCalls("ShowInterstitial", kLiveInterstitial)
                       : DirectAds::CountCalls("ShowInterstitial")),
            1);
  EXPECT_TRUE(FullScreenUp());
  EXPECT_EQ(Overlay().fullScreenKind(), FullScreenAdvert::Kind::Rewarded);
  EXPECT_TRUE(Silenced()) << "the game's sound came back over the video";

  ASSERT_TRUE(TapClose());
  Runtime::Tick();
  EXPECT_FALSE(FullScreenUp());
  EXPECT_TRUE(Restored()) << "restored when the video closes";
}

INSTANTIATE_TEST_SUITE_P(Networks, SecondRequestTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Mediation" : "Direct"); });

TEST_F(AdsTest, MediationFallBackOfTheInterstitialAlsoAsksTheDirectNetworkAgain) {
  MyAdsManager* m = MakeManager([](MyAdsManager& a) { LiveUnits(a, ""); });
  StartUp(m);
  ASSERT_TRUE(RunUntil([] { return MediationNetwork::IsInterstitialReady(kLiveInterstitial); }));
  const int creations = DirectAds::CountCalls("CreateInterstitial");
  m->ShowInterstitialAds();
  EXPECT_EQ(MediationNetwork::CountCalls("ShowInterstitial", kLiveInterstitial), 1);
  EXPECT_EQ(DirectAds::CountCalls("CreateInterstitial"), creations + 1);
  Runtime::RunFor(settings.interstitialSeconds + 0.1);
  // Counted just before closing, so one more load after a single frame is the reload. The
  // interstitial has no delay here, unlike the 1.0 s of the rewarded advert.
  const int loads = MediationNetwork::CountCalls("LoadInterstitial");
  ASSERT_TRUE(TapClose());
  Runtime::Tick();
  EXPECT_EQ(MediationNetwork::CountCalls("LoadInterstitial"), loads + 1) << "reloaded at once when hidden";
}

// Each mediation callback's line, written only with isDebugLog.
class DebugLogTest : public AdsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DebugLogTest, MediationCallbackLinesFollowIsDebugLog) {
  const bool debug = GetParam();
  MyAdsManager* m = MakeManager([&](MyAdsManager& a) {
    LiveUnits(a, "");
    // Set before StartUp so that the lines of the first loads follow the switch as well.
    a.isDebugLog = debug;
  });
  StartUp(m);
  ASSERT_TRUE(RunUntil([m] { return m->IsMediationRewardedReady() && m->IsInterstitialAvailable(); }));
  m->ShowRewardedVideos();
  Runtime::Tick();
  // The click has to come while the advert is up, or the "clicked" line would have no cause.
  Overlay().ClickAdvert();
  // Runs past the full length so that the reward is granted before closing; an early close would
  // leave its line out.
  Runtime::RunFor(settings.rewardedSeconds + 0.1);
  ASSERT_TRUE(TapClose());
  Runtime::RunFor(0.1);
  m->ShowInterstitialAds();
  Runtime::RunFor(settings.interstitialSeconds + 0.1);
  ASSERT_TRUE(TapClose());
  // The reload after closing has to finish first: with no advert ready, the show below would not
  // get as far as failing to display.
  ASSERT_TRUE(RunUntil([] { return MediationNetwork::IsInterstitialReady(kLiveInterstitial); }));
  settings.showFailure = true;
  Apply();
  m->ShowInterstitialAds();
  Runtime::RunFor(0.1);
  // The limit of 3 s leaves room for the 1.0 s before a hidden rewarded advert is reloaded and for
  // the load itself.
  ASSERT_TRUE(RunUntil([m] { return m->IsMediationRewardedReady(); }, 3));
  m->ShowRewardedVideos();
  Runtime::RunFor(0.1);
  settings.showFailure = false;
  settings.mode = AdNetworkSettings::Mode::NoFill;
  Apply();
  Runtime::RunFor(1);  // the failed display reloads at once, and that load answers "no fill"
  const char* lines[] = {
      "Rewarded ad loaded",
      "Rewarded ad displayed",
      "Rewarded ad clicked",
      "Rewarded ad received reward",
      "Rewarded ad dismissed",
      "Rewarded ad revenue paid",
      "Interstitial dismissed",
      "Interstitial revenue paid",
      "Interstitial failed to display with error code: DisplayFailed",
      "Rewarded ad failed to display with error code: DisplayFailed",
      "Rewarded ad failed to load with error code: NoFill",
  };
  // Comparing "found at least once" with the flag tests both directions: each line must appear
  // when it is on and be absent when it is off.
  for (const char* line : lines) EXPECT_EQ(CountLog(line) > 0, debug) << line;
  // The initialization line does not depend on the flag, so one copy is expected in both runs.
  EXPECT_EQ(CountLog("Mediation SDK initialized"), 1);
}

INSTANTIATE_TEST_SUITE_P(Switch, DebugLogTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

}  // namespace
