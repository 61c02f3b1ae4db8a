// Judging a player can read, through the real scenes: the reveal puts each category's points
// beside its icon as it reaches them (the rival's side blank until the rival's reveal), and the
// result card shows both totals, every category's points with the winner of each starred, and
// the mode's multiplier as a caption; all equal to the outcome decided at submission. Every item
// card shows the points the item scores, locked or not.
#include "DressUpFixture.h"
#include "dressup/ShowPayoutMultiplier.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenRect.h"
#include "platform/tween/MRS_Manager.h"

using namespace dressup_test;

namespace {

class ReadableJudging : public DressUpTest {
 protected:
  static void ExpectTable(const PointsTable& table, const ContestOutcome& r, bool rivalShown, const std::string& where) {
    ASSERT_EQ(table.cells.size(), r.categories.size()) << where;
    for (size_t c = 0; c < table.cells.size(); ++c) {
      SCOPED_TRACE(where + ", category " + std::to_string(c));
      const PointsTable::Cell& cell = table.cells[c];
      const ContestOutcome::Points& p = r.categories[c];
      EXPECT_TRUE(Active(cell.root));
      EXPECT_EQ(Label(cell.player), std::to_string(p.player));
      EXPECT_EQ(Label(cell.opponent), rivalShown ? std::to_string(p.opponent) : "");
      EXPECT_EQ(cell.playerMark->activeSelf(), rivalShown && p.player > p.opponent);
      EXPECT_EQ(cell.opponentMark->activeSelf(), rivalShown && p.opponent > p.player);
    }
  }
};

TEST_F(ReadableJudging, TheRevealAndTheCardShowWhatTheOutcomeComputedInEveryMode) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.scene);
    DressUpMode* m = EnterDressing(c.scene, c.index);
    WearBasics();  // rank 4: 5 points each
    ScriptDraws({4, 0, 8, 2, 6, 1});
    SubmitAndWaitForJudging();
    const ContestOutcome* decided = m->visit().result();
    ASSERT_NE(decided, nullptr);
    const ContestOutcome r = *decided;
    // Nothing is shown before the reveal starts.
    for (const PointsTable::Cell& cell : m->revealTable.cells) {
      EXPECT_EQ(Label(cell.player), "");
      EXPECT_EQ(Label(cell.opponent), "");
    }
    // The player's running total reaches its end only with the last category (every category
    // scores at least 1): then every player's side is shown and none of the rival's.
    const std::string mine = std::to_string(r.playerTotal);
    ASSERT_TRUE(Runtime::RunUntil([&] { return Label(m->playerElements.playerScoreText) == mine; }, 20));
    ExpectTable(m->revealTable, r, false, "reveal, player's side");
    // The reveal's end: its title goes, the plates and the table stay up.
    ASSERT_TRUE(Runtime::RunUntil([&] { return !Active(m->uIElements.ObjectOff); }, 20));
    ExpectTable(m->revealTable, r, true, "reveal, both sides");
    RunToResult();
    ExpectTable(m->resultTable, r, true, "result card");
    // Dress was worn at rank 4 (5 points) against the rival's drawn rank r (r + 1 points).
    const int dress = Cat("Dress");
    const int rival = std::min(10, LookOf("Dress").oppoRank + 1);
    EXPECT_EQ(Label(m->resultTable.cells[dress].player), "5");
    EXPECT_EQ(Label(m->resultTable.cells[dress].opponent), std::to_string(rival));
    EXPECT_EQ(Active(m->resultTable.cells[dress].playerMark), rival < 5);
    EXPECT_EQ(Label(m->resultTotals),
              "YOU " + std::to_string(r.playerTotal) + "  -  " + std::to_string(r.opponentTotal) + " RIVAL");
    // The multiplier is a caption named after the mode, with no button art.
    GameObject* bonus = m->uIElements.LevelCompletePanel->Find("Card/Bonus");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->GetComponent<Image>(), nullptr);
    EXPECT_EQ(bonus->GetComponent<Button>(), nullptr);
    EXPECT_EQ(Active(bonus), c.index > 0);
    Runtime::Shutdown();
    StartApp();
  }
}

