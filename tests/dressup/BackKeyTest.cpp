// The phone's back key while an advert covers a mode: it never reaches the game behind the
// advert (an interstitial at submission cannot cancel the submission), and it closes an advert
// that may be closed (a rewarded video closed early grants nothing).
#include "DressUpFixture.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdOverlay.h"

using namespace dressup_test;

namespace {

class BackKey : public DressUpTest {
 protected:
  static bool AdvertUp() { return AdSimulator::Overlay().IsFullScreenUp(); }
};

TEST_F(BackKey, AnInterstitialAtSubmissionKeepsTheKeyFromTheSubmitStage) {
  MakeAds(true);
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  WearBasics();
  m->uIElements.AllButtons->Find("SubmitButton")->GetComponent<Button>()->Click();
  ASSERT_TRUE(Runtime::RunUntil([] { return AdvertUp(); }, 2)) << "no interstitial at submission";
  EXPECT_TRUE(Active(m->uIElements.SubmitPanel));
  EXPECT_FALSE(Input::PressBack()) << "the key reached something behind the advert";
  EXPECT_TRUE(Active(m->uIElements.SubmitPanel));
  ASSERT_TRUE(Runtime::RunUntil([this] { return mode_->judgingStarted(); }, 12)) << "the submission was lost";
}

TEST_F(BackKey, ARewardedVideoClosedByTheKeyGrantsNothingAndLeavesTheGameAsItWas) {
  MakeAds(true);
  AdNetworkSettings s = AdNetworkSettings::Current();
  s.autoclose = false;
  s.rewardedSeconds = 10;
  AdNetworkSettings::SetCurrent(s);
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  ClickCategory("Hair");  // an open item strip has a back button of its own, behind the advert
  int coins = SaveData::Instance().Coins;
  ASSERT_TRUE(m->uIElements.VideoSlot->GetComponent<Button>()->Click());
  ASSERT_TRUE(Runtime::RunUntil([] { return AdvertUp(); }, 2)) << "no rewarded video";
  EXPECT_TRUE(Input::PressBack());
  Runtime::RunFor(1.5);
  EXPECT_FALSE(AdvertUp());
  EXPECT_EQ(SaveData::Instance().Coins, coins);
  EXPECT_TRUE(Active(m->uIElements.Scroller("Hair"))) << "the key also closed the strip behind the advert";
}

}  // namespace
