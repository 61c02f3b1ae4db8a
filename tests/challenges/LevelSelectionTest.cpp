// The level list through its real scene: levels open up to LevelsUnlocked, the selection
// colours, special events opening strictly in order for coins, and play.
#include "challenges/ChallengesFixture.h"
#include "challenges/Kite_LevelSelection.h"
#include "kit/CoinCount.h"
#include "platform/engine/OpTable.h"

namespace {

class LevelSelectionTest : public ChallengesTest {
 protected:
  // Looks the component up on every call, so the result belongs to the scene now open. Call it
  // after Start or Open, and don't keep the pointer across a scene change.
  Kite_LevelSelection* List() { return FindObjectOfType<Kite_LevelSelection>(); }
  static std::string Level(int n) { return "Canvas/NormalLevelPanel/Level" + std::to_string(n); }
  static std::string Event(int n) { return "Canvas/SpecialLevelPanel/Event" + std::to_string(n); }
};

TEST_F(LevelSelectionTest, LevelsOpenUpToLevelsUnlocked) {
  for (int unlocked : {1, 2, 3}) {
    // The save is set before the scene starts, and the scene starts anew for each value. With
    // unlocked = 2, levels 1 and 2 must be open and level 3 locked.
    SaveData::Instance().LevelsUnlocked = unlocked;
    Start("MyLevelSelection");
    const LevelSelectionUI& ui = List()->levelSelectionUI;
    for (int n = 1; n <= 3; ++n) {
      bool open = n <= unlocked;
      EXPECT_EQ(Interactable(Level(n)), open) << "level " << n << " with " << unlocked << " unlocked";
      EXPECT_EQ(Active(Level(n) + "/Number"), open);
      // Checked for locked levels as well: their number object is hidden but must still hold the
      // right text.
      EXPECT_EQ(TextOf(Level(n) + "/Number"), std::to_string(n));
      EXPECT_EQ(Get<Image>(Level(n))->sprite, open ? ui.defaultImage : ui.lockedImage);
    }
  }
}

TEST_F(LevelSelectionTest, ASubmissionInADressUpModeOpensTheNextLevel) {
  if (!SceneManager::IsRegistered("SummerFashion")) GTEST_SKIP() << "the dress-up modes are not built in";
  Start("MyLevelSelection");
  EXPECT_FALSE(Interactable(Level(2)));
  Start("SummerFashion");
  Component* mode = SceneQuery::FindComponent("DressUpMode");
  ASSERT_NE(mode, nullptr);
  // The submission is looked up by name in the component's operation table, so this test needs no
  // header of the dress-up modes. Both lookups are asserted first because a null would be
  // dereferenced in the call.
  const OpTable::Fn* submit = mode->Ops()->Find("SubmitAnyWay");
  ASSERT_NE(submit, nullptr);
  (*submit)(*mode, "");
  EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 2);
  // The list is opened again because the count was raised in another scene. One submission opens
  // one level, so level 3 must stay locked.
  Start("MyLevelSelection");
  EXPECT_TRUE(Interactable(Level(2)));
  EXPECT_FALSE(Interactable(Level(3)));
}

TEST_F(LevelSelectionTest, TheTappedLevelTurnsLightGreenWithADarkNumberAndTheOthersWhite) {
  SaveData::Instance().LevelsUnlocked = 3;
  Start("MyLevelSelection");
  // The order 2, 1, 3 moves the choice both down and up the list, so each later tap also has to
  // turn the previously chosen level back to white.
  for (int tapped : {2, 1, 3}) {
    Tap(Level(tapped));
    for (int n = 1; n <= 3; ++n) {
      const Color tint = Get<Image>(Level(n))->color;
      EXPECT_EQ(tint, n == tapped ? kChosenLevel : Color::White()) << tapped << "/" << n;
      EXPECT_EQ(Get<Text>(Level(n) + "/Number")->color, n == tapped ? kChosenNumber : kLevelNumber)
          << tapped << "/" << n;
    }
    // Green leads, yet the art keeps some of its light: not a flood of pure green.
    EXPECT_GT(kChosenLevel.g, kChosenLevel.r);
    EXPECT_GT(kChosenLevel.r, 0.4f);
  }
}

