// The phone's back key (Escape in a window) on the real scenes: a popup closes, an open item
// strip or the submit stage steps back, a screen with a back button leaves through it, both main
// menus ask before quitting and a running level pauses.
#include "ScreensFixture.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"

namespace {

class BackKeyTest : public ScreensTest {};

struct BackCase {
  const char* scene;
  const char* before;  // driver lines that bring the screen to the state tested
  const char* after;   // driver lines that must hold once back has been pressed
  const char* again = nullptr;  // if set, back is pressed once more and these lines must hold
};

TEST_F(BackKeyTest, BackClosesThePopupOrStepsBackOnEveryScreen) {
  const BackCase cases[] = {
      {"ModeSelection", "frames 2", "wait-scene MyMainMenu 5"},
      {"ModeSelection", "frames 2\ntap Canvas/Cards/Card3\nwait-active Canvas/NotEnoughPanel 1",
       "frames 2\nwait-get ModeSelection.notEnoughPanel false 1\nwait 4\nwait-scene ModeSelection 1"},
      {"TrendyDressUp",
       "wait-active Canvas/GamePanel 6\ntap Canvas/AllScroller/CategoryScroller/Content/CategoryHair\n"
       "wait-active Canvas/AllScroller/ItemsScroller/HairScroller 1",
       "frames 2\nwait-active Canvas/AllScroller/CategoryScroller 1\n"
       "wait-get DressUpMode.uIElements.BackBtn false 1"},
      {"TrendyDressUp",
       "wait-active Canvas/GamePanel 6\ntap Canvas/GamePanel/AllButtons/SubmitButton\n"
       "wait-active Canvas/WarningPanel 1",
       "frames 2\nwait-get DressUpMode.uIElements.WarningPanel false 1"},
      {"TrendyDressUp",
       "wait-active Canvas/GamePanel 6\n"
       "tap Canvas/AllScroller/CategoryScroller/Content/CategoryDress\n"
       "tap Canvas/AllScroller/ItemsScroller/DressScroller/Content/Item3\ntap Canvas/AllScroller/BackBtn\n"
       "tap Canvas/AllScroller/CategoryScroller/Content/CategoryHair\n"
       "tap Canvas/AllScroller/ItemsScroller/HairScroller/Content/Item3\ntap Canvas/AllScroller/BackBtn\n"
       "tap Canvas/AllScroller/CategoryScroller/Content/CategoryShoes\n"
       "tap Canvas/AllScroller/ItemsScroller/ShoesScroller/Content/Item3\ntap Canvas/AllScroller/BackBtn\n"
       "tap Canvas/GamePanel/AllButtons/SubmitButton\nwait-active Canvas/GamePanel/SubmitPanel 1",
       "frames 2\nwait-get DressUpMode.uIElements.SubmitPanel false 1\nwait-active Canvas/AllScroller 1"},
      {"MyPlayerSelection", "frames 2", "wait-scene MyMainMenu 2"},
      {"MyMainMenu", "frames 2", "wait-get MyMainMenu.uIElements.ExitDialogue true 1",
       "wait-get MyMainMenu.uIElements.ExitDialogue false 1\nwait 1\nwait-scene MyMainMenu 1"},
      {"KiteMainMenu", "frames 2", "wait-get Kite_MainMenu.menu_UI.ExitDialogue true 1",
       "wait-get Kite_MainMenu.menu_UI.ExitDialogue false 1"},
      {"MyGamePlay",
       "wait-active Canvas/InstructionPanel/Card/StartBtn 2\ntap Canvas/InstructionPanel/Card/StartBtn\nwait 1",
       "wait-get Kite_GameController.gameplay_UI.pausePanel true 1",
       "wait-get Kite_GameController.gameplay_UI.pausePanel false 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + ": " + c.before);
    ASSERT_TRUE(SceneManager::LoadSceneNow(c.scene));
    ScriptRunner runner;
    // A frame passes between the last tap and the key, as it always does on a phone.
    ScriptResult before = runner.RunText(std::string(c.before) + "\nframes 1");
    ASSERT_TRUE(before.ok()) << before.Report();
    EXPECT_TRUE(Input::PressBack()) << "nothing took the back key";
    ScriptResult after = runner.RunText(c.after);
    EXPECT_TRUE(after.ok()) << after.Report();
    if (!c.again) continue;
    EXPECT_TRUE(Input::PressBack()) << "nothing took the second back key";
    ScriptResult again = runner.RunText(c.again);
    EXPECT_TRUE(again.ok()) << again.Report();
  }
}

TEST_F(BackKeyTest, TheMainMenusQuitDialogEndsTheRunOnlyThroughQuit) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("MyMainMenu"));
  ScriptRunner runner;
  ScriptResult open = runner.RunText("frames 2\ntap Canvas/ExitBtn\nwait-active Canvas/ExitDialogue/Card/QuitBtn 1\n"
                                     "tap Canvas/ExitDialogue/Card/CloseBtn\nframes 2");
  ASSERT_TRUE(open.ok()) << open.Report();
  EXPECT_FALSE(Runtime::quitRequested()) << "STAY keeps the game";
  ScriptResult quit = runner.RunText("tap Canvas/ExitBtn\nwait-active Canvas/ExitDialogue/Card/QuitBtn 1\n"
                                     "tap Canvas/ExitDialogue/Card/QuitBtn");
  ASSERT_TRUE(quit.ok()) << quit.Report();
  EXPECT_TRUE(Runtime::quitRequested());
}

}  // namespace
