// The level controller through the real runway scene: set-up of level and model, the typed
// instruction, the minute/second timer, rewards for winning and failing, pause, and leaving.
#include <functional>
#include <limits>

#include "challenges/AccessoryRain.h"
#include "challenges/ChallengesFixture.h"
#include "challenges/Kite_GameController.h"
#include "challenges/MeshRenderer.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {

// Plays the level controller in the real runway scene, one scene build for each call of Play. A
// test adjusts the controller before it starts, ends or pauses the level by a direct call, a tap
// or the running clock, and then reads the panels, the coins in memory and the save file. gc_
// belongs to the scene that Play built last, so after a reload the controller has to be looked up
// again.
class GameControllerTest : public ChallengesTest {
 protected:
  // Builds the runway, lets `configure` change the laid-out controller, then starts it.
  Kite_GameController* Play(const std::function<void(Kite_GameController&)>& configure = nullptr) {
    // Open builds the scene without a tick, so configure changes the level records before the
    // controller starts and reads them. With Start in its place the changes would come after the
    // set-up.
    Open("MyGamePlay");
    gc_ = FindObjectOfType<Kite_GameController>(true);
    EXPECT_NE(gc_, nullptr);
    if (configure) configure(*gc_);
    Runtime::Tick();
    return gc_;
  }
  // A level that starts at once (no instruction) and counts time only.
  static void PlainTimedLevel(Kite_GameController& c, int seconds, int timeReward) {
    // Every level gets the same settings, so the helper works whichever level is selected. The win
    // and lose rewards stay as laid out, and tests that check exact sums set those themselves
    // after this call.
    for (auto& l : c.gameplay_Level_Props) {
      l.showInstruction = false;
      l.timeInSeconds = seconds;
      l.timeReward = timeReward;
      l.isKillingIncluded = false;
      l.isObjecttiveIncluded = false;
    }
  }
  std::string Shown() const { return gc_->gameplay_UI.levelTime->text; }
  bool RunUntilTime(const std::string& shown) {
    // The 200 seconds are a limit on the virtual clock. If the text never appears the result is
    // false, which callers must assert.
    return Runtime::RunUntil([&] { return Shown() == shown; }, 200);
  }
  Kite_GameController* gc_ = nullptr;
};

// With 125 s the first label is 02 : 05. Five ticks later 120 s are left, shown as 01 : 00 and not
// 02 : 00, and the next tick shows 119 s as 01 : 59.
TEST_F(GameControllerTest, TheTimerShowsMinutesAndSecondsWithTheSixtySecondRule) {
  Play([](Kite_GameController& c) { PlainTimedLevel(c, 125, 0); });
  // Seeded with the first label, so back() is valid from the start and the list grows only when
  // the label changes, not on each frame.
  std::vector<std::string> shown{Shown()};
  Runtime::RunUntil(
      [&] {
        if (Shown() != shown.back()) shown.push_back(Shown());
        return shown.size() >= 8;
      },
      20);
  EXPECT_EQ(shown, (std::vector<std::string>{"02 : 05", "02 : 04", "02 : 03", "02 : 02", "02 : 01", "01 : 00",
                                             "01 : 59", "01 : 58"}));
  EXPECT_EQ(gc_->levelTimeText(), "01 : 58");
}

TEST_F(GameControllerTest, TheTimerCountsOncePerSecondOfRealTimeWithATick) {
  Play([](Kite_GameController& c) { PlainTimedLevel(c, 10, 0); });
  AudioSource::ClearHistory();
  // The extra 0.05 s carries the run just past the third tick: 10 - 3 leaves 7 on the label, with
  // one sound for each tick.
  Runtime::RunFor(3.05);
  EXPECT_EQ(Shown(), "00 : 07");
  EXPECT_EQ(gc_->soundProps.countDownSFX->playCount(), 3);
}

// seconds and timeReward set up the level, stopAt is the label at which it is won, and expected is
// the time part of the payout alone, in whole coins.
struct TimeRewardCase {
  int seconds;
  const char* stopAt;
  int timeReward;
  int expected;
};