TEST_F(LevelSelectionTest, PlayPassesTheTappedLevelOrTheFirst) {
  struct Case {
    int tap;  // 0: none
    int selected;
  };
  // Levels are numbered from 1 on screen but stored from 0: tapping level 2 stores 1. With no tap
  // the stored value is 0, the first level.
  for (Case c : {Case{0, 0}, Case{2, 1}}) {
    SaveData::Instance().LevelsUnlocked = 3;
    // Neither case expects 7, so a stale value left by an earlier game can't pass for the result
    // of pressing play.
    GameManager::Instance().selectedLevel = 7;
    Start("MyLevelSelection");
    if (c.tap) Tap(Level(c.tap));
    Tap("Canvas/PlayBtn");
    EXPECT_EQ(GameManager::Instance().selectedLevel, c.selected);
    EXPECT_TRUE(Active("Canvas/LoadingPanel"));
    ASSERT_TRUE(RunUntilScene("MyGamePlay", 2));
  }
}

TEST_F(LevelSelectionTest, ALoadingSequenceWaitsThreeSecondsOfGameTimeFirst) {
  Open("MyLevelSelection");
  // The flag is set between Open and the first tick made here, so it is in place before the button
  // is tapped.
  List()->LoadingSequence = true;
  Runtime::Tick();
  Tap("Canvas/PlayBtn");
  double pressed = Time::time;
  ASSERT_TRUE(RunUntilScene("MyGamePlay", 5));
  // The lower bound proves the wait took place; the upper one leaves half a second for the scene
  // change itself.
  EXPECT_GE(Time::time - pressed, 3.0);
  EXPECT_LT(Time::time - pressed, 3.5);
}

TEST_F(LevelSelectionTest, TheFirstEventOpensFreeOnTheFirstVisitAndIsSaved) {
  Start("MyLevelSelection");
  // Memory and file must both hold 1 straight after the start, before anything is tapped, so
  // opening the first event needs no purchase and no later save.
  EXPECT_EQ(SaveData::Instance().EventsUnlocked, 1);
  EXPECT_EQ(StoredSave()["EventsUnlocked"], 1);
  Tap("Canvas/EventsBtn");
  EXPECT_TRUE(Active("Canvas/SpecialLevelPanel"));
  EXPECT_FALSE(Active("Canvas/NormalLevelPanel"));
  EXPECT_TRUE(Active("Canvas/LevelsBtn"));
  EXPECT_FALSE(Active("Canvas/EventsBtn"));
  EXPECT_TRUE(Interactable(Event(1)));
  EXPECT_FALSE(Interactable(Event(2)));
  // On this visit every badge was hidden when the first event opened.
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Active(Event(n) + "/LockBadge")) << n;
  Tap("Canvas/LevelsBtn");
  EXPECT_TRUE(Active("Canvas/NormalLevelPanel"));
  EXPECT_TRUE(Active("Canvas/EventsBtn"));
}

TEST_F(LevelSelectionTest, EventsOpenStrictlyInOrderWhicheverBadgeIsBought) {
  // Starting from 1 puts the free opening in the past, so the later events show their badges and
  // prices.
  SaveData::Instance().EventsUnlocked = 1;
  SaveData::Instance().Coins = 2000;
  Start("MyLevelSelection");
  Tap("Canvas/EventsBtn");
  EXPECT_EQ(TextOf(Event(2) + "/LockBadge/Price"), "800");
  EXPECT_EQ(TextOf(Event(3) + "/LockBadge/Price"), "1500");
  EXPECT_FALSE(Active(Event(3) + "/LockBadge/Video"));
  // Buying from the last event's badge pays its price but opens the second event.
  Tap(Event(3) + "/LockBadge");
  EXPECT_TRUE(Active("Canvas/UnlockPanel"));
  EXPECT_EQ(TextOf("Canvas/UnlockPanel/Card/Coins"), "1500");
  Tap("Canvas/UnlockPanel/Card/PurchaseBtn");
  EXPECT_FALSE(Active("Canvas/UnlockPanel"));
  // The purchase adds one to the counter whichever badge was tapped: 1 becomes 2, so event 2 opens
  // and event 3 stays locked. The price is that of the tapped badge: 2000 - 1500 = 500.
  EXPECT_EQ(SaveData::Instance().EventsUnlocked, 2);
  EXPECT_EQ(SaveData::Instance().Coins, 500);
  Runtime::RunFor(CoinCount::seconds + 0.05);  // the label counts down to the new balance
  EXPECT_EQ(TextOf("Canvas/CoinBadge/Amount"), "500");
  EXPECT_TRUE(Interactable(Event(2)));
  EXPECT_FALSE(Active(Event(2) + "/LockBadge"));
  EXPECT_FALSE(Interactable(Event(3)));
  EXPECT_EQ(StoredSave()["EventsUnlocked"], 1) << "written with the next save";
}

