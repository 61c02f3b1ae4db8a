// The contest through the real scenes: submission and its check, the submit stage and the
// count-down, the opponent's outfit by LevelIndex, the reveal, the decision (ties to the player),
// the result sequences, the payout through the coin counter, and one judging per submission.
#include "DressUpFixture.h"
#include "kit/CoinsAdder.h"
#include "platform/tween/MRS_Manager.h"
#include "platform/ui/Camera.h"

using namespace dressup_test;

namespace {

// Watch runs the frames itself, so watching uses up contest time: two calls in a row see two
// consecutive stretches, and whatever happened before a call is not in its list.
class Contest : public DressUpTest {
 protected:
  // Every text the label showed, one entry per change, while running `seconds`.
  std::vector<std::string> Watch(Text* label, double seconds) {
    std::vector<std::string> seen;
    // The limit is in real time, so the loop also ends if game time stands still.
    double end = Time::realtimeSinceStartup + seconds;
    while (Time::realtimeSinceStartup < end) {
      Runtime::Tick();
      // Only the last entry is compared, so a text that comes back later is listed again. The tick
      // comes first, which means the text from before the call appears only if it survives that
      // frame.
      if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
    }
    return seen;
  }
};

TEST_F(Contest, FirstSummerContestDressesTheOpponentInDressLipsAndHairOnly) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  WearBasics();
  ScriptDraws({4, 0, 8});  // dress, lips, hair: ranks 5, 1, 9 -> 6 + 2 + 10 points
  SubmitAndWaitForJudging();
  EXPECT_EQ(SaveData::Instance().LevelIndex, 1);
  EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 2);
  auto& o = m->oppoElements;
  for (int c = 0; c < m->variant().Count(); ++c) {
    const std::string& n = m->variant().CategoryName(c);
    bool dressed = n == "Dress" || n == "Lips" || n == "Hair";
    EXPECT_EQ(m->visit().look[c].TotalRank, dressed ? 10 : 0) << n;
    if (n != "Hair") {  // the hair layer starts with the default hairstyle
      EXPECT_EQ(LayerShown(o.Images[c]), dressed) << n;
    }
  }
  EXPECT_EQ(LookOf("Dress").oppoRank, 5);
  EXPECT_EQ(LookOf("Lips").oppoRank, 1);
  EXPECT_EQ(LookOf("Hair").oppoRank, 9);
  // The drawn items' pictures, in whichever colour the opponent's own stream chose.
  EXPECT_EQ(o.CategoryImage("Dress")->sprite->assetPath, Slot("Dress").Sprites[4]->assetPath);
  EXPECT_EQ(o.CategoryImage("Hair")->sprite->assetPath, Slot("Hair").Sprites[8]->assetPath);

  // The player's total counts up in the reveal order, then the opponent's: dress, hair and shoes
  // at rank 4 score 5 each, lips and eyebrows at their first-frame rank 1 score 2, the rest 1.
  std::vector<std::string> mine = Watch(m->playerElements.playerScoreText, 6.5);
  EXPECT_EQ(mine, (std::vector<std::string>{"0", "5", "10", "11", "12", "13", "14", "16", "17", "19", "24", "25", "26"}));
  std::vector<std::string> theirs = Watch(o.oppoScoreText, 5);
  ASSERT_FALSE(theirs.empty());
  EXPECT_EQ(theirs.back(), "27");
  RunToResult();
  EXPECT_TRUE(Active(m->uIElements.Loser));
  EXPECT_FALSE(Active(m->uIElements.Winner));
  EXPECT_FALSE(Active(o.OpponentCharactar));
  EXPECT_EQ(Label(m->LevelCompleteScore), "200");
}

// The hair draw is one position lower than in the lost contest above, which takes one point from
// the opponent and turns 27 into 26.
TEST_F(Contest, ATieGoesToThePlayer) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  WearBasics();
  ScriptDraws({4, 0, 7});  // 6 + 2 + 9 + nine undressed categories = 26, the player's total
  int before = SaveData::Instance().Coins;
  SubmitAndWaitForJudging();
  RunToResult();
  EXPECT_EQ(Label(m->playerElements.playerScoreText), "26");
  EXPECT_EQ(Label(m->oppoElements.oppoScoreText), "26");
  EXPECT_TRUE(Active(m->uIElements.Winner));
  EXPECT_FALSE(Active(m->uIElements.Loser));
  EXPECT_EQ(Count(AudioSource::History(), "win"), 1);
  EXPECT_EQ(Count(AudioSource::History(), "lose"), 0);
  EXPECT_EQ(Label(m->LevelCompleteScore), "1000");
  // The base of 1000 times the multiplier 2 + 1 for mode index 2.
  EXPECT_EQ(SaveData::Instance().Coins, before + 3000);
}