TEST_F(GameControllerTest, TheTimeRewardIsTheWholePartOfTimeLeftMinusOneOverTheLevelTime) {
  const TimeRewardCase cases[] = {
      {60, "00 : 30", 100, 48},  // (30 - 1) / 60 * 100
      {60, "00 : 59", 100, 96},  // (59 - 1) / 60 * 100 = 96.67
      {40, "00 : 35", 50, 42},   // (35 - 1) / 40 * 50 = 42.5
      {125, "01 : 00", 100, 95}, // "01 : 00" is two minutes: (120 - 1) / 125 * 100 = 95.2
  };
  // Each case resets the coins and builds the scene again, because a level that has ended cannot
  // be won a second time.
  for (const auto& c : cases) {
    SaveData::Instance().Coins = 1000;
    Play([&](Kite_GameController& k) {
      PlainTimedLevel(k, c.seconds, c.timeReward);
      // The win reward comes on top of the time part. In the first case 29 / 60 * 100 = 48.33 is
      // cut to 48, so 1000 coins become 1148 and the card shows 148.
      k.gameplay_Level_Props[0].winReward = 100;
    });
    ASSERT_TRUE(RunUntilTime(c.stopAt)) << c.stopAt;
    gc_->LevelComplete();
    EXPECT_EQ(SaveData::Instance().Coins, 1000 + 100 + c.expected) << c.seconds << " s, stopped at " << c.stopAt;
    EXPECT_EQ(gc_->gameplay_UI.levelCompleteCoins->text, std::to_string(100 + c.expected));
    EXPECT_EQ(StoredSave()["Coins"], 1000 + 100 + c.expected) << "paid and saved at once";
  }
}

TEST_F(GameControllerTest, WinningShowsTheCompletePanelAfterTheDelayOpensTheNextLevelAndFreezesTime) {
  Play([](Kite_GameController& c) { PlainTimedLevel(c, 60, 0); });
  gc_->LevelComplete();
  EXPECT_FALSE(Active(gc_->gameplay_UI.levelCompletePanel));
  EXPECT_FALSE(Active(gc_->playerProps[0].playerControls));
  // The panel comes about a second after the win, so it is checked as hidden before this run and
  // as shown after it.
  Runtime::RunFor(1.05);
  EXPECT_TRUE(Active(gc_->gameplay_UI.levelCompletePanel));
  EXPECT_FALSE(Active(gc_->gameplay_UI.gameCompletePanel));
  EXPECT_FALSE(gc_->soundProps.bgMusic->isPlaying());
  EXPECT_TRUE(gc_->soundProps.winSFX->isPlaying());
  EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 2);
  EXPECT_EQ(StoredSave()["LevelsUnlocked"], 2);
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_EQ(gc_->gameplay_UI.totalCoins->text, std::to_string(SaveData::Instance().Coins));
}

// Winning level index 0 would open the second level, but three are open already, so the count must
// stay at 3.
TEST_F(GameControllerTest, ReplayingAnOlderLevelDoesNotOpenAnother) {
  SaveData::Instance().LevelsUnlocked = 3;
  GameManager::Instance().selectedLevel = 0;
  Play([](Kite_GameController& c) { PlainTimedLevel(c, 60, 0); });
  gc_->LevelComplete();
  Runtime::RunFor(1.1);
  EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 3);
}

TEST_F(GameControllerTest, TheLastLevelShowsTheGameCompletePanel) {
  // The index counts from 0 and the runway has three levels, so 2 is the last one.
  GameManager::Instance().selectedLevel = 2;
  Play([](Kite_GameController& c) { PlainTimedLevel(c, 60, 0); });
  gc_->LevelComplete();
  Runtime::RunFor(1.1);
  EXPECT_TRUE(Active(gc_->gameplay_UI.gameCompletePanel));
  EXPECT_FALSE(Active(gc_->gameplay_UI.levelCompletePanel));
}

