// Ad networks failing every load, or every show, under the real scenes: videos grant and cost
// nothing, the contest still pays, the sound comes back, and loads are retried at a bounded
// rate. Leans on the simulated networks' settings and call records, and the fault fixture.
#include "FaultFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/sdk/DirectAds.h"
#include "platform/sdk/MediationNetwork.h"

namespace faults {
namespace {

struct AdFault {
  const char* name;
  AdNetworkSettings::Mode mode;
  bool showFailure;
};

void PrintTo(const AdFault& f, std::ostream* os) { *os << f.name; }

class AdFailure : public GameFaultTest, public ::testing::WithParamInterface<AdFault> {};

TEST_P(AdFailure, VideosGrantAndCostNothingAndTheContestStillPays) {
  AdNetworkSettings ads = QuickAds();
  ads.mode = GetParam().mode;
  ads.showFailure = GetParam().showFailure;
  StartGame({}, ads);
  Play(kFirstStartToDressing);

  // Dress 6 is unlocked only by a video.
  ScriptResult video = Play(R"(
tap Canvas/AllScroller/CategoryScroller/Content/CategoryDress
frames 10
tap Canvas/AllScroller/ItemsScroller/DressScroller/Content/Item6
wait 3
get TrendyDressUp.DressList.6
get DressUpMode.uIElements.VideoNotAvailablePanel
get DressUpMode.TotalCoins
)");
  EXPECT_EQ(Printed(video, "TrendyDressUp.DressList.6"), "locked (video)");
  EXPECT_EQ(SaveData::Instance().Coins, 2000);
  if (GetParam().showFailure) {
    EXPECT_GE(MediationNetwork::CountCalls("ShowRewardedAd") + DirectAds::CountCalls("ShowRewarded"), 1)
        << "no video was tried";
  } else {
    EXPECT_EQ(Printed(video, "DressUpMode.uIElements.VideoNotAvailablePanel"), "true");
    Play("tap Canvas/VideoNotAvailablePanel/Card/CloseBtn\nframes 2\n");
  }

  ScriptResult contest = Play(R"(
tap Canvas/AllScroller/ItemsScroller/DressScroller/Content/Item3
frames 10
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
wait 4
tap Canvas/GamePanel/LevelCompletePanel/Card/BlueSlot/HomeButton
wait-scene MyMainMenu 20
tap Canvas/PlayBtn
wait-scene ModeSelection 10
frames 10
tap Canvas/FreeCoinsBtn
wait 3
)");
  const int coins = 2000 + (Printed(contest, "DressUpMode.uIElements.Winner") == "true" ? 1000 : 200);
  EXPECT_EQ(SaveData::Instance().Coins, coins);
  ExpectSaveFileHoldsTheRecordInMemory();
  EXPECT_EQ(Runtime::routineErrors(), 0);
  // Whatever the façade silenced for an advert that never showed is back.
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  if (GetParam().showFailure) {
    EXPECT_GE(MediationNetwork::CountCalls("ShowInterstitial") + DirectAds::CountCalls("ShowInterstitial"), 1);
  }
  // Retried, but not in a tight loop: a handful of loads over a minute of play.
  for (const char* op : {"LoadInterstitial", "LoadRewardedAd"}) EXPECT_LE(MediationNetwork::CountCalls(op), 30) << op;
  for (const char* op : {"LoadInterstitial", "LoadRewarded"}) EXPECT_LE(DirectAds::CountCalls(op), 30) << op;
}

INSTANTIATE_TEST_SUITE_P(Networks, AdFailure,
                         ::testing::Values(AdFault{"EveryLoadFails", AdNetworkSettings::Mode::NoFill, false},
                                           AdFault{"EveryShowFails", AdNetworkSettings::Mode::Fill, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace faults
