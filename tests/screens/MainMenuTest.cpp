// The main menu and the shared loading routine through the real "MyMainMenu" scene: the scene
// switches about 3 s of game time after Play, or later when loading is slower.
#include "ScreensFixture.h"
#include "platform/ui/Image.h"
#include "screens/MyMainMenu.h"

namespace {

class MainMenuTest : public ScreensTest {};

// Both times are in seconds; expectedSwitch counts from the tap on Play to the frame where the
// next scene is active.
struct BarCase {
  double loadSeconds;
  double expectedSwitch;
};

class BarTimingTest : public MainMenuTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTimingTest, SceneSwitchesWhenTheBarIsFullAndTheLoadHasFinished) {
  // TearDown puts this static back to 0.1, so a slow case does not carry over into later tests.
  SceneManager::loadSeconds = GetParam().loadSeconds;
  ASSERT_TRUE(SceneManager::LoadSceneNow("MyMainMenu"));
  Runtime::Tick();
  auto* menu = FindComponent<MyMainMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->uIElements.LoadingPanel->activeSelf());
  double pressed = Time::time;
  Tap("Canvas/PlayBtn");
  EXPECT_TRUE(menu->uIElements.LoadingPanel->activeSelf());
  double switched = RunUntilScene("ModeSelection");
  // The tolerance is two and a half frames of 1/60 s, about 0.042 s, because a switch can only be
  // seen at a frame boundary.
  EXPECT_NEAR(switched - pressed, GetParam().expectedSwitch, 2.5 / 60);
}

// Loads of 0.1 s and 1.0 s end before the 3 s bar, so the bar decides; a load of 4.5 s outlasts it
// and decides itself.
INSTANTIATE_TEST_SUITE_P(LoadTimes, BarTimingTest,
                         ::testing::Values(BarCase{0.1, 3.0}, BarCase{1.0, 3.0}, BarCase{4.5, 4.5}));

TEST_F(MainMenuTest, StartSendsShowAndLoadsTheProgressOnceAndPlaySendsItsClick) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Consent"));  // the façade objects
  SceneManager::LoadSceneNow("MyMainMenu");
  // Cleared after both scene loads but before the first frame, which sends Show; clearing after
  // the Tick would lose that event.
  AnalyticsSdk::ResetForTesting();
  Runtime::Tick();
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_TRUE(std::filesystem::exists(Kite_SaveLoad::FilePath()));
  Tap("Canvas/PlayBtn");
  EXPECT_EQ(Events(), (std::vector<std::string>{"MainMenu:Show", "MainMenu:PlayClick"}));
}

TEST_F(MainMenuTest, OnlyThePlayButtonSendsThePlayClickEachLeavesBehindTheBar) {
  struct Case {
    const char* button;
    const char* scene;
    std::vector<std::string> events;
  };
  const Case cases[] = {{"Canvas/PlayBtn", "ModeSelection", {"MainMenu:Show", "MainMenu:PlayClick"}},
                        {"Canvas/ChallengesBtn", "KiteMainMenu", {"MainMenu:Show"}}};
  ASSERT_TRUE(SceneManager::LoadSceneNow("Consent"));  // the façade objects
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    SceneManager::LoadSceneNow("MyMainMenu");
    AnalyticsSdk::ResetForTesting();
    Runtime::Tick();
    auto* menu = FindComponent<MyMainMenu>();
    ASSERT_NE(menu, nullptr);
    double pressed = Time::time;
    Tap(c.button);
    EXPECT_TRUE(menu->uIElements.LoadingPanel->activeSelf());
    double switched = RunUntilScene(c.scene);
    // The load time stays at the fixture's 0.1 s here, so the bar alone sets the 3 s for both
    // buttons.
    EXPECT_NEAR(switched - pressed, 3.0, 2.5 / 60);
    EXPECT_EQ(Events(), c.events);
  }
}

TEST_F(MainMenuTest, FrozenGameTimeHoldsTheBarAndTheScene) {
  SceneManager::LoadSceneNow("MyMainMenu");
  Time::timeScale = 0;
  Runtime::Tick();  // a frame of frozen game time before the tap
  Tap("Canvas/PlayBtn");
  // Five seconds would be enough to fill the 3 s bar if game time were running.
  Runtime::RunFor(5);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyMainMenu");
  EXPECT_FLOAT_EQ(FindComponent<MyMainMenu>()->uIElements.fillbar->fillAmount, 0);
  // No second tap follows: the load begun while time stood still has to carry on by itself.
  Time::timeScale = 1;
  RunUntilScene("ModeSelection");
}

}  // namespace