TEST_F(GameControllerTest, FailingPaysTheConsolationAndZeroesThePerformanceRewardsForTheVisit) {
  SaveData::Instance().Coins = 1000;
  // The order matters: PlainTimedLevel clears isObjecttiveIncluded, so it has to be switched on
  // again afterwards.
  Play([](Kite_GameController& c) {
    PlainTimedLevel(c, 60, 100);
    auto& l = c.gameplay_Level_Props[0];
    l.loseReward = 20;
    l.isObjecttiveIncluded = true;
    l.perObjectiveReward = 10;
  });
  ASSERT_TRUE(RunUntilTime("00 : 30"));
  // The count is set directly, as if two items had been caught. With 30 s left the time part is 29
  // / 60 * 100 = 48 and the objectives add 2 * 10 = 20.
  GameManager::Instance().objectivesAchieved = 2;
  gc_->LevelFailed();
  // Performance (48 + 2 * 10) is paid and saved; the consolation waits for the next save.
  EXPECT_EQ(SaveData::Instance().Coins, 1000 + 48 + 20 + 20);
  EXPECT_EQ(StoredSave()["Coins"], 1000 + 48 + 20);
  EXPECT_EQ(gc_->gameplay_UI.levelFailedCoins->text, std::to_string(48 + 20 + 20));
  const auto& l = gc_->gameplay_Level_Props[0];
  // The rewards are zeroed in the record of this scene's controller, so the change lasts only as
  // long as that controller does.
  EXPECT_EQ(l.timeReward, 0);
  EXPECT_EQ(l.perKillReward, 0);
  EXPECT_EQ(l.perObjectiveReward, 0);
  Runtime::RunFor(1.05);
  EXPECT_TRUE(Active(gc_->gameplay_UI.levelFailPanel));
  EXPECT_TRUE(gc_->soundProps.loseSFX->isPlaying());
  EXPECT_EQ(Time::timeScale, 0);

  // A retry is a new visit: the laid-out rewards are back.
  gc_->RetryLevel();
  EXPECT_TRUE(Active(gc_->gameplay_UI.loadingPanel));
  ASSERT_TRUE(RunUntilReloaded());
  Runtime::Tick();
  // The reload replaced the scene, so gc_ no longer points to the controller in play. The new one
  // has the laid-out reward of 50, not the 100 set above, because configure touched only the old
  // one.
  auto* fresh = FindObjectOfType<Kite_GameController>(true);
  EXPECT_EQ(fresh->gameplay_Level_Props[0].timeReward, 50);
  EXPECT_EQ(Time::timeScale, 0) << "the new visit opens on its instruction";
}

TEST_F(GameControllerTest, TimeUpFailsALevelThatFailsOnTimeUpAndPaysOnlyTheConsolation) {
  SaveData::Instance().Coins = 1000;
  Play([](Kite_GameController& c) {
    PlainTimedLevel(c, 3, 100);
    c.gameplay_Level_Props[0].loseReward = 20;
  });
  // Nothing calls LevelFailed here; the timer reaching zero has to end the level by itself.
  Runtime::RunFor(3.1);
  EXPECT_EQ(Shown(), "00 : 00");
  EXPECT_TRUE(GameManager::Instance().showStats);
  // The "minus one" of the time part would be -33 here; no time left pays no time reward.
  EXPECT_EQ(SaveData::Instance().Coins, 1000 + 20);
  EXPECT_EQ(gc_->gameplay_UI.levelFailedCoins->text, "20");
  Runtime::RunFor(1.1);
  EXPECT_TRUE(Active(gc_->gameplay_UI.levelFailPanel));
}

TEST_F(GameControllerTest, AWonLevelIsNotFailedWhenItsTimeRunsOutLater) {
  Play([](Kite_GameController& c) { PlainTimedLevel(c, 5, 0); });
  // At 1.5 s the label shows 00 : 04 and the second tick is half counted. That tick still lands
  // after the win, which gives the 00 : 03 checked below.
  Runtime::RunFor(1.5);
  gc_->LevelComplete();
  int coins = SaveData::Instance().Coins;
  // Eight seconds is well past the 3.5 s that were left, so a timer still running would have
  // reached zero and failed the level.
  Runtime::RunFor(8);
  EXPECT_TRUE(Active(gc_->gameplay_UI.levelCompletePanel));
  EXPECT_FALSE(Active(gc_->gameplay_UI.levelFailPanel));
  EXPECT_EQ(SaveData::Instance().Coins, coins);
  EXPECT_EQ(Shown(), "00 : 03") << "the timer stops at the end of the second it was counting";
}