// The staging shows what was decided when judging began: a look changed during the wait before
// the reveal, or a run state pointing at another mode, changes neither the scores nor the payout.
TEST_F(Contest, TheRevealAndThePayoutShowTheOutcomeDecidedAtSubmission) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  WearBasics();
  ScriptDraws({4, 0, 7});  // the tie above: 26 each, won
  const int before = SaveData::Instance().Coins;
  SubmitAndWaitForJudging();
  ASSERT_NE(m->visit().result(), nullptr);
  EXPECT_EQ(m->visit().result()->playerTotal, 26);
  for (int c = 0; c < m->variant().Count(); ++c) m->visit().look[c].oppoRank = 10;
  GameManager::Instance().selectedLevel = 0;
  RunToResult();
  EXPECT_EQ(Label(m->playerElements.playerScoreText), "26");
  EXPECT_EQ(Label(m->oppoElements.oppoScoreText), "26");
  EXPECT_TRUE(Active(m->uIElements.Winner));
  EXPECT_EQ(SaveData::Instance().Coins, before + 3000) << "paid at the mode it was played in";
}

TEST_F(Contest, PayoutsAreTheBaseTimesTheModeMultiplierCreditedInStepsAndSavedOnce) {
  for (const ModeCase& c : kModes)
    for (bool win : {true, false}) {
      SCOPED_TRACE(std::string(c.scene) + (win ? " win" : " loss"));
      StartApp();
      DressUpMode* m = EnterDressing(c.scene, c.index);
      WearBasics();
      ScriptDraws({win ? 0 : 9});
      int before = SaveData::Instance().Coins;
      int levelIndex = SaveData::Instance().LevelIndex;
      int expected = (win ? 1000 : 200) * (c.index + 1);
      SubmitAndWaitForJudging();
      ASSERT_TRUE(Runtime::RunUntil([m] { return m->coinsAdder->totalCoins > 0; }, 30));
      int savesAtPayout = saves_;
      // The balance grows during the count; the file holds the old one until the end.
      Runtime::RunFor(0.35);
      EXPECT_GT(SaveData::Instance().Coins, before);
      EXPECT_LT(SaveData::Instance().Coins, before + expected);
      EXPECT_EQ(StoredSave()["Coins"], before);
      RunToResult();
      EXPECT_EQ(SaveData::Instance().Coins, before + expected);
      EXPECT_EQ(StoredSave()["Coins"], before + expected);
      EXPECT_EQ(StoredSave()["LevelIndex"], levelIndex + 1);  // travels with the payout's save
      EXPECT_EQ(saves_, savesAtPayout + 1);
      EXPECT_EQ(Label(m->LevelCompleteScore), win ? "1000" : "200");
      EXPECT_TRUE(Active(m->uIElements.LevelCompletePanel));
      EXPECT_FALSE(Active(m->uIElements.ScorePanel));
      EXPECT_FALSE(Camera::main()->orthographic);
      Runtime::RunFor(0.6);
      // At the mode's result place, its height fitted so the feet stand on the card (see
      // ReadableJudging.TheLookStandsOnTheResultCard).
      const Vector3 at = m->CharactorMover->transform().localPosition;
      EXPECT_EQ(at.x, m->variant().resultPlace.x);
      EXPECT_EQ(at.z, m->variant().resultPlace.z);
    }
}

