// The visit's model without a scene: the look it records, its locks and coins, and the contest it
// decides once at submission (both totals, every category's points, the running totals, the
// winner and the payout), in every mode, with the tie going to the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dressup/DressUpVariant.h"
#include "dressup/DressUpVisit.h"
#include "progress/SaveData.h"

namespace {

constexpr int kItems = 12;

struct ModeRow {
  const DressUpVariant* (*variant)();
  int modeIndex;
};
const ModeRow kModeRows[] = {{[] { return &TrendyDressUpVariant(); }, 0},
                             {[] { return &StyleFashionVariant(); }, 1},
                             {[] { return &SummerFashionVariant(); }, 2},
                             {[] { return &PakistanOutfitsVariant(); }, 3}};

class VisitModel : public ::testing::Test {
 protected:
  void SetUp() override { SaveData::ResetForTesting(); }
  void TearDown() override { SaveData::ResetForTesting(); }
};

TEST_F(VisitModel, TheContestIsDecidedOnceWithBothTotalsEveryCategoryTheWinnerAndThePayout) {
  struct Case {
    const char* what;
    int levelIndexBefore;
    int worn;      // the position the player wears in every category, -1: only what starts worn
    int drawn;     // the position every draw of the opponent gives
    int player;    // points per category the player scores, of every category
    int opponent;  // points per category the opponent scores where it is dressed
    bool wins;
    int base;
  };
  const Case cases[] = {
      // Every group open: the opponent is dressed wherever the player wears something.
      {"a win", 9, 11, 0, 10, 2, true, 1000},
      {"a loss", 9, 0, 11, 2, 10, false, 200},
      {"a tie goes to the player", 9, 5, 5, 7, 7, true, 1000},
      {"one point short", 9, 4, 5, 6, 7, false, 200},
  };
  for (const ModeRow& row : kModeRows) {
    const DressUpVariant& v = *row.variant();
    for (const Case& c : cases) {
      SCOPED_TRACE(v.name + ": " + c.what);
      SaveData::ResetForTesting();
      SaveData::Instance().LevelIndex = c.levelIndexBefore;
      DressUpVisit visit(v);
      visit.Begin();
      for (int k = 0; k < v.Count(); ++k) visit.PutOn(k, c.worn, kItems);
      EXPECT_TRUE(visit.Complete());
      int draws = 0;
      DressUpVisit::Submission s = visit.Submit(row.modeIndex, std::vector<int32_t>(v.Count(), kItems), [&](int32_t n) {
        EXPECT_EQ(n, kItems);
        ++draws;
        return c.drawn;
      });
      ASSERT_NE(s.result, nullptr);
      const ContestOutcome& r = *s.result;
      EXPECT_EQ(draws, v.Count()) << "every category dressed";
      EXPECT_EQ(static_cast<int>(s.opponent.size()), v.Count());
      ASSERT_EQ(static_cast<int>(r.categories.size()), v.Count());
      for (int k = 0; k < v.Count(); ++k) {
        EXPECT_EQ(r.categories[k].player, c.player) << v.CategoryName(k);
        EXPECT_EQ(r.categories[k].opponent, c.opponent) << v.CategoryName(k);
      }
      EXPECT_EQ(r.playerTotal, c.player * v.Count());
      EXPECT_EQ(r.opponentTotal, c.opponent * v.Count());
      EXPECT_EQ(r.playerRunning.back(), r.playerTotal);
      EXPECT_EQ(r.opponentRunning.back(), r.opponentTotal);
      EXPECT_EQ(r.playerRunning.size(), v.PlayerReveal().size());
      EXPECT_EQ(r.playerWins, c.wins);
      EXPECT_EQ(r.basePayout, c.base);
      EXPECT_EQ(r.multiplier, row.modeIndex + 1);
      EXPECT_EQ(r.payout, c.base * (row.modeIndex + 1));
      EXPECT_EQ(SaveData::Instance().LevelIndex, c.levelIndexBefore + 1);
      EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 2);

      // Decided once: a second submission draws nothing and changes nothing.
      visit.look[0].Rank = 10;
      DressUpVisit::Submission again = visit.Submit(row.modeIndex, std::vector<int32_t>(v.Count(), kItems), [&](int32_t) {
        ADD_FAILURE() << "drew again";
        return 0;
      });
      EXPECT_EQ(again.result, s.result);
      EXPECT_TRUE(again.opponent.empty());
      EXPECT_EQ(visit.result()->playerTotal, c.player * v.Count());
      EXPECT_EQ(SaveData::Instance().LevelIndex, c.levelIndexBefore + 1);
    }
  }
}

TEST_F(VisitModel, TheFirstContestDressesTheOpponentInTheFirstGroupOnly) {
  for (const ModeRow& row : kModeRows) {
    const DressUpVariant& v = *row.variant();
    SCOPED_TRACE(v.name);
    SaveData::ResetForTesting();
    DressUpVisit visit(v);
    visit.Begin();
    for (const char* c : {"Dress", "Hair", "Shoes"}) visit.PutOn(v.Index(c), 11, kItems);
    DressUpVisit::Submission s =
        visit.Submit(row.modeIndex, std::vector<int32_t>(v.Count(), kItems), [](int32_t) { return 11; });
    std::vector<std::string> dressed;
    for (const auto& pick : s.opponent) dressed.push_back(v.CategoryName(pick.category));
    // Lips start worn; shoes are in a later group.
    EXPECT_EQ(dressed, (std::vector<std::string>{"Dress", "Lips", "Hair"}));
    const ContestOutcome& r = *s.result;
    EXPECT_EQ(r.categories[v.Index("Dress")].opponent, 10);
    EXPECT_EQ(r.categories[v.Index("Shoes")].opponent, 1) << "not dressed: one point";
    EXPECT_EQ(r.categories[v.Index("Shoes")].player, 10);
    EXPECT_EQ(visit.At("Shoes").TotalRank, 0);
    EXPECT_EQ(visit.At("Hair").TotalRank, 10);
  }
}