TEST_F(GameControllerTest, ALevelEndsOnceAndItsRewardDoublesOnce) {
  SaveData::Instance().Coins = 1000;
  Play([](Kite_GameController& c) {
    PlainTimedLevel(c, 60, 0);
    c.gameplay_Level_Props[0].winReward = 100;
  });
  gc_->LevelComplete();
  // The level has ended with the first call, so this one and the LevelFailed after it must neither
  // pay nor open a panel: 1000 + 100 stays 1100.
  gc_->LevelComplete();
  gc_->LevelFailed();
  EXPECT_EQ(SaveData::Instance().Coins, 1100);
  Runtime::RunFor(1.1);
  EXPECT_FALSE(Active(gc_->gameplay_UI.levelFailPanel));
  Tap("Canvas/LevelCompletePanel/Card/DoubleBtn");
  EXPECT_EQ(SaveData::Instance().Coins, 1200);
  EXPECT_EQ(StoredSave()["Coins"], 1200);
  EXPECT_EQ(gc_->gameplay_UI.levelCompleteCoins->text, "200");
  // Called directly, past the button, so the refusal to double twice has to come from the
  // controller itself.
  gc_->DoubleYourReward();
  EXPECT_EQ(SaveData::Instance().Coins, 1200);
}

TEST_F(GameControllerTest, LevelRewardsAndTheirDoublingStopAtTheCoinMaximum) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The win fits: max - 150 + 100 = max - 50. Doubling adds another 100, which would pass the
  // 32-bit limit by 50, so the balance stops at the maximum instead of wrapping round to a
  // negative number.
  SaveData::Instance().Coins = kMax - 150;
  Play([](Kite_GameController& c) {
    PlainTimedLevel(c, 60, 0);
    c.gameplay_Level_Props[0].winReward = 100;
  });
  gc_->LevelComplete();
  EXPECT_EQ(SaveData::Instance().Coins, kMax - 50);
  Runtime::RunFor(1.1);
  Tap("Canvas/LevelCompletePanel/Card/DoubleBtn");
  EXPECT_EQ(SaveData::Instance().Coins, kMax);
  EXPECT_EQ(StoredSave()["Coins"], kMax);

  SaveData::Instance().Coins = kMax - 5;
  // A second build gives a level that has not ended yet, so the consolation can be tried too: max
  // - 5 + 20 must also stop at the maximum.
  Play([](Kite_GameController& c) {
    PlainTimedLevel(c, 60, 0);
    c.gameplay_Level_Props[0].loseReward = 20;
  });
  gc_->LevelFailed();
  EXPECT_EQ(SaveData::Instance().Coins, kMax);
}

TEST_F(GameControllerTest, DebugModePlaysTheChosenLevelModelAndTexture) {
  GameManager::Instance().selectedLevel = 0;
  Play([](Kite_GameController& c) {
    // In debug mode these fields count from 1 and override the stored selection: level 3 is index
    // 2, player 3 is playerProps[2] and texture 2 is playerTextures[1].
    c.isDebug = true;
    c.playLevel = 3;
    c.currentPlayer = 3;
    c.currentTexture = 2;
  });
  EXPECT_EQ(gc_->currentLevelIndex(), 2);
  EXPECT_EQ(gc_->gameplay_UI.gameLevel->text, "3");
  EXPECT_EQ(GameManager::Instance().selectedLevel, 2);
  Tap("Canvas/InstructionPanel/Card/StartBtn");
  Runtime::Tick();
  EXPECT_TRUE(Active("Canvas/Level3"));
  // The levels not played are removed rather than hidden: Find returns null, where a hidden object
  // would still be found.
  EXPECT_EQ(Find("Canvas/Level1"), nullptr);
  EXPECT_EQ(Find("Canvas/Level2"), nullptr);
  GameObject* lila = Find("Canvas/World/Lila");
  ASSERT_NE(lila, nullptr);
  EXPECT_TRUE(lila->activeInHierarchy());
  EXPECT_EQ(lila->GetComponent<SkinnedMeshRenderer>()->materials[1].GetTexture("_MainTex"),
            gc_->playerProps[2].playerTextures[1]);
  EXPECT_EQ(Find("Canvas/World/Mia"), nullptr);
}

