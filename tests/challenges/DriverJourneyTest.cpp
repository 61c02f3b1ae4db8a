// A whole journey through the challenges with the scripted driver, as a player (tap) and as the
// level content (call): every controller answers to its type name for call, get and set.
#include "platform/automation/ScriptRunner.h"
#include "challenges/ChallengesFixture.h"

namespace {

// Runs the whole journey as one script on the real scenes, mixing taps on buttons with calls to
// controller methods and reads of their fields. A step that fails shows up in the script's result.
// The values read on the way and the shared records left at the end are then checked.
class DriverJourneyTest : public ChallengesTest {};

TEST_F(DriverJourneyTest, FromTheChallengesMenuToAWonLevel) {
  ScriptRunner runner;
  Open("KiteMainMenu");
  // Open only builds the first scene, so the script begins with two frames to let its components
  // start before it reads them.
  ScriptResult r = runner.RunText(R"(
frames 2
get Kite_MainMenu.loadTime
set Kite_MainMenu.menu_UI.inputName.text ava
call Kite_MainMenu.CreateProfile
get Kite_MainMenu.menu_UI.profileName
tap Canvas/MenuPanel/PlayBtn
wait-scene MyPlayerSelection 6
frames 2
call Kite_PlayerSelection.ScrollSelect 1
get Kite_PlayerSelection.playerProps.1.isLocked
tap Canvas/BuyBtn
tap Canvas/BuyingPopup/Card/BuyWithCoinsBtn
get Kite_PlayerSelection.playerProps.1.isLocked
wait 1  # the coin label counts down to the new balance
get Kite_PlayerSelection.uIElements.totalCoins
tap Canvas/NextBtn
wait-scene MyLevelSelection 5
frames 2
get Kite_LevelSelection.normalLevelProps.1.gamelLevel
tap Canvas/NormalLevelPanel/Level1
call Kite_LevelSelection.PlayLevel
wait-scene MyGamePlay 5
wait-active Canvas/InstructionPanel/Card/StartBtn 2
tap Canvas/InstructionPanel/Card/StartBtn
wait 2
call Kite_GameController.LevelComplete
wait-get Kite_GameController.gameplay_UI.levelCompletePanel true 3
get Kite_GameController.gameplay_UI.gameLevel
)");
  ASSERT_TRUE(r.ok()) << r.Report();
  // Just the plain get lines print, in script order; wait-get waits for its value and adds nothing
  // here.
  EXPECT_EQ(r.printed, (std::vector<std::string>{
                           "Kite_MainMenu.loadTime = 4",
                           "Kite_MainMenu.menu_UI.profileName = AVA",
                           "Kite_PlayerSelection.playerProps.1.isLocked = true",
                           "Kite_PlayerSelection.playerProps.1.isLocked = false",
                           "Kite_PlayerSelection.uIElements.totalCoins = 1200",
                           "Kite_LevelSelection.normalLevelProps.1.gamelLevel = true",
                           "Kite_GameController.gameplay_UI.gameLevel = 1",
                       }));
  // Winning the first level opens the second. The player index counts from 0, so ScrollSelect 1
  // leaves 1 here.
  EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 2);
  EXPECT_EQ(GameManager::Instance().selectedPlayer, 1);
}

}  // namespace