TEST_F(VisitModel, TheLookRecordsRanksFlagsAndLayersAsItemsArePutOn) {
  const DressUpVariant& v = TrendyDressUpVariant();
  DressUpVisit visit(v);
  visit.Begin();
  EXPECT_EQ(visit.At("Dress").Rank, 1);
  EXPECT_EQ(visit.At("Shoes").Rank, -1);
  EXPECT_FALSE(visit.Complete());
  auto layers = visit.PutOn(v.Index("Top"), 3, kItems);
  EXPECT_TRUE(visit.IsDressTrue) << "a top stands for the dress";
  EXPECT_EQ(layers, (std::vector<std::pair<int, bool>>{{v.top, true}, {v.bottom, true}, {v.dress, false}}));
  visit.PutOn(v.Index("Hair"), 0, kItems);
  EXPECT_FALSE(visit.Complete());
  visit.PutOn(v.Index("Shoes"), 11, kItems);
  EXPECT_TRUE(visit.Complete());
  EXPECT_EQ(visit.At("Top").Rank, 4);
  EXPECT_EQ(visit.At("Top").worn, 3);
  EXPECT_EQ(visit.At("Shoes").Rank, 10);
  EXPECT_TRUE(visit.PutOn(99, 0, kItems).empty()) << "no such category";
  EXPECT_EQ(visit.result(), nullptr);
}

TEST_F(VisitModel, LocksAndCoinsAreTheProgressRecords) {
  const DressUpVariant& v = SummerFashionVariant();
  DressUpVisit visit(v);
  SaveData::Instance().SummerFashionModeElements.Cap = {true, true};
  EXPECT_TRUE(visit.Unlock(v.Index("Cap"), 1));
  EXPECT_EQ(SaveData::Instance().SummerFashionModeElements.Cap, (std::vector<bool>{true, false}));
  EXPECT_FALSE(visit.Unlock(v.Index("Cap"), 2)) << "past the list";
  EXPECT_FALSE(visit.Unlock(-1, 0));
  SaveData::Instance().Coins = 500;
  EXPECT_FALSE(visit.Spend(501));
  EXPECT_EQ(visit.Coins(), 500);
  EXPECT_TRUE(visit.Spend(500));
  EXPECT_EQ(visit.Coins(), 0);
  SaveData::Instance().Coins = 2147483000;
  visit.Credit(2000);
  EXPECT_EQ(visit.Coins(), 2147483647) << "held to the balance's range";
}

}  // namespace

namespace {

// Surprise me as a model: what it may wear decides what it wears. In a two-piece mode a dress and
// a top with a bottom are never worn together; a needed category with nothing owned refuses
// without a step; the same seed gives the same looks.
TEST_F(VisitModel, SurpriseWearsOnlyWhatItMayAndNeverADressOverATopAndBottom) {
  struct Case {
    const char* what;
    bool dress, top, bottom, shoes;  // whether anything of these is owned
    bool made;                       // a look is made
    int dressWorn;                   // 1: always a dress, 0: never, -1: either
  };
  const Case cases[] = {
      {"everything owned", true, true, true, true, true, -1},
      {"no dress owned", false, true, true, true, true, 0},
      {"no bottom owned", true, true, false, true, true, 1},
      {"no shoes owned", true, true, true, false, false, -1},
      {"no outfit owned", false, true, false, true, false, -1},
  };
  const DressUpVariant& v = TrendyDressUpVariant();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<int>> wearable(static_cast<size_t>(v.Count()), std::vector<int>{4, 7, 9});
    if (!c.dress) wearable[v.dress].clear();
    if (!c.top) wearable[v.top].clear();
    if (!c.bottom) wearable[v.bottom].clear();
    if (!c.shoes) wearable[v.shoes].clear();
    const std::vector<int> sizes(static_cast<size_t>(v.Count()), kItems);
    std::vector<std::vector<int32_t>> first;
    for (int run = 0; run < 2; ++run) {
      DressUpVisit visit(v);
      visit.Begin();
      visit.SeedSurprise(42);
      std::vector<std::vector<int32_t>> looks;
      for (int k = 0; k < 12; ++k) {
        ASSERT_EQ(visit.Surprise(wearable, sizes), c.made);
        if (!c.made) {
          EXPECT_TRUE(visit.AtStart());
          EXPECT_EQ(visit.UndoSteps(), 0u);
          break;
        }
        EXPECT_TRUE(visit.Complete());
        const bool dress = visit.look[v.dress].worn >= 0;
        EXPECT_NE(dress, visit.look[v.top].worn >= 0) << "a dress or a top, never both";
        EXPECT_EQ(visit.look[v.top].worn >= 0, visit.look[v.bottom].worn >= 0) << "a top comes with a bottom";
        EXPECT_EQ(visit.look[v.dress].shown, dress);
        EXPECT_EQ(visit.look[v.top].shown, !dress);
        if (c.dressWorn >= 0) {
          EXPECT_EQ(dress, c.dressWorn == 1);
        }
        std::vector<int32_t> worn;
        for (int cat = 0; cat < v.Count(); ++cat) {
          const int32_t w = visit.look[cat].worn;
          worn.push_back(w);
          if (w >= 0) {
            EXPECT_NE(std::find(wearable[cat].begin(), wearable[cat].end(), w), wearable[cat].end());
          }
        }
        looks.push_back(worn);
      }
      if (run == 0) {
        first = looks;
      } else {
        EXPECT_EQ(looks, first) << "the same seed, the same surprises";
      }
    }
  }
}

}  // namespace