TEST_F(GameControllerTest, ASelectionWithoutARecordPlaysTheNearestAndKeepsTheLaidOutTexture) {
  // Level and player go to the nearest record, 9 to the last index 2 and -1 to the first model,
  // Mia. Texture 7 is not moved to the nearest: the outfit keeps the texture it was laid out with.
  GameManager::Instance().selectedLevel = 9;
  GameManager::Instance().selectedPlayer = -1;
  GameManager::Instance().selectedTexture = 7;
  Play();
  EXPECT_EQ(gc_->currentLevelIndex(), 2);
  Tap("Canvas/InstructionPanel/Card/StartBtn");
  EXPECT_TRUE(Active("Canvas/World/Mia"));
  EXPECT_EQ(Get<Image>("Canvas/World/Mia/Outfit")->sprite, gc_->playerProps[0].playerTextures[0]);
}

TEST_F(GameControllerTest, TheChosenModelWearsItsTextureAtTheLevelsSpawnPoint) {
  // The stored selections count from 0, unlike the debug fields, so 1 means the second level,
  // model and texture, and the second spawn point.
  GameManager::Instance().selectedLevel = 1;
  GameManager::Instance().selectedPlayer = 1;
  GameManager::Instance().selectedTexture = 1;
  Play();
  Tap("Canvas/InstructionPanel/Card/StartBtn");
  GameObject* zoe = Find("Canvas/World/Zoe");
  ASSERT_NE(zoe, nullptr);
  EXPECT_TRUE(zoe->activeInHierarchy());
  EXPECT_EQ(zoe->transform.localPosition, Find("Canvas/World/SpawnPoint2")->transform.localPosition);
  EXPECT_EQ(Get<Image>("Canvas/World/Zoe/Outfit")->sprite, gc_->playerProps[1].playerTextures[1]);
  EXPECT_EQ(Get<Image>("Canvas/World/Zoe/Hair")->sprite->name, "08") << "only body materials change";
  EXPECT_TRUE(Active(gc_->playerProps[1].playerCamera));
  EXPECT_TRUE(gc_->playerProps[1].playerCamera->GetComponent<Camera>()->enabled());
  EXPECT_TRUE(Active(gc_->playerProps[1].playerControls));
  EXPECT_TRUE(Active(gc_->gameplay_UI.pauseBtn));
  // The other models are looked for only after one more frame, and must then be gone from the
  // scene, not just inactive.
  Runtime::Tick();
  EXPECT_EQ(Find("Canvas/World/Mia"), nullptr);
  EXPECT_EQ(Find("Canvas/World/Lila"), nullptr);
}

TEST_F(GameControllerTest, TheInstructionIsTypedCharacterByCharacterWhileGameTimeStands) {
  Play();
  const std::string& full = gc_->gameplay_Level_Props[0].levelInstruction;
  Text* typed = gc_->gameplay_UI.startInstruction;
  EXPECT_TRUE(Active(gc_->gameplay_UI.instructionPanel));
  EXPECT_FALSE(Active(gc_->gameplay_UI.pauseBtn));
  EXPECT_EQ(Time::timeScale, 0);
  // The first character is there after the single tick in Play. Game time stands at 0 throughout,
  // so the typing has to run on real time.
  EXPECT_EQ(typed->text, full.substr(0, 1));
  // Each frame (1/60 s) passes one 0.01 s wait: one character a frame.
  for (size_t n = 2; n <= 10; ++n) {
    Runtime::Tick();
    EXPECT_EQ(typed->text, full.substr(0, n));
  }
  Runtime::RunUntil([&] { return typed->text == full; }, 10);
  EXPECT_EQ(typed->text, full);
  EXPECT_EQ(Shown(), "00 : 40") << "no count-down before play starts";
  Tap("Canvas/InstructionPanel/Card/StartBtn");
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(Active(gc_->gameplay_UI.instructionPanel));
  EXPECT_TRUE(gc_->levelIsSetUp());
  // The count-down begins with the tap, so 1.1 s later one tick has passed and the laid-out 40 s
  // show as 39.
  Runtime::RunFor(1.1);
  EXPECT_EQ(Shown(), "00 : 39");
}