TEST_F(Contest, DressingGroupsOpenWithLevelIndex) {
  struct Case {
    ModeCase mode;
    int levelIndexBefore;
    std::vector<std::string> dressed, undressed;
  };
  const Case cases[] = {
      {kModes[2], 2, {"Dress", "Earing", "Cap", "Shoes"}, {"Eyeshade", "Eyebrow", "Handthing", "Bangle"}},
      {kModes[2], 3, {"Eyeshade", "Eyebrow", "Handthing"}, {"Bangle"}},
      {kModes[1], 3, {"Eyebrow", "Top", "Bag"}, {"Eyeshade", "Bouqet", "Crown"}},
      {kModes[1], 4, {"Eyeshade", "Bouqet", "Crown"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode.scene) + " L=" + std::to_string(c.levelIndexBefore + 1));
    StartApp();
    SaveData::Instance().LevelIndex = c.levelIndexBefore;
    Kite_SaveLoad::SaveProgress();
    DressUpMode* m = EnterDressing(c.mode.scene, c.mode.index);
    WearBasics();
    for (const char* n : {"Earing", "Cap", "Eyeshade", "Handthing", "Bag", "Top", "Bouqet", "Crown"})
      if (m->variant().Index(n) >= 0) Wear(n, kFreeEverywhere);
    SubmitAndWaitForJudging();
    EXPECT_EQ(SaveData::Instance().LevelIndex, c.levelIndexBefore + 1);
    for (auto& n : c.dressed) EXPECT_EQ(LookOf(n).TotalRank, 10) << n;
    for (auto& n : c.undressed) EXPECT_EQ(LookOf(n).TotalRank, 0) << n;
  }
}

TEST_F(Contest, TrendyOpponentWithATopDrawnEndsInTopAndBottomWithoutItsDress) {
  SaveData::Instance().LevelIndex = 3;
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  WearBasics();
  Wear("Top", kFreeEverywhere);
  SubmitAndWaitForJudging();
  auto& o = m->oppoElements;
  EXPECT_EQ(LookOf("Top").TotalRank, 10);
  EXPECT_FALSE(LayerShown(o.CategoryImage("Dress")));
  EXPECT_TRUE(LayerShown(o.CategoryImage("Top")));
  EXPECT_TRUE(LayerShown(o.CategoryImage("Bottom")));
}

