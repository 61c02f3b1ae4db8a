// Interstitial pacing inside a mode: never in a visit's first 45 s, then at most once per 45 s,
// announced by AdPanel for 2 s; never while dressing in Trendy Dress Up; the advert button's own
// 45 s lock; and the unconditional requests when leaving.
#include "DressUpFixture.h"

using namespace dressup_test;

namespace {

class Pacing : public DressUpTest {
 protected:
  static void RunToGameTime(double t) {
    ASSERT_TRUE(Runtime::RunUntil([t] { return Time::time >= t; }, t + 5));
  }
  // Taps an unlocked item (a put-on that runs the pacing check).
  void TapUnlocked() { ClickItem("Dress", kFree); }
};

TEST_F(Pacing, FirstPacedInterstitialComesAt45SecondsThenOncePer45) {
  MakeAds(true);
  double start = Time::time;
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  ClickCategory("Dress");
  int shows = InterstitialShows();

  RunToGameTime(start + 44);
  TapUnlocked();
  EXPECT_FALSE(Active(m->uIElements.AdPanel));
  EXPECT_FALSE(m->canShowInterstitial);

  RunToGameTime(start + 45.1);
  EXPECT_TRUE(m->canShowInterstitial);
  TapUnlocked();
  double announced = Time::time;
  EXPECT_TRUE(Active(m->uIElements.AdPanel));
  EXPECT_FALSE(m->canShowInterstitial);
  Runtime::RunFor(1.9);
  EXPECT_EQ(InterstitialShows(), shows);  // still announcing
  Runtime::RunFor(0.2);
  EXPECT_FALSE(Active(m->uIElements.AdPanel));
  EXPECT_EQ(InterstitialShows(), shows + 1);

  RunToGameTime(announced + 30);
  TapUnlocked();
  EXPECT_FALSE(Active(m->uIElements.AdPanel));
  EXPECT_EQ(InterstitialShows(), shows + 1);

  RunToGameTime(announced + 45.1);
  TapUnlocked();
  EXPECT_TRUE(Active(m->uIElements.AdPanel));
  Runtime::RunFor(2.1);
  EXPECT_EQ(InterstitialShows(), shows + 2);
}

TEST_F(Pacing, WithNothingReadyATapChangesNoFlag) {
  MakeAds(false);
  double start = Time::time;
  DressUpMode* m = EnterDressing("StyleAndFashionDressUp", 1);
  ClickCategory("Dress");
  RunToGameTime(start + 50);
  EXPECT_TRUE(m->canShowInterstitial);
  TapUnlocked();
  EXPECT_TRUE(m->canShowInterstitial);
  EXPECT_FALSE(Active(m->uIElements.AdPanel));
}

TEST_F(Pacing, TrendyDressUpShowsNoPacedInterstitialWhileDressing) {
  MakeAds(true);
  double start = Time::time;
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  ClickCategory("Dress");
  int shows = InterstitialShows();
  for (double t : {50.0, 100.0, 150.0}) {
    RunToGameTime(start + t);
    TapUnlocked();
    EXPECT_FALSE(Active(m->uIElements.AdPanel));
  }
  Runtime::RunFor(3);
  EXPECT_EQ(InterstitialShows(), shows);
  // Leaving always asks.
  m->Play("TrendyDressUp");
  EXPECT_EQ(InterstitialShows(), shows + 1);
}

TEST_F(Pacing, TheAdvertButtonWorksOncePer45SecondsAndLocksEvenWithNothingReady) {
  MakeAds(true);
  DressUpMode* m = EnterDressing("PakistanOutfits", 3);
  int shows = InterstitialShows();
  m->ShowAd();
  EXPECT_FALSE(m->ADTime);
  EXPECT_TRUE(Active(m->uIElements.AdPanel));
  Runtime::RunFor(1.1);  // one second of real time
  EXPECT_FALSE(Active(m->uIElements.AdPanel));
  EXPECT_EQ(InterstitialShows(), shows + 1);
  Runtime::RunFor(10);
  m->ShowAd();
  EXPECT_FALSE(Active(m->uIElements.AdPanel));
  Runtime::RunFor(1.1);
  EXPECT_EQ(InterstitialShows(), shows + 1);
  Runtime::RunFor(35);
  EXPECT_TRUE(m->ADTime);

  StartApp();
  MakeAds(false);
  m = EnterDressing("PakistanOutfits", 3);
  m->ShowAd();
  EXPECT_FALSE(Active(m->uIElements.AdPanel));
  EXPECT_FALSE(m->ADTime);
  Runtime::RunFor(44);
  EXPECT_FALSE(m->ADTime);
  Runtime::RunFor(1.2);
  EXPECT_TRUE(m->ADTime);
}

}  // namespace

namespace {

// A paced advert announced just before a submission is dropped: the submit stage and its
// count-down are never covered (the submission's own request still goes out).
TEST_F(Pacing, APacedAdvertNeverCoversTheSubmitCountdown) {
  MakeAds(true);
  double start = Time::time;
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  WearBasics();
  ClickCategory("Dress");
  RunToGameTime(start + 45.1);
  TapUnlocked();
  ASSERT_TRUE(Active(m->uIElements.AdPanel)) << "the paced advert was not announced";
  const int shows = InterstitialShows();
  m->Review();  // the submission, as the driver's call makes it
  ASSERT_EQ(InterstitialShows(), shows + 1) << "the submission's own request";
  bool covered = false;
  while (!m->judgingStarted() && Time::time < start + 70) {
    Runtime::Tick();
    covered = covered || (Active(m->uIElements.WaitPanel) && AdSimulator::IsFullScreenAdvertUp());
  }
  EXPECT_TRUE(m->judgingStarted());
  EXPECT_EQ(InterstitialShows(), shows + 1);
  EXPECT_FALSE(covered);
  // No paced advert starts from the submit stage on either.
  m->CheckInterstitialAD();
  EXPECT_FALSE(Active(m->uIElements.AdPanel));
}

}  // namespace
