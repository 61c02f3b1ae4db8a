// A finger reaches only what it can see: while the share sheet, an advert or a popup's veil is
// up, neither `tap-at` nor `tap PATH` reaches the buttons beneath; the sheet's veil takes the tap
// and dismisses the sheet; a button scrolled out of its strip is brought into view first.
#include "DressUpFixture.h"
#include "platform/automation/SceneQuery.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/device/ShareSheet.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenRect.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"

using namespace dressup_test;

namespace {

// Full scene paths serve both the object lookup and the driver's tap command. The Menu button
// belongs to the result panel, so it can be tapped only after a contest, while the hair category
// is on the dressing screen.
constexpr const char* kMenu = "Canvas/GamePanel/LevelCompletePanel/Card/BlueSlot/HomeButton";
constexpr const char* kHair = "Canvas/AllScroller/CategoryScroller/Content/CategoryHair";

// Taps are sent as driver lines, so they meet the same covering rules as a script's, and a refusal
// comes back as text that the tests can search for the object in the way.
class CoveredButtons : public DressUpTest {
 protected:
  // One driver line; its failure message, or empty when it ran.
  static std::string Run(const std::string& line) {
    // Each line gets a new runner, so a failed line cannot affect the report of the next.
    ScriptRunner runner;
    ScriptResult r = runner.RunText(line + "\n");
    return r.ok() ? std::string() : r.Report();
  }
  // The driver's tap-at at the centre of an object.
  static std::string TapAtCentreOf(const std::string& path) {
    GameObject* o = SceneQuery::FindObject(path);
    // An ASSERT cannot be used here, since it returns without a value and this function returns a
    // string.
    EXPECT_NE(o, nullptr) << path;
    ScreenRectF r = ScreenRectOf(o);
    return Run("tap-at " + std::to_string(r.x + r.w / 2) + " " + std::to_string(r.y + r.h / 2));
  }
  static bool AdvertUp() { return AdSimulator::Overlay().IsFullScreenUp(); }
  // The loading panel is the sign that the Menu button took a tap and the mode is being left.
  bool Leaving() const { return Active(mode_->LoadingPanel); }
};

TEST_F(CoveredButtons, TheShareSheetTakesEveryTapWhileItIsUpAndATapBesideItDismissesIt) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  WearBasics();
  m->SubmitAnyWay();
  RunToResult();
  Runtime::RunFor(1);
  // This proves first that the button can be reached, so the refusals below are due to the sheet.
  // The point lies 50 pixels inside the button's corner.
  ASSERT_EQ(Input::ButtonAt(ScreenRectOf(SceneQuery::FindObject(kMenu)).x + 50,
                            ScreenRectOf(SceneQuery::FindObject(kMenu)).y + 50),
            SceneQuery::FindObject(kMenu)->GetComponent<Button>())
      << "the Menu button is not where a finger can reach it before the share";

  m->Sharing();
  Runtime::RunFrames(3);
  ASSERT_NE(ShareSheet::Current(), "");
  // The Menu button lies beneath the sheet: neither a tap on the spot nor one by name reaches it.
  EXPECT_NE(TapAtCentreOf(kMenu).find("no button took the tap"), std::string::npos);
  std::string refused = Run(std::string("tap ") + kMenu);
  EXPECT_NE(refused.find("it is covered by \"ShareSheet/Sheet"), std::string::npos) << refused;
  // A tap that slipped through would need a frame or two to take effect, so some are run before
  // checking that nothing changed.
  Runtime::RunFrames(2);
  EXPECT_FALSE(Leaving()) << "a tap went through the share sheet and left the mode";
  EXPECT_NE(ShareSheet::Current(), "");

  // A tap on the veil above the sheet dismisses the sheet and nothing else.
  EXPECT_EQ(Run("tap-at 360 300"), "");
  Runtime::RunFrames(2);
  EXPECT_EQ(ShareSheet::Current(), "");
  EXPECT_FALSE(Leaving());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "SummerFashion");

  // With the sheet gone the same spot is the Menu button again.
  EXPECT_EQ(TapAtCentreOf(kMenu), "");
  Runtime::RunFrames(2);
  EXPECT_TRUE(Leaving());
}

// The back key goes to the topmost layer: the press counts as handled, closes the sheet and leaves
// the result panel as it was.
TEST_F(CoveredButtons, TheBackKeyDismissesTheShareSheetBeforeTouchingTheResult) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  WearBasics();
  m->SubmitAnyWay();
  RunToResult();
  Runtime::RunFor(1);
  m->Sharing();
  Runtime::RunFrames(3);
  ASSERT_NE(ShareSheet::Current(), "");
  EXPECT_TRUE(Input::PressBack());
  Runtime::RunFrames(2);
  EXPECT_EQ(ShareSheet::Current(), "");
  EXPECT_FALSE(Leaving()) << "the back key reached the Menu button behind the sheet";
}