// The first review lacks shoes and must leave no trace beyond the warning: no submit stage and no
// analytics event. The second one passes and goes on to judging.
TEST_F(Contest, SubmitStageCountsDownAndJudgingSetsTheStage) {
  MakeAnalytics();
  MakeAds(true);
  DressUpMode* m = EnterDressing("StyleAndFashionDressUp", 1);
  Wear("Dress", kFree);
  Wear("Hair", kFree);
  m->Review();  // no shoes yet
  EXPECT_TRUE(Active(m->uIElements.WarningPanel));
  EXPECT_FALSE(Active(m->uIElements.SubmitPanel));
  EXPECT_EQ(Count(Events(), "LevelComplete:StyleAndFashionDressUp"), 0);
  m->uIElements.WarningPanel->Find("Card/CloseBtn")->GetComponent<Button>()->Click();
  EXPECT_FALSE(Active(m->uIElements.WarningPanel));

  Wear("Shoes", kFree);
  // Adverts are counted as a difference, so those shown on the way into the mode do not matter.
  int shows = InterstitialShows();
  m->Review();
  EXPECT_EQ(Count(Events(), "LevelComplete:StyleAndFashionDressUp"), 1);
  EXPECT_EQ(InterstitialShows(), shows + 1);
  EXPECT_TRUE(Active(m->uIElements.SubmitPanel));
  for (GameObject* o : {m->uIElements.AllScroller, m->uIElements.CoinSlot, m->uIElements.VideoSlot,
                        m->uIElements.Preview, m->uIElements.AllButtons})
    EXPECT_FALSE(Active(o));
  EXPECT_EQ(m->uIElements.BGImage->sprite, m->SubmitPanelBGSprites);
  EXPECT_EQ(m->CharactorMover->transform().localScale, (Vector3{0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(Active(m->uIElements.WaitPanel));
  // The count-down is watched in two parts so that the stage can be checked in between. Together
  // they last 7.6 seconds, just past the roughly 7.5 from submission to judging.
  std::vector<std::string> clock = Watch(m->WaitText, 2.2);
  EXPECT_EQ(m->CharactorMover->transform().localPosition, (Vector3{-250, 0, -100}));
  EXPECT_TRUE(Active(m->uIElements.WaitPanel));  // the layout shows it while the count-down runs
  // The rival was found before the visit: the wait does not say it is still being looked for.
  EXPECT_EQ(m->uIElements.WaitPanel->Find("Title")->GetComponent<Text>()->text.find("Finding"), std::string::npos);
  // The second watch starts on the text the first one ended with, so repeats are dropped to join
  // the two into one sequence.
  for (auto& t : Watch(m->WaitText, 5.4))
    if (t != clock.back()) clock.push_back(t);
  EXPECT_EQ(clock, (std::vector<std::string>{"", "00:05", "00:04", "00:03", "00:02", "00:01", "00:00"}));
  ASSERT_TRUE(m->judgingStarted());
  EXPECT_TRUE(Camera::main()->orthographic);
  EXPECT_EQ(m->uIElements.BGImage->sprite, m->JudgementPanelBGSprites);
  EXPECT_TRUE(Active(m->uIElements.ScorePanel));
  EXPECT_TRUE(Active(m->oppoElements.OpponentCharactar));
  EXPECT_FALSE(Active(m->uIElements.SubmitPanel));
  EXPECT_EQ(m->OpponentMover->transform().localScale, (Vector3{0.9f, 0.9f, 0.9f}));
  // The figures slide to their places, so the positions are read after this wait, while the scale
  // above is already set.
  Runtime::RunFor(0.6);
  EXPECT_EQ(m->CharactorMover->transform().localPosition, (Vector3{-300, 0, 300}));
  EXPECT_EQ(m->OpponentMover->transform().localPosition, (Vector3{300, 0, 300}));
}

class OneJudging : public DressUpTest {};

// Going back must cancel the judging as well as hide the panels, and a contest left this way does
// not count towards LevelIndex.
TEST_F(OneJudging, BackDuringTheCountDownEndsItSilently) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  WearBasics();
  m->Review();
  Runtime::RunFor(3);
  EXPECT_TRUE(Active(m->uIElements.WaitPanel));
  m->Back();
  EXPECT_FALSE(Active(m->uIElements.SubmitPanel));
  for (GameObject* o : {m->uIElements.AllScroller, m->uIElements.AllButtons, m->uIElements.CoinSlot,
                        m->uIElements.VideoSlot})
    EXPECT_TRUE(Active(o));
  EXPECT_EQ(m->uIElements.BGImage->sprite, m->GamePanelBGSprites);
  // With the 3 seconds before, this makes 11, well past the moment the cancelled count-down would
  // have ended.
  Runtime::RunFor(8);
  EXPECT_FALSE(m->judgingStarted());
  EXPECT_FALSE(Active(m->uIElements.ScorePanel));
  EXPECT_EQ(SaveData::Instance().LevelIndex, 0);
  EXPECT_FALSE(m->TimeSFX->isPlaying());
  EXPECT_EQ(m->CharactorMover->transform().localPosition, m->variant().backPosition);
}

// The second review comes 4 seconds after the first, so its own count-down ends about 11.5 seconds
// after the first review. A leftover from the first would start judging near 7.4 and fail the 9
// second check.
TEST_F(OneJudging, ASecondSubmissionWithinTheCountDownJudgesOnceWhenItsOwnCountDownEnds) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  WearBasics();
  double first = Time::time;
  m->Review();
  Runtime::RunFor(3);
  m->Back();
  Runtime::RunFor(1);
  m->Review();
  double second = Time::time;
  // The first count-down would have ended at first + 7.42 s with the panel showing again.
  ASSERT_TRUE(Runtime::RunUntil([m] { return m->judgingStarted(); }, 12));
  EXPECT_GT(Time::time - first, 9.0);
  EXPECT_NEAR(Time::time - second, 7.48, 0.12);
  RunToResult();
  // Back hid BlueSlot; the result stage brings its buttons back.
  EXPECT_TRUE(Active(m->uIElements.BlueSlot));
  // Extra time lets a second judging, if one were still pending, show up in the counts below.
  Runtime::RunFor(12);
  EXPECT_EQ(SaveData::Instance().LevelIndex, 1);
  EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 2);
  EXPECT_EQ(Count(AudioSource::History(), "win") + Count(AudioSource::History(), "lose"), 1);
}

// The submission is repeated both at once and after the result, so the guard must hold during the
// contest and also once it is over.
TEST_F(OneJudging, SubmitAnyWayStartsJudgingOnlyOnce) {
  DressUpMode* m = EnterDressing("PakistanOutfits", 3);
  int before = SaveData::Instance().Coins;
  m->SubmitAnyWay();
  m->SubmitAnyWay();
  RunToResult();
  m->SubmitAnyWay();
  Runtime::RunFor(20);
  EXPECT_EQ(SaveData::Instance().LevelIndex, 1);
  EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 2);
  int paid = SaveData::Instance().Coins - before;
  // The draws are not scripted, so either outcome is accepted: 1000 * 4 or 200 * 4. A payout made
  // twice would give 8000 or 1600 and fail.
  EXPECT_TRUE(paid == 4000 || paid == 800) << paid;
  EXPECT_TRUE(Active(m->uIElements.LevelCompletePanel));
}

}  // namespace
