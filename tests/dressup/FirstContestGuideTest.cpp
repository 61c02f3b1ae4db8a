// The first-contest guide through the real scene and real touches: four hints on a new player's
// first dressing visit, each gone with a tap (which still reaches the control under it) or once
// done; shown once (a restart on the same storage shows none), skippable, never over an advert.
#include "DressUpFixture.h"
#include "dressup/FirstContestGuide.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"

using namespace dressup_test;

namespace {

class Guide : public DressUpTest {
 protected:
  void SetUp() override {
    DressUpTest::SetUp();
    PlayerPrefs::Reload();
  }
  void Restart() {
    Runtime::Shutdown();
    StartApp();
    PlayerPrefs::Reload();
  }
  FirstContestGuide* GuideOf(DressUpMode* m) {
    auto* g = FindObjectOfType<FirstContestGuide>();
    EXPECT_NE(g, nullptr);
    (void)m;
    return g;
  }
  // The name of the hint on screen, or "" when none is.
  static std::string Shown(FirstContestGuide* g) {
    std::string on;
    for (GameObject* h : g->hints)
      if (h->activeInHierarchy()) on += std::string(on.empty() ? "" : "+") + h->name;
    return on;
  }
  void Touch(Button* b) {
    std::string why;
    ASSERT_TRUE(Input::TapButton(b, &why)) << why;
    Runtime::RunFrames(3);
  }
  Button* CategoryButton(const std::string& c) {
    return mode_->CategoryImage.at(Cat(c))->gameObject()->GetComponent<Button>();
  }
  Button* BackButton() { return mode_->uIElements.BackBtn->GetComponent<Button>(); }
  // Dresses the basics with real touches, the strip closed after each.
  void TouchBasics() {
    for (const char* c : {"Dress", "Hair", "Shoes"}) {
      Touch(CategoryButton(c));
      Touch(Item(c, kFree)->itemBtn);
      Touch(BackButton());
    }
  }
};

TEST_F(Guide, ANewPlayerSeesFourHintsOnceEachGoingWithATapThatStillActs) {
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  FirstContestGuide* g = GuideOf(m);
  Runtime::RunFrames(2);
  EXPECT_EQ(Shown(g), "OpenCategory");
  EXPECT_EQ(PlayerPrefs::GetInt(FirstContestGuide::kShownKey), 1);
  // The tap on a category opens it (the hint takes no tap) and the hint goes: the next one is up.
  Touch(CategoryButton("Dress"));
  EXPECT_TRUE(Active(m->uIElements.BackBtn)) << "the category did not open under the hint";
  EXPECT_EQ(Shown(g), "PickItem");
  // A tap anywhere dismisses a hint that has been read; the needed-items hint follows.
  Input::PointerDown(360, 500);
  Input::PointerUp(360, 500);
  Runtime::RunFrames(3);
  EXPECT_EQ(Shown(g), "PickItem") << "a tap at once swept the hint away unread";
  Runtime::RunFor(FirstContestGuide::kReadSeconds);
  Input::PointerDown(360, 500);
  Input::PointerUp(360, 500);
  Runtime::RunFrames(3);
  EXPECT_EQ(Shown(g), "Needed");
  Runtime::RunFor(FirstContestGuide::kReadSeconds);
  Touch(Item("Dress", kFree)->itemBtn);
  EXPECT_EQ(LookOf("Dress").worn, kFree) << "the item was not put on under the hint";
  // The submit hint waits for a complete look, then points at the button until it is used.
  EXPECT_EQ(Shown(g), "");
  Touch(BackButton());
  for (const char* c : {"Hair", "Shoes"}) {
    Touch(CategoryButton(c));
    Touch(Item(c, kFree)->itemBtn);
    Touch(BackButton());
  }
  Runtime::RunFrames(3);
  EXPECT_EQ(Shown(g), "Submit");
  Touch(m->uIElements.AllButtons->Find("SubmitButton")->GetComponent<Button>());
  EXPECT_TRUE(Active(m->uIElements.SubmitPanel));
  EXPECT_EQ(g->step(), FirstContestGuide::Done);
  EXPECT_EQ(Shown(g), "");

  // The next start on the same storage shows no hint in a whole visit.
  Restart();
  m = EnterDressing("TrendyDressUp", 0);
  g = GuideOf(m);
  bool ever = false;
  for (int i = 0; i < 120; ++i) {
    Runtime::Tick();
    ever = ever || !Shown(g).empty();
  }
  TouchBasics();
  Runtime::RunFor(1);
  EXPECT_FALSE(ever || !Shown(g).empty());
}

TEST_F(Guide, HintsDoneBeforeTheirTurnArePassedOver) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  FirstContestGuide* g = GuideOf(m);
  Runtime::RunFrames(2);
  ASSERT_EQ(Shown(g), "OpenCategory");
  // One category opened and the basics dressed before any hint was dismissed by a tap of its
  // own: the guide goes straight to the submit hint.
  TouchBasics();
  Runtime::RunFrames(3);
  EXPECT_EQ(Shown(g), "Submit");
  (void)m;
}

TEST_F(Guide, SkipEndsTheGuideForGood) {
  DressUpMode* m = EnterDressing("StyleAndFashionDressUp", 1);
  FirstContestGuide* g = GuideOf(m);
  Runtime::RunFrames(2);
  ASSERT_EQ(Shown(g), "OpenCategory");
  Touch(g->skip->GetComponent<Button>());
  EXPECT_EQ(g->step(), FirstContestGuide::Done);
  TouchBasics();
  EXPECT_EQ(Shown(g), "");
  EXPECT_FALSE(Active(g->skip));
  Restart();
  m = EnterDressing("StyleAndFashionDressUp", 1);
  Runtime::RunFrames(5);
  EXPECT_EQ(Shown(GuideOf(m)), "");
}

TEST_F(Guide, APlayerWithContestsBehindThemGetsNoGuide) {
  SaveData::Instance().LevelIndex = 3;
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  Runtime::RunFrames(5);
  EXPECT_EQ(Shown(GuideOf(m)), "");
}

// Neither a full-screen advert nor the announcement before one ever has a hint over it; the hint
// comes back, undismissed, once the advert has closed.
TEST_F(Guide, NoHintIsEverOverAnAdvert) {
  MakeAds(true);
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  FirstContestGuide* g = GuideOf(m);
  Runtime::RunFrames(2);
  ASSERT_EQ(Shown(g), "OpenCategory");
  Runtime::RunFor(2.1);  // adverts wait for the screen to rest after a touch
  MyAdsManager::instance->ShowInterstitialAds();
  ASSERT_TRUE(Runtime::RunUntil([] { return AdSimulator::IsFullScreenAdvertUp(); }, 3)) << "no advert came up";
  // The advert comes up within a frame, drawn on top of the scene; from its next frame on the
  // hint is gone, not just covered.
  bool overAdvert = false;
  Runtime::Tick();
  while (AdSimulator::IsFullScreenAdvertUp() && Time::realtimeSinceStartup < 60) {
    overAdvert = overAdvert || !Shown(g).empty() || Active(g->skip);
    Runtime::Tick();
  }
  EXPECT_FALSE(overAdvert);
  Runtime::RunFrames(3);
  EXPECT_EQ(Shown(g), "OpenCategory");
  // The paced advert's announcement.
  m->uIElements.AdPanel->SetActive(true);
  Runtime::RunFrames(2);
  EXPECT_EQ(Shown(g), "");
  m->uIElements.AdPanel->SetActive(false);
  Runtime::RunFrames(2);
  EXPECT_EQ(Shown(g), "OpenCategory");
}

}  // namespace
