// The feedback of balance changes outside payouts: the coin label counts from the old balance to
// the new one on the real clock (also with the game clock stopped), a "+2000" / "−300" floats
// beside it and goes, a change during a count goes on from the shown value, the screen showing
// the final balance again does not cut the count short; unlocks burst over their widget; none of
// it takes a tap. Then the mode selection screen's purchase and free coins, end to end.
#include "ads/MyAdsManager.h"
#include "kit/CoinCount.h"
#include "kit/EffectsLayer.h"
#include "kit/ItemInfo.h"
#include "kit/UnlockBurst.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "screens/ModeSelection.h"
#include "ScreensFixture.h"

namespace {

class CoinFeedbackTest : public ScreensTest {
 protected:
  // A coin label near the top of a plain screen, as the game's screens lay theirs out.
  Text* MakeLabel(const std::string& shown) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->transform.Stretch();
    canvas->AddComponent<Canvas>();
    Text* t = Layout::Label(canvas, "Coins", shown, 36, {-40, -60}, {200, 60}, Color::Black(), Layout::kTopRight);
    Runtime::Tick();
    return t;
  }
  // The labels shown frame by frame until they stop changing for a while (at most 3 s).
  static std::vector<std::string> Shown(Text* label) {
    std::vector<std::string> out{label->text};
    for (int frame = 0, still = 0; frame < 180 && still < 30; ++frame) {
      Runtime::Tick();
      still = label->text == out.back() ? still + 1 : 0;
      if (label->text != out.back()) out.push_back(label->text);
    }
    return out;
  }
  static std::vector<Text*> Floats() {
    std::vector<Text*> out;
    GameObject* layer = SceneQuery::FindObject("Effects");
    if (!layer) return out;
    for (Text* t : layer->GetComponentsInChildren<Text>()) out.push_back(t);
    return out;
  }
  static int Bursts() {
    GameObject* layer = SceneQuery::FindObject("Effects");
    return layer ? static_cast<int>(layer->GetComponentsInChildren<ParticleEffect>().size()) : 0;
  }
  static std::vector<int> Numbers(const std::vector<std::string>& shown) {
    std::vector<int> out;
    for (const std::string& s : shown) out.push_back(std::stoi(s));
    return out;
  }
};

TEST_F(CoinFeedbackTest, TheLabelCountsToTheNewBalanceAndTheDifferenceFloatsThenGoes) {
  struct Case {
    int from, to;
    const char* floatText;
    float timeScale;
  };
  const Case cases[] = {{2000, 4000, "+2000", 1}, {2000, 1700, "\u2212300", 1}, {500, 2500, "+2000", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floatText);
    StartApp();
    Time::timeScale = c.timeScale;  // a stopped game clock (a paused level) does not stop the count
    Text* label = MakeLabel(std::to_string(c.to));
    CoinCount::Show(label, c.from, c.to);
    EXPECT_EQ(label->text, std::to_string(c.from)) << "the count starts from the old balance";
    ASSERT_EQ(Floats().size(), 1u);
    EXPECT_EQ(Floats()[0]->text, c.floatText);
    ScreenRectF l = ScreenRectOf(label->gameObject()), f = ScreenRectOf(Floats()[0]->gameObject());
    EXPECT_GT(f.y, l.y) << "the float sits below the coin label";
    EXPECT_LT(f.y, l.y + 3 * l.h) << "the float strays from the label";

    const double start = Time::realtimeSinceStartup;
    std::vector<int> shown = Numbers(Shown(label));
    EXPECT_GE(shown.size(), 10u) << "no visible count";
    EXPECT_EQ(shown.back(), c.to);
    for (size_t i = 1; i < shown.size(); ++i)
      EXPECT_TRUE(c.to > c.from ? shown[i] > shown[i - 1] : shown[i] < shown[i - 1]) << "not monotonic at " << i;
    EXPECT_LE(Time::realtimeSinceStartup - start, CoinCount::seconds + 0.6);
    Runtime::RunFor(1.2);
    EXPECT_TRUE(Floats().empty()) << "the float stays";
    Time::timeScale = 1;
  }
}