TEST_F(LevelSelectionTest, TooFewCoinsForAnEventLogNotEnoughCoinsAndChangeNothing) {
  SaveData::Instance().EventsUnlocked = 1;
  // One coin below the price of 800, the closest balance that must be refused. It also checks the
  // singular wording, "1 more coin".
  SaveData::Instance().Coins = 799;
  Start("MyLevelSelection");
  Tap("Canvas/EventsBtn");
  Tap(Event(2) + "/LockBadge");
  Tap("Canvas/UnlockPanel/Card/PurchaseBtn");
  EXPECT_TRUE(Active("Canvas/UnlockPanel/Card/NotEnoughCoins"));
  EXPECT_EQ(TextOf("Canvas/UnlockPanel/Card/NotEnoughCoins"), "You need 1 more coin!");
  EXPECT_TRUE(Logged("Not Enough Coins"));
  EXPECT_EQ(SaveData::Instance().EventsUnlocked, 1);
  EXPECT_EQ(SaveData::Instance().Coins, 799);
  Tap("Canvas/UnlockPanel/Card/CancelBtn");
  EXPECT_FALSE(Active("Canvas/UnlockPanel"));
  // The same badge is tapped again with the balance still too low, so the warning has to be
  // cleared by opening the panel and not by a successful purchase.
  Tap(Event(2) + "/LockBadge");
  EXPECT_FALSE(Active("Canvas/UnlockPanel/Card/NotEnoughCoins")) << "opening the panel hides the warning";
}

TEST_F(LevelSelectionTest, ABalanceOfZeroShows000AndBackLeadsToThePicker) {
  SaveData::Instance().Coins = 0;
  Start("MyLevelSelection");
  EXPECT_EQ(TextOf("Canvas/CoinBadge/Amount"), "000");
  Tap("Canvas/BackBtn");
  EXPECT_TRUE(RunUntilScene("MyPlayerSelection", 1));
}

}  // namespace

namespace {

class LevelSelectionLook : public ChallengesTest {};

// The title names the list on show, and an open event shows its picture, not a blank bubble.
TEST_F(LevelSelectionLook, TheEventsTabHasItsOwnTitleAndOpenEventsShowTheirPicture) {
  Start("MyLevelSelection");
  Runtime::Tick();
  EXPECT_EQ(TextOf("Canvas/Title"), "PICK A LEVEL");
  Tap("Canvas/EventsBtn");
  Runtime::Tick();
  EXPECT_EQ(TextOf("Canvas/Title"), "SPECIAL EVENTS");
  for (int n = 1; n <= 3; ++n) {
    std::string e = "Canvas/SpecialLevelPanel/Event" + std::to_string(n);
    // Picture and button must agree for open and locked events alike. The sprite is checked on all
    // three, so a locked event already has its picture ready for when it opens.
    EXPECT_EQ(Active(e + "/Picture"), Interactable(e)) << e;
    EXPECT_NE(Get<Image>(e + "/Picture")->sprite, nullptr) << e;
  }
  EXPECT_TRUE(Active("Canvas/SpecialLevelPanel/Event1/Picture"));
  Tap("Canvas/LevelsBtn");
  Runtime::Tick();
  EXPECT_EQ(TextOf("Canvas/Title"), "PICK A LEVEL");
}

}  // namespace