TEST_F(GameControllerTest, PauseStopsTheTimerAndGameTimeUntilResumed) {
  Play([](Kite_GameController& c) { PlainTimedLevel(c, 60, 0); });
  Runtime::RunFor(1.1);
  Tap("Canvas/PauseBtn");
  EXPECT_TRUE(Active(gc_->gameplay_UI.pausePanel));
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(AudioListener::pause());
  std::string before = Shown();
  // Three seconds would bring three ticks. The timer counts real time, so a time scale of 0 would
  // not by itself prove that the timer stands still.
  Runtime::RunFor(3);
  EXPECT_EQ(Shown(), before);
  Tap("Canvas/PausePanel/Card/ResumeBtn");
  EXPECT_FALSE(Active(gc_->gameplay_UI.pausePanel));
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(AudioListener::pause());
  Runtime::RunFor(1.1);
  EXPECT_NE(Shown(), before);
}

TEST_F(GameControllerTest, LeavingTheAppPausesTheLevelAndComingBackLeavesItPaused) {
  Play([](Kite_GameController& c) { PlainTimedLevel(c, 60, 0); });
  Runtime::RunFor(1.1);
  // Leaving the app has to open the same panel as the pause button, and the return further down
  // must not close it.
  Runtime::NotifyApplicationPause(true);
  EXPECT_TRUE(Active(gc_->gameplay_UI.pausePanel));
  EXPECT_EQ(Time::timeScale, 0);
  std::string before = Shown();
  Runtime::NotifyApplicationPause(false);
  Runtime::RunFor(3);
  EXPECT_TRUE(Active(gc_->gameplay_UI.pausePanel));
  EXPECT_EQ(Shown(), before) << "the timer waits for Resume";
  // Going away again while paused must not flip the pause off.
  Runtime::NotifyApplicationPause(true);
  Runtime::NotifyApplicationPause(false);
  Runtime::RunFor(2);
  EXPECT_EQ(Shown(), before);
  Tap("Canvas/PausePanel/Card/ResumeBtn");
  EXPECT_EQ(Time::timeScale, 1);
  Runtime::RunFor(1.1);
  EXPECT_NE(Shown(), before);
}

TEST_F(GameControllerTest, LeavingTheAppDoesNotPauseALevelThatHasEndedOrNotBegun) {
  // On its instruction: play has not begun.
  Play();
  Runtime::NotifyApplicationPause(true);
  Runtime::NotifyApplicationPause(false);
  EXPECT_FALSE(Active(gc_->gameplay_UI.pausePanel));
  // After a loss: the fail card stays the only card.
  gc_->StartPlaying();
  gc_->LevelFailed();
  Runtime::RunFor(1.1);
  Runtime::NotifyApplicationPause(true);
  Runtime::NotifyApplicationPause(false);
  EXPECT_FALSE(Active(gc_->gameplay_UI.pausePanel));
  EXPECT_TRUE(Active(gc_->gameplay_UI.levelFailPanel));
}