// "+N" on a card: the rank rule for its position (in the shipped strips of twelve, position i
// ranks i + 1 and scores i + 2, at most 10), whether the item is locked or not.
TEST_F(ReadableJudging, EveryItemCardOfEveryStripShowsWhatItScores) {
  const std::vector<std::string> twelve = {"+2", "+3", "+4", "+5",  "+6",  "+7",
                                           "+8", "+9", "+10", "+10", "+10", "+10"};
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  int locked = 0, free = 0;
  for (int c = 0; c < m->variant().Count(); ++c) {
    const DressUpCategory& cat = m->categories[c];
    SCOPED_TRACE(m->variant().CategoryName(c));
    ASSERT_FALSE(cat.List.empty());
    for (size_t i = 0; i < cat.List.size(); ++i) {
      GameObject* badge = cat.List[i]->gameObject()->Find("Points");
      ASSERT_NE(badge, nullptr) << "item " << i;
      EXPECT_TRUE(badge->activeSelf()) << "item " << i;
      const std::string shown = Label(badge->Find("Label")->GetComponent<Text>());
      const int n = static_cast<int>(cat.List.size());
      const int points = std::min(10, ContestRules::RankOf(static_cast<int>(i), n) + 1);
      EXPECT_EQ(shown, "+" + std::to_string(points)) << "item " << i;
      if (n == kStripItems) {
        EXPECT_EQ(shown, twelve[i]) << "item " << i;
      }
      (cat.List[i]->isLocked ? locked : free) += 1;
    }
  }
  EXPECT_GT(locked, 0);
  EXPECT_GT(free, 0);
  // What a card promises is what judging gives: the dress at kFree.
  const std::string promised =
      Label(Item("Dress", kFree)->gameObject()->Find("Points/Label")->GetComponent<Text>());
  WearBasics();
  SubmitAndWaitForJudging();
  RunToResult();
  EXPECT_EQ("+" + Label(m->resultTable.cells[Cat("Dress")].player), promised);
}

// While the payout counts up, the coin counter lies clear of the winner's or loser's banner.
TEST_F(ReadableJudging, TheBannerLeavesThePayoutCounterInSight) {
  for (const ModeCase& c : kModes) {
    for (bool win : {true, false}) {
      SCOPED_TRACE(std::string(c.scene) + (win ? " won" : " lost"));
      DressUpMode* m = EnterDressing(c.scene, c.index);
      WearBasics();
      ScriptDraws({win ? 0 : kStripItems - 1});
      SubmitAndWaitForJudging();
      ASSERT_TRUE(Runtime::RunUntil([m] { return Active(m->uIElements.CoinSlot); }, 40));
      GameObject* banner = win ? m->uIElements.Winner : m->uIElements.Loser;
      ASSERT_TRUE(Active(banner));
      const ScreenRectF a = ScreenRectOf(banner);
      const ScreenRectF b = ScreenRectOf(m->uIElements.CoinSlot);
      const bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
      EXPECT_FALSE(overlap) << "banner " << a.x << "," << a.y << " " << a.w << "x" << a.h << " over the counter "
                            << b.x << "," << b.y << " " << b.w << "x" << b.h;
      Runtime::Shutdown();
      StartApp();
    }
  }
}

// On the result card's screen the look stands whole on the card's top edge in every mode, won or
// lost: the feet neither float above it nor sink behind it.
// The same on a tall phone's page (390x844 CSS px: 720x1558), where the stage stays centred.
TEST_F(ReadableJudging, TheLookStandsOnTheResultCard) {
  constexpr float kFeet = 0.972f;  // the body art's lowest point, as a share of its height
  for (int height : {1280, 1558})
  for (const ModeCase& c : kModes) {
    for (bool win : {true, false}) {
      SCOPED_TRACE(std::string(c.scene) + (win ? " won" : " lost") + " at 720x" + std::to_string(height));
      Screen::SetSize(720, height);
      DressUpMode* m = EnterDressing(c.scene, c.index);
      WearBasics();
      ScriptDraws({win ? 0 : kStripItems - 1});
      SubmitAndWaitForJudging();
      RunToResult();
      Runtime::RunFor(1);  // the move to the result place
      GameObject* body = m->CharactorMover->gameObject()->Find("Figure/Body");
      ASSERT_NE(body, nullptr);
      const ScreenRectF r = ScreenRectOf(body);
      const float feet = r.y + kFeet * r.h;
      const float cardTop = ScreenRectOf(m->uIElements.LevelCompletePanel->Find("Card")).y;
      EXPECT_LE(feet, cardTop + 6) << "the feet sink behind the card";
      EXPECT_GE(feet, cardTop - 30) << "the look floats above the card";
      Runtime::Shutdown();
      StartApp();
    }
  }
  Screen::SetSize(720, 1280);
}

TEST(PayoutCaption, NamesTheModeItsMultiplierAndTheTotal) {
  const struct {
    int mode, base, multiplier;
    const char* text;
  } cases[] = {{2, 200, 3, "Summer Fashion pays \u00d73 = 600"},
               {1, 1000, 2, "Style & Fashion pays \u00d72 = 2000"},
               {3, 1000, 4, "Pakistan Outfits pays \u00d74 = 4000"}};
  for (const auto& c : cases) EXPECT_EQ(PayoutCaption(c.mode, c.base, c.multiplier), c.text);
}

}  // namespace
