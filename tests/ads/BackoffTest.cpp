// Retry of failed mediation loads: 2^min(6,n) seconds of game time after the n-th failure in a
// row, back to 2 s after one success, with separate counters for interstitial and rewarded.
#include "AdsFixture.h"

namespace {

struct Format {
  const char* name;
  const char* loadOp;
  MediationNetwork::FailEvent* failed;
  const char* placeholder;
};

const Format kInterstitial{"interstitial", "LoadInterstitial", &MediationNetwork::Interstitial.OnAdLoadFailedEvent,
                           "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE"};
const Format kRewarded{"rewarded", "LoadRewardedAd", &MediationNetwork::Rewarded.OnAdLoadFailedEvent,
                       "ENTER_REWARD_AD_UNIT_ID_HERE"};

// Found by GoogleTest through the argument's namespace, so a failure names the format instead of
// printing a pointer's address.
void PrintTo(const Format* f, std::ostream* os) { *os << f->name; }

// Game time from each load failure to the load that follows it.
std::vector<double> Waits(const std::vector<double>& failures, const std::vector<double>& loads) {
  // Each failure is matched with the first load at or after it. With 0.5 s of latency, failures at
  // 0.5 and 3 and loads at 0, 2.5 and 7 give waits of 2 and 4. A failure whose retry has not come
  // yet adds nothing.
  std::vector<double> out;
  for (size_t k = 0; k < failures.size(); ++k) {
    auto next = std::find_if(loads.begin(), loads.end(), [&](double t) { return t >= failures[k]; });
    if (next != loads.end()) out.push_back(*next - failures[k]);
  }
  return out;
}

void ExpectWaits(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
  // The list may be longer than expected, as a failing format goes on retrying; a shorter one
  // stops here, before the loop reads past its end.
  ASSERT_GE(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1.5 * kFrame) << what << " wait " << i;
}

class BackoffTest : public AdsTest, public ::testing::WithParamInterface<const Format*> {};

TEST_P(BackoffTest, AlwaysFailingLoadsWaitTwoFourEightUpToSixtyFourSeconds) {
  const Format& f = *GetParam();
  const Format& other = &f == &kInterstitial ? kRewarded : kInterstitial;
  // The placeholder is written after LiveUnits so that it is not overwritten; the format under
  // test then fails while the other one fills.
  MyAdsManager* m = MakeManager([&](MyAdsManager& a) {
    LiveUnits(a);
    (&f == &kInterstitial ? a.InterstitialAdUnitId : a.RewardedAdUnitId) = f.placeholder;
  });
  std::vector<double> failures;
  f.failed->Add(this, [&](const std::string&, const MediationErrorInfo&) { failures.push_back(Time::time); });
  StartUp(m);
  // The waits take 190 s, eight loads at 0.5 s each take 4 s and 1 s is to spare, 195 s in all.
  // The seventh wait is again 64 s because the exponent stops at 6.
  Runtime::RunFor(2 + 4 + 8 + 16 + 32 + 64 + 64 + 8 * 0.5 + 1);  // waits and latencies
  const std::string unit = f.placeholder;
  ExpectWaits(Waits(failures, MediationCallTimes(f.loadOp, unit)), {2, 4, 8, 16, 32, 64, 64}, f.name);
  // Eight failures fit in the run, so the counter goes past 6: the limit applies to the exponent
  // and not to the count itself.
  const int32_t counter = &f == &kInterstitial ? m->interstitialRetryAttempt : m->rewardedRetryAttempt;
  EXPECT_EQ(counter, static_cast<int32_t>(failures.size()));
  // The other format loaded once and has not counted anything.
  const int32_t otherCounter = &f == &kInterstitial ? m->rewardedRetryAttempt : m->interstitialRetryAttempt;
  EXPECT_EQ(otherCounter, 0);
  EXPECT_EQ(MediationNetwork::CountCalls(other.loadOp), 1) << other.name;
}

INSTANTIATE_TEST_SUITE_P(Formats, BackoffTest, ::testing::Values(&kInterstitial, &kRewarded),
                         [](const auto& info) { return std::string(info.param->name); });

TEST_F(AdsTest, BackOffCountsGameTimeNotRealTime) {
  MyAdsManager* m = MakeManager([](MyAdsManager& a) { LiveUnits(a); });
  settings.mode = AdNetworkSettings::Mode::NoFill;
  Apply();
  int failures = 0;
  MediationNetwork::Interstitial.OnAdLoadFailedEvent.Add(this, [&](const std::string&, const MediationErrorInfo&) { ++failures; });
  StartUp(m);
  Time::timeScale = 0.5f;
  auto loads = [] { return MediationCallTimes("LoadInterstitial", kLiveInterstitial); };
  ASSERT_TRUE(RunUntil([&] { return failures == 1; }));
  const double failedReal = Time::realtimeSinceStartup, failedGame = Time::time;
  const size_t before = loads().size();
  ASSERT_TRUE(RunUntil([&] { return loads().size() > before; }, 20));
  // At half speed 2 s of game time last 2 / 0.5 = 4 s of real time. A timer on the real clock
  // would retry after just 1 s of game time.
  EXPECT_NEAR(loads().back() - failedGame, 2, 1.5 * kFrame);
  EXPECT_NEAR(Time::realtimeSinceStartup - failedReal, 4, 2 * kFrame) << "2 s of game time at half speed";
}

TEST_F(AdsTest, OneSuccessResetsTheNextWaitAndTheCountersAreSeparate) {
  // The rewarded unit is a placeholder and fails for ever; the interstitial unit is live.
  MyAdsManager* m = MakeManager([](MyAdsManager& a) {
    LiveUnits(a);
    a.RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
  });
  settings.mode = AdNetworkSettings::Mode::NoFill;
  Apply();
  std::vector<double> interFailures, rewardFailures;
  MediationNetwork::Interstitial.OnAdLoadFailedEvent.Add(this, [&](const std::string&, const MediationErrorInfo&) {
    interFailures.push_back(Time::time);
  });
  MediationNetwork::Rewarded.OnAdLoadFailedEvent.Add(this, [&](const std::string&, const MediationErrorInfo&) {
    rewardFailures.push_back(Time::time);
  });
  StartUp(m);
  // After the third failure in a row the next retry is 8 s away; switching to Fill now makes that
  // retry the success that resets the counter.
  ASSERT_TRUE(RunUntil([m] { return m->interstitialRetryAttempt == 3; }, 20));
  settings.mode = AdNetworkSettings::Mode::Fill;
  Apply();
  ASSERT_TRUE(RunUntil([] { return MediationNetwork::IsInterstitialReady(kLiveInterstitial); }, 20));
  Runtime::RunFrames(1);
  EXPECT_EQ(m->interstitialRetryAttempt, 0);
  EXPECT_GT(m->rewardedRetryAttempt, 0) << "a success of one format leaves the other's count";

  // Shown and closed: the reload fails, and the wait starts again from 2 s.
  settings.mode = AdNetworkSettings::Mode::NoFill;
  Apply();
  m->ShowMediationInterstitial();
  Runtime::RunFor(settings.interstitialSeconds + 0.1);
  ASSERT_TRUE(TapClose());
  ASSERT_TRUE(RunUntil([&] { return interFailures.size() == 4; }));
  EXPECT_EQ(m->interstitialRetryAttempt, 1);
  Runtime::RunFor(2.1);
  const auto interWaits = Waits(interFailures, MediationCallTimes("LoadInterstitial", kLiveInterstitial));
  // The 8 s wait ended in a success, so the fourth failure is the reload after closing. Without
  // the reset its wait would be 2^4 = 16 s.
  ExpectWaits(interWaits, {2, 4, 8, 2}, "interstitial");

  // The five rewarded waits add up to 62 s, with 2.5 s of latency for the five failed loads, so
  // the run goes on long after the interstitial part is done.
  Runtime::RunFor(50);
  ExpectWaits(Waits(rewardFailures, MediationCallTimes("LoadRewardedAd", "ENTER_REWARD_AD_UNIT_ID_HERE")),
              {2, 4, 8, 16, 32}, "rewarded");
}

}  // namespace