// Each result card puts a word on its picture's ribbon, inside the picture's lower part, and the
// retry arrow stands at its button's centre.
TEST_F(GameControllerTest, TheResultCardsWordTheirRibbonAndCentreTheRetryArrow) {
  Play();
  struct Case {
    const char* card;
    const char* word;
  };
  for (const Case& c : {Case{"LevelCompletePanel", "YOU WIN!"}, Case{"LevelFailPanel", "SO CLOSE!"},
                        Case{"GameCompletePanel", "CHAMPION!"}}) {
    SCOPED_TRACE(c.card);
    GameObject* panel = Find(std::string("Canvas/") + c.card);
    ASSERT_NE(panel, nullptr);
    // The cards are switched on directly instead of playing to each ending, and switched off again
    // at the end of the loop so that only one is up at a time.
    panel->SetActive(true);
    const std::string card = std::string("Canvas/") + c.card + "/Card/";
    GameObject* banner = Find(card + "Picture/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponent<Text>()->text, c.word);
    const ScreenRectF pic = ScreenRectOf(Find(card + "Picture")), word = ScreenRectOf(banner);
    EXPECT_GE(word.x, pic.x);
    EXPECT_LE(word.x + word.w, pic.x + pic.w);
    // The picture's top 60 percent is kept for the figure; the word has to lie wholly in the 40
    // percent below it.
    EXPECT_GE(word.y, pic.y + pic.h * 0.6f) << "on the ribbon, below the picture's figure";
    EXPECT_LE(word.y + word.h, pic.y + pic.h);
    const ScreenRectF btn = ScreenRectOf(Find(card + "RetryBtn"));
    const ScreenRectF arrow = ScreenRectOf(Find(card + "RetryBtn/Caption"));
    EXPECT_NEAR(arrow.x + arrow.w / 2, btn.x + btn.w / 2, 0.5f);
    EXPECT_NEAR(arrow.y + arrow.h / 2, btn.y + btn.h / 2, 0.5f);
    EXPECT_EQ(Find(card + "RetryBtn/Caption")->GetComponent<Text>(), nullptr) << "a drawn arrow, not a glyph";
    panel->SetActive(false);
  }
}

TEST_F(GameControllerTest, ALevelWithoutTimeHidesTheTimerAndIsSetUpAtOnce) {
  // With neither a timer nor an instruction there is nothing to wait for, so the first tick alone
  // must finish the set-up.
  Play([](Kite_GameController& c) {
    c.gameplay_Level_Props[0].isTimeBased = false;
    c.gameplay_Level_Props[0].showInstruction = false;
  });
  EXPECT_FALSE(Active("Canvas/TimerFrame"));
  EXPECT_TRUE(gc_->levelIsSetUp());
  EXPECT_TRUE(Active("Canvas/Level1"));
}

TEST_F(GameControllerTest, SoundSettingsSilenceTheLevel) {
  // Both settings are changed before Play, so they are in place when the controller starts. The
  // sources must be disabled, not merely silent at that moment.
  SaveData::Instance().isSound = false;
  SaveData::Instance().isMusic = false;
  Play();
  EXPECT_FALSE(gc_->soundProps.bgMusic->enabled());
  for (AudioSource* s : {gc_->soundProps.countDownSFX, gc_->soundProps.defaultBtnSFX, gc_->soundProps.gameCompleteSFX,
                         gc_->soundProps.loseSFX, gc_->soundProps.winSFX})
    EXPECT_FALSE(s->enabled());
}

TEST_F(GameControllerTest, NextLevelLoadsTheNextLevelAndTimeRunsAgain) {
  Play([](Kite_GameController& c) { PlainTimedLevel(c, 60, 0); });
  gc_->LevelComplete();
  Runtime::RunFor(1.1);
  Tap("Canvas/LevelCompletePanel/Card/NextBtn");
  // The selection moves from 0 to 1 at the tap, before the scene reloads, and the new controller
  // shows it counted from 1, as 2.
  EXPECT_EQ(GameManager::Instance().selectedLevel, 1);
  EXPECT_FALSE(Active(gc_->gameplay_UI.levelCompletePanel));
  ASSERT_TRUE(RunUntilReloaded());
  Runtime::Tick();
  EXPECT_EQ(FindObjectOfType<Kite_GameController>(true)->gameplay_UI.gameLevel->text, "2");
}

TEST_F(GameControllerTest, MainMenuLeadsHomeWithTimeRunning) {
  if (!SceneManager::IsRegistered("MyMainMenu")) GTEST_SKIP() << "the game's main menu is not built in";
  Play([](Kite_GameController& c) { PlainTimedLevel(c, 60, 0); });
  gc_->LevelComplete();
  Runtime::RunFor(1.1);
  ASSERT_EQ(Time::timeScale, 0);
  Tap("Canvas/LevelCompletePanel/Card/HomeBtn");
  std::vector<std::string> shown;
  Runtime::RunUntil(
      [&] {
        // The scene name is checked before the label is read: once the menu has replaced the
        // runway, gc_ belongs to a scene that is gone and must not be used.
        if (SceneManager::ActiveSceneName() != "MyGamePlay") return true;
        shown.push_back(gc_->gameplay_UI.loadProgressText->text);
        return false;
      },
      3);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyMainMenu");
  ExpectRisingPercentages(shown);
  // The win froze time at 0, and the scale carries over between scenes unless leaving the level
  // sets it back to 1.
  EXPECT_EQ(Time::timeScale, 1) << "the game's menu must not start frozen";
}

}  // namespace
