// The reward path end to end on the virtual clock: GiveReward 0.5 s after the reward
// notification, the stored per-call action, the multicast event and its snapshot raising, and
// the 1.0 s in which a closed direct rewarded advert still counts as available.
#include "AdsFixture.h"

namespace {

class RewardTest : public AdsTest {
 protected:
  // The façade with a loaded direct rewarded advert, and a screen listening while enabled.
  void SetUpReady() {
    m = MakeManager();
    screen = GameObject::Create("Screen")->AddComponent<RewardScreen>();
    StartUp(m);
    ASSERT_TRUE(RunUntil([this] { return m->isDirectRewardedAvailable; }));
    m->rewardedAd->OnUserEarnedReward.Add(this, [this](const DirectReward&) { notifiedAt.push_back(Time::time); });
  }
  MyAdsManager* m = nullptr;
  RewardScreen* screen = nullptr;
  std::vector<double> notifiedAt;
};

TEST_F(RewardTest, AnEnabledScreenGetsExactlyOneCallHalfASecondAfterTheReward) {
  settings.autoclose = true;  // as headless runs do: closes itself after granting
  Apply();
  SetUpReady();
  m->ShowRewardedVideos();
  ASSERT_TRUE(RunUntil([this] { return !notifiedAt.empty(); }, settings.rewardedSeconds + 1));
  Runtime::RunFor(0.5 - 2 * kFrame);
  EXPECT_TRUE(screen->rewardTimes.empty()) << "not before 0.5 s";
  Runtime::RunFor(5);
  ASSERT_EQ(screen->rewardTimes.size(), 1u);
  EXPECT_NEAR(screen->rewardTimes[0] - notifiedAt[0], 0.5, 1.5 * kFrame);
  EXPECT_FALSE(FullScreenUp());
  EXPECT_TRUE(Restored());

  // A disabled screen has left the event: the next reward reaches nobody.
  screen->gameObject()->SetActive(false);
  ASSERT_TRUE(RunUntil([this] { return m->isDirectRewardedAvailable; }, 3));
  m->ShowRewardedVideos();
  Runtime::RunFor(settings.rewardedSeconds + 2);
  EXPECT_EQ(notifiedAt.size(), 2u) << "the reloaded object rewarded again";
  EXPECT_EQ(screen->rewardTimes.size(), 1u);
}

TEST_F(RewardTest, AnEarlyCloseGrantsNothing) {
  SetUpReady();
  m->ShowRewardedVideos();
  Runtime::RunFor(3);
  const int loads = DirectAds::CountCalls("LoadRewarded");
  ASSERT_TRUE(TapClose());
  const double closedAt = Time::time;
  Runtime::RunFor(settings.rewardedSeconds + 2);
  EXPECT_TRUE(notifiedAt.empty());
  EXPECT_TRUE(screen->rewardTimes.empty());
  EXPECT_TRUE(Restored());
  ASSERT_EQ(DirectAds::CountCalls("LoadRewarded"), loads + 1);
  double reloadAt = 0;
  for (const auto& c : DirectAds::Calls())
    if (c.op == "LoadRewarded") reloadAt = c.gameTime;
  EXPECT_NEAR(reloadAt - closedAt, 1.0, 2 * kFrame) << "reloaded 1.0 s after closing";
}

TEST_F(RewardTest, TwoNotificationsGiveTwoRewardsTheStoredActionFirstThenTheEvent) {
  SetUpReady();
  int actionCalls = 0;
  m->ShowRewardedVideos([&] { ++actionCalls; });
  ASSERT_TRUE(m->rewardedAction);
  Runtime::RunFor(1);
  ASSERT_TRUE(TapClose());  // closed early: no reward of its own
  Runtime::RunFor(0.5);
  m->OnUserEarnedRewardEvent.Invoke();
  m->OnUserEarnedRewardEvent.Invoke();
  Runtime::RunFor(0.5 - 2 * kFrame);
  EXPECT_EQ(actionCalls, 0);
  Runtime::RunFor(4 * kFrame);
  EXPECT_EQ(actionCalls, 1);
  EXPECT_EQ(screen->rewardTimes.size(), 1u);
  EXPECT_FALSE(m->rewardedAction);
  Runtime::RunFor(2);
  EXPECT_EQ(actionCalls, 1);
  EXPECT_EQ(screen->rewardTimes.size(), 1u);
}

TEST_F(RewardTest, GiveRewardWithNoActionAndNoListenersDoesNothing) {
  SetUpReady();
  screen->gameObject()->SetActive(false);
  ASSERT_FALSE(m->onRewardedVideoAdCompletedEvent.HasListeners());
  m->OnRewardEarned();
  Runtime::RunFor(1);
  EXPECT_FALSE(m->rewardedAction);
  EXPECT_TRUE(screen->rewardTimes.empty());
}

TEST_F(RewardTest, AListenerThatLeavesDuringItsCallDoesNotStopTheOthers) {
  SetUpReady();
  screen->gameObject()->SetActive(false);
  std::vector<std::string> calls;
  Event<>& event = m->onRewardedVideoAdCompletedEvent;
  int a = 0, b = 0, c = 0;
  event.Add(&a, [&] {
    calls.push_back("a");
    event.Remove(&a);
  });
  event.Add(&b, [&] { calls.push_back("b"); });
  event.Add(&c, [&] { calls.push_back("c"); });
  m->OnRewardEarned();
  Runtime::RunFor(0.6);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  m->OnRewardEarned();
  Runtime::RunFor(0.6);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "b", "c"}));
}

TEST_F(RewardTest, RemovingTakesOutTheMostRecentEqualListener) {
  SetUpReady();
  screen->gameObject()->SetActive(false);
  std::vector<std::string> calls;
  Event<>& event = m->onRewardedVideoAdCompletedEvent;
  int x = 0, y = 0;
  event.Add(&x, 7, [&] { calls.push_back("x first"); });
  event.Add(&y, 7, [&] { calls.push_back("y"); });
  event.Add(&x, 7, [&] { calls.push_back("x second"); });
  EXPECT_TRUE(event.Remove(&x, 7));
  m->OnRewardEarned();
  Runtime::RunFor(0.6);
  EXPECT_EQ(calls, (std::vector<std::string>{"x first", "y"}));
}

TEST_F(RewardTest, AClosedDirectAdvertCountsAsAvailableForOneSecond) {
  SetUpReady();
  m->ShowRewardedVideos();
  Runtime::RunFor(settings.rewardedSeconds + 0.1);
  ASSERT_TRUE(TapClose());
  Runtime::Tick();
  ASSERT_TRUE(Restored());
  EXPECT_TRUE(m->IsRewardedAvailable()) << "cleared only when the reload starts";
  // A show in that window tries the advert that was just closed: it fails to show, and the
  // game's audio comes back instead of staying silent.
  m->ShowRewardedVideos();
  EXPECT_TRUE(Silenced());
  Runtime::Tick();
  EXPECT_FALSE(FullScreenUp());
  EXPECT_TRUE(Restored());
  Runtime::RunFor(1.0);
  EXPECT_FALSE(m->isDirectRewardedAvailable) << "the reload has started";
  ASSERT_TRUE(RunUntil([this] { return m->isDirectRewardedAvailable; }, 1));
  EXPECT_EQ(screen->rewardTimes.size(), 1u) << "only the watched advert rewarded";
}

}  // namespace