TEST_F(CoinFeedbackTest, AChangeDuringACountGoesOnFromTheShownValueAndOnlyAnotherWriterStopsIt) {
  Text* label = MakeLabel("1000");
  CoinCount::Show(label, 3000, 1000);
  Runtime::RunFor(CoinCount::seconds / 2);
  const int midway = std::stoi(label->text);
  ASSERT_LT(midway, 3000);
  ASSERT_GT(midway, 1000);
  // The screen shows the final balance again (as a redraw does): the count goes on.
  label->text = "1000";
  Runtime::Tick();
  EXPECT_NE(label->text, "1000");
  // A second purchase: from what is shown, down to the new balance, with a float of its own.
  CoinCount::Show(label, 1000, 600);
  EXPECT_LE(std::stoi(label->text), midway);
  EXPECT_GT(std::stoi(label->text), 600);
  EXPECT_EQ(Floats().size(), 2u);
  Runtime::RunFor(CoinCount::seconds + 0.1);
  EXPECT_EQ(label->text, "600");
  // Someone writing another value takes the label over.
  CoinCount::Show(label, 600, 100);
  label->text = "hello";
  Runtime::RunFor(CoinCount::seconds + 0.1);
  EXPECT_EQ(label->text, "hello");
}

TEST_F(CoinFeedbackTest, FeedbackTakesNoTapsAndBurstsEndWithinASecond) {
  Text* label = MakeLabel("2000");
  GameObject* canvas = label->gameObject()->parent();
  Button* under = Layout::MakeButton(canvas, "Under", "", "", {0, 0}, {720, 1280});
  int taps = 0;
  under->onClick.AddListener([&] { ++taps; });
  Runtime::Tick();
  CoinCount::Show(label, 0, 2000);
  UnlockBurst::At(under->gameObject());
  Runtime::Tick();
  EXPECT_EQ(Bursts(), 2) << "stars and sparkles";
  ScreenRectF f = ScreenRectOf(Floats().at(0)->gameObject());
  EXPECT_TRUE(Input::TapAt(f.x + f.w / 2, f.y + f.h / 2)) << "the float took the tap";
  EXPECT_TRUE(Input::TapAt(360, 640)) << "the burst took the tap";
  EXPECT_EQ(taps, 2);
  Runtime::RunFor(UnlockBurst::kSeconds + 0.1);
  EXPECT_EQ(Bursts(), 0);
  // Nothing bursts for a widget that is not on the screen.
  under->gameObject()->transform.localPosition = {5000, 0, 0};
  UnlockBurst::At(under->gameObject());
  EXPECT_EQ(Bursts(), 0);
}

TEST_F(CoinFeedbackTest, ModeSelectionCountsItsPurchasesAndFreeCoinsAndBurstsTheBoughtCard) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Consent"));
  Kite_SaveLoad::LoadProgress();
  GameManager::Instance().Initialized = true;
  ASSERT_TRUE(SceneManager::LoadSceneNow("ModeSelection"));
  Runtime::Tick();
  auto* screen = FindObjectOfType<ModeSelection>();
  ASSERT_NE(screen, nullptr);
  const int price = screen->itemInfo[1]->requiredCoins;
  Tap("Canvas/Cards/Card1");
  EXPECT_EQ(screen->totalCoins->text, "2000") << "the label counts down from the old balance";
  ASSERT_EQ(Floats().size(), 1u);
  EXPECT_EQ(Floats()[0]->text, "\u2212" + std::to_string(price));
  EXPECT_EQ(Bursts(), 2);
  std::vector<int> shown = Numbers(Shown(screen->totalCoins));
  EXPECT_EQ(shown.back(), 2000 - price);

  Tap("Canvas/FreeCoinsBtn");
  MyAdsManager::Instance()->onRewardedVideoAdCompletedEvent.Raise();
  ASSERT_EQ(Floats().size(), 1u);
  EXPECT_EQ(Floats()[0]->text, "+2000");
  EXPECT_EQ(Bursts(), 0) << "coins are not an unlock";
  EXPECT_EQ(Numbers(Shown(screen->totalCoins)).back(), 4000 - price);
}

}  // namespace
