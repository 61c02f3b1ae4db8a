// The paced interstitial while dressing, through the real mode scene with real touches: it does
// not come up while a finger is on the screen or in the 2 s after a touch, and it does when the
// player has left the screen alone since the tap that announced it.
#include "DressUpFixture.h"

#include "platform/input/Input.h"

using namespace dressup_test;

namespace {

class PacedTouch : public DressUpTest {
 protected:
  // A finger on the item's button (scrolling its strip into view first, as a drag would).
  void TouchItem(const std::string& category, int i) {
    std::string why;
    ASSERT_TRUE(Input::TapButton(Item(category, i)->itemBtn, &why)) << why;
  }
  DressUpMode* DressingWithPacingOpen() {
    MakeAds(true);
    DressUpMode* m = EnterDressing("SummerFashion", 2);
    ClickCategory("Dress");
    Runtime::RunFor(46);
    EXPECT_TRUE(m->canShowInterstitial);
    return m;
  }
};

struct TouchCase {
  const char* name;
  double touchAfter;  // seconds after the announcing tap; negative: no second touch
  bool held;          // the finger stays down until the advert would start
  bool shown;
};

class PacedTouchCase : public PacedTouch, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(PacedTouchCase, TheAnnouncedInterstitialWaitsForTheFingerToRest) {
  DressUpMode* m = DressingWithPacingOpen();
  const int shows = InterstitialShows();
  TouchItem("Dress", kFree);
  ASSERT_TRUE(Active(m->uIElements.AdPanel)) << "the paced advert was not announced";
  const TouchCase& c = GetParam();
  if (c.touchAfter >= 0) {
    Runtime::RunFor(c.touchAfter);
    Input::PointerDown(360, 640);  // on the announcement panel
    if (!c.held) Input::PointerUp(360, 640);
  }
  ASSERT_TRUE(Runtime::RunUntil([m] { return !Active(m->uIElements.AdPanel); }, 3));
  Runtime::RunFrames(2);
  EXPECT_EQ(InterstitialShows(), shows + (c.shown ? 1 : 0));
  if (c.held) Input::PointerUp(360, 640);
}

INSTANTIATE_TEST_SUITE_P(Touches, PacedTouchCase,
                         ::testing::Values(TouchCase{"NoTouchSinceTheTap", -1, false, true},
                                           TouchCase{"ATapOneSecondLater", 1.0, false, false},
                                           TouchCase{"ATapJustBeforeItStarts", 1.9, false, false},
                                           TouchCase{"AFingerHeldDown", 0.5, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