TEST_F(CoveredButtons, AnAdvertCoversTheDressingScreenForTapAtAndTapAlike) {
  MakeAds(true);
  AdNetworkSettings s = AdNetworkSettings::Current();
  // With autoclose off the advert stays up until its Close button is tapped, so it cannot vanish
  // between the checks.
  s.autoclose = false;
  s.rewardedSeconds = 3;
  AdNetworkSettings::SetCurrent(s);
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  ASSERT_TRUE(m->uIElements.VideoSlot->GetComponent<Button>()->Click());
  ASSERT_TRUE(Runtime::RunUntil([] { return AdvertUp(); }, 2)) << "no rewarded video";

  EXPECT_NE(TapAtCentreOf(kHair).find("no button took the tap"), std::string::npos);
  std::string refused = Run(std::string("tap ") + kHair);
  EXPECT_NE(refused.find("it is covered by \"AdOverlay/"), std::string::npos) << refused;
  // Looking at the strip as well as the message catches a tap that was reported as refused but
  // still reached the button.
  EXPECT_FALSE(Active(m->uIElements.Scroller("Hair"))) << "the hair strip opened behind the advert";

  EXPECT_EQ(Run("tap AdOverlay/Close"), "");
  Runtime::RunFrames(2);
  EXPECT_FALSE(AdvertUp());
  EXPECT_EQ(Run(std::string("tap ") + kHair), "");
  EXPECT_TRUE(Active(m->uIElements.Scroller("Hair")));
}

TEST_F(CoveredButtons, APopupVeilKeepsTheStripOutOfReachUntilThePopupCloses) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  // With no coins, clicking an item that only coins unlock has to open the popup.
  SaveData::Instance().Coins = 0;
  ClickCategory("Dress");
  int locked = -1;
  // The search stops at the first item locked for coins and not for a video, and locked stays -1
  // if there is none.
  for (int i = 0; i < static_cast<int>(Slot("Dress").List.size()) && locked < 0; ++i)
    if (Item("Dress", i)->isLocked && Item("Dress", i)->coinsUnlock && !Item("Dress", i)->videoUnlock) locked = i;
  ASSERT_GE(locked, 0) << "no coin-locked dress";
  ClickItem("Dress", locked);
  ASSERT_TRUE(Active(m->uIElements.CoinNotAvailablePanel));

  const std::string item0 = "Canvas/AllScroller/ItemsScroller/DressScroller/Content/Item0";
  std::string refused = Run("tap " + item0);
  EXPECT_NE(refused.find("it is covered by \"Canvas/CoinNotAvailablePanel"), std::string::npos) << refused;
  EXPECT_NE(TapAtCentreOf(item0).find("no button took the tap"), std::string::npos);
  EXPECT_EQ(Run("tap Canvas/CoinNotAvailablePanel/Card/CloseBtn"), "");
  // The same tap now succeeds, which shows that only the veil was in the way.
  EXPECT_EQ(Run("tap " + item0), "");
}

TEST_F(CoveredButtons, TapByNameScrollsAHiddenItemIntoViewAsADragWouldThenTapsIt) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  ClickCategory("Hair");
  const std::string last = "Canvas/AllScroller/ItemsScroller/HairScroller/Content/Item" +
                           std::to_string(Slot("Hair").List.size() - 1);
  ScrollRect* strip = m->uIElements.Scroller("Hair")->GetComponent<ScrollRect>();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->offset, 0);
  ScreenRectF before = ScreenRectOf(SceneQuery::FindObject(last));
  // The item must start wholly past the right edge, or the tap would succeed without any
  // scrolling.
  ASSERT_GE(before.x, Screen::width()) << "the last hair item is already on the screen";

  // Unlocked, the item is selected by the tap; a locked one could open a popup instead and leave
  // selectedIndex unchanged.
  Item("Hair", static_cast<int>(Slot("Hair").List.size()) - 1)->isLocked = false;
  EXPECT_EQ(Run("tap " + last), "");
  EXPECT_GT(strip->offset, 0) << "the strip did not move";
  ScreenRectF after = ScreenRectOf(SceneQuery::FindObject(last));
  // Half a pixel is allowed for rounding in the scroll offset.
  EXPECT_LE(after.x + after.w, Screen::width() + 0.5f) << "the item is still (partly) off the screen";
  EXPECT_EQ(m->selectedIndex, static_cast<int>(Slot("Hair").List.size()) - 1) << "the tap did not reach the item";
}

}  // namespace
