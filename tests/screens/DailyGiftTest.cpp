// The daily reward through the real main menu: each visit is a new start of the app on the same
// storage with --date's date, run on the virtual clock; the badge, the calendar and the claim
// are used by taps as a player would.
#include <fstream>
#include <optional>

#include "ScreensFixture.h"
#include "progress/DailyReward.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/Text.h"
#include "progress/ColourVariants.h"
#include "screens/DailyGift.h"

namespace {

using DailyReward::Date;

class DailyGiftTest : public ScreensTest {
 protected:
  void TearDown() override {
    DailyReward::SetToday(std::nullopt);
    ScreensTest::TearDown();
  }

  // Starts the app on `date` in the main menu; returns its gift.
  DailyGift* OpenMenuOn(const char* date) {
    Runtime::Shutdown();
    StartApp();
    std::optional<Date> d = DailyReward::ParseDate(date);
    EXPECT_TRUE(d) << date;
    DailyReward::SetToday(d);
    EXPECT_TRUE(SceneManager::LoadSceneNow("MyMainMenu"));
    Runtime::Tick();
    return FindComponent<DailyGift>();
  }

  // One visit: the badge as expected, the calendar opened, the claim tapped when it may be;
  // returns the coins it paid.
  int VisitAndClaim(const char* date, bool expectBadge) {
    DailyGift* gift = OpenMenuOn(date);
    if (!gift) {
      ADD_FAILURE() << "no DailyGift on the menu";
      return 0;
    }
    EXPECT_EQ(Active("Canvas/GiftBtn/Badge"), expectBadge) << date;
    EXPECT_FALSE(Active("Canvas/DailyPanel")) << "the calendar never opens by itself";
    const int before = SaveData::Instance().Coins;
    Tap("Canvas/GiftBtn");
    EXPECT_TRUE(Active("Canvas/DailyPanel"));
    Button* claim = Find("Canvas/DailyPanel/Card/ClaimBtn")->GetComponent<Button>();
    EXPECT_EQ(claim->interactable, expectBadge) << date;
    if (claim->interactable) Tap("Canvas/DailyPanel/Card/ClaimBtn");
    gift->ClaimDaily();  // a second claim (a script's call) must not pay again
    Runtime::RunFor(1);
    EXPECT_FALSE(Active("Canvas/GiftBtn/Badge")) << "the badge stays after the claim";
    Tap("Canvas/DailyPanel/Card/CloseBtn");
    EXPECT_FALSE(Active("Canvas/DailyPanel"));
    const int paid = SaveData::Instance().Coins - before;
    EXPECT_EQ(StoredSave()["Coins"], SaveData::Instance().Coins) << "the claim is saved at once";
    return paid;
  }
};

struct Visit {
  const char* date;
  bool badge;
  int paid;
  int colours = 0;  // colour variants won
};

struct Sequence {
  const char* name;
  std::vector<Visit> visits;
};

TEST_F(DailyGiftTest, TheCalendarPaysOnceADayAndStartsAgainAfterAMissedDay) {
  const Sequence sequences[] = {
      {"same day twice", {{"2027-01-04", true, 100}, {"2027-01-04", false, 0}}},
      {"next days rise", {{"2027-01-04", true, 100}, {"2027-01-05", true, 150}, {"2027-01-06", true, 200}}},
      {"a gap starts the week again", {{"2027-01-04", true, 100}, {"2027-01-05", true, 150}, {"2027-01-07", true, 100}}},
      {"backwards never pays twice",
       {{"2027-01-04", true, 100}, {"2027-01-05", true, 150}, {"2027-01-03", false, 0}, {"2027-01-04", false, 0},
        {"2027-01-06", true, 200}}},
      {"over a month and a leap day", {{"2024-02-28", true, 100}, {"2024-02-29", true, 150}, {"2024-03-01", true, 200}}},
      {"a whole week, then day 1 again",
       {{"2027-01-01", true, 100}, {"2027-01-02", true, 150}, {"2027-01-03", true, 200}, {"2027-01-04", true, 300},
        {"2027-01-05", true, 400}, {"2027-01-06", true, 600}, {"2027-01-07", true, 0, 1}, {"2027-01-08", true, 100}}},
  };
  for (const Sequence& seq : sequences) {
    SCOPED_TRACE(seq.name);
    Kite_SaveLoad::DeleteProgress();  // and its previous copy, which a start would restore
    for (const Visit& v : seq.visits) {
      SCOPED_TRACE(v.date);
      const size_t owned = SaveData::Instance().VariantsOwned.size();
      EXPECT_EQ(VisitAndClaim(v.date, v.badge), v.paid);
      EXPECT_EQ(SaveData::Instance().VariantsOwned.size() - owned, static_cast<size_t>(v.colours));
    }
  }
}

// Day 7 unlocks the most valuable colour not yet owned of an item the player owns, saved with
// the claim; a player who owns every such colour gets the day's coins instead.
TEST_F(DailyGiftTest, DaySevenUnlocksAColourOfAnOwnedItemOrPaysCoinsWhenNoneIsLeft) {
  struct Case {
    const char* name;
    bool allColoursOwned;
  } cases[] = {{"a colour waits", false}, {"every colour owned", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kite_SaveLoad::DeleteProgress();
    Runtime::Shutdown();
    StartApp();
    // Six days claimed in a row, and a player who bought Trendy's Dress 9.
    SaveData& save = SaveData::Instance();
    save.DailyLastClaim = "2027-01-06";
    save.DailyStreak = 6;
    save.TrendyDressUpModeElements.Dress = std::vector<bool>(12, true);
    save.TrendyDressUpModeElements.Dress[9] = false;
    std::vector<std::string> all;
    for (const ColourVariants::Ref& r : ColourVariants::AllRecolourings())
      all.push_back(ColourVariants::Key(r.mode, r.category, r.item, r.variant));
    if (c.allColoursOwned) save.VariantsOwned = all;
    Kite_SaveLoad::SaveProgress();
    const size_t before = SaveData::Instance().VariantsOwned.size();
    DailyGift* gift = OpenMenuOn("2027-01-07");
    ASSERT_TRUE(gift);
    Tap("Canvas/GiftBtn");
    const int coins = SaveData::Instance().Coins;
    Tap("Canvas/DailyPanel/Card/ClaimBtn");
    if (c.allColoursOwned) {
      EXPECT_EQ(SaveData::Instance().Coins - coins, 1500);
      EXPECT_EQ(SaveData::Instance().VariantsOwned.size(), before);
      continue;
    }
    EXPECT_EQ(SaveData::Instance().Coins, coins) << "a colour instead of coins";
    ASSERT_EQ(SaveData::Instance().VariantsOwned.size(), before + 1);
    const std::string won = SaveData::Instance().VariantsOwned.back();
    // The dearest colour on offer: one of the bought dress's, not of a free item's.
    EXPECT_TRUE(won.starts_with("TrendyDressUp/Dress/9/")) << won;
    EXPECT_EQ(StoredSave()["VariantsOwned"].back(), won) << "saved with the claim";
    EXPECT_EQ(StoredSave()["DailyStreak"], 7);
    EXPECT_NE(gift->status->text.find("New colour"), std::string::npos) << gift->status->text;
    // The prize's sentence is the longest the calendar says: it is drawn whole, below day 7's
    // card and above the claim button, not over either.
    RgbImage img;
    ASSERT_TRUE(Screen::Capture(img));
    const DrawnLabel drawn = RenderStats::LastDrawn(gift->status);
    const ScreenRectF box = ScreenRectOf(gift->status->gameObject());
    const ScreenRectF day7 = ScreenRectOf(Find("Canvas/DailyPanel/Card/Day7"));
    const ScreenRectF claim = ScreenRectOf(Find("Canvas/DailyPanel/Card/ClaimBtn"));
    ASSERT_GT(drawn.px, 0);
    EXPECT_GE(drawn.px, 24) << "shrunk to fit";
    EXPECT_LE(drawn.h, box.h);
    const float top = box.y + box.h / 2 - static_cast<float>(drawn.h) / 2;
    EXPECT_GE(top, day7.y + day7.h) << "the sentence runs over day 7's card";
    EXPECT_LE(top + static_cast<float>(drawn.h), claim.y) << "the sentence runs under the claim button";
  }
}

// Day 7's sentence names the piece as the dressing screen's captions do, never by the save's
// internal category names ("Handthing", "Cap", "Earing").
TEST_F(DailyGiftTest, DaySevenNamesThePieceInPlayersWords) {
  struct Case {
    const char* mode;
    const char* category;
    const char* words;
  } cases[] = {{"SummerFashion", "Handthing", "for your hand accessory in Summer Fashion!"},
               {"SummerFashion", "Cap", "for your hat in Summer Fashion!"},
               {"TrendyDressUp", "Bottom", "for your skirt or trousers in Trendy Dress Up!"},
               {"StyleAndFashionDressUp", "Earing", "for your earrings in "},
               {"StyleAndFashionDressUp", "Bouqet", "for your bouquet in "},
               {"PakistanOutfits", "Dress", "for your dress in "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    Kite_SaveLoad::DeleteProgress();
    Runtime::Shutdown();
    StartApp();
    SaveData& save = SaveData::Instance();
    save.DailyLastClaim = "2027-01-06";
    save.DailyStreak = 6;
    // Every colour owned but those of this category's item 4: day 7 can only give one of them.
    for (const ColourVariants::Ref& r : ColourVariants::AllRecolourings())
      if (r.mode != c.mode || r.category != c.category || r.item != 4)
        save.VariantsOwned.push_back(ColourVariants::Key(r.mode, r.category, r.item, r.variant));
    Kite_SaveLoad::SaveProgress();
    DailyGift* gift = OpenMenuOn("2027-01-07");
    ASSERT_TRUE(gift);
    Tap("Canvas/GiftBtn");
    Tap("Canvas/DailyPanel/Card/ClaimBtn");
    const std::string won = SaveData::Instance().VariantsOwned.back();
    ASSERT_TRUE(won.starts_with(std::string(c.mode) + "/" + c.category + "/4/")) << won;
    EXPECT_NE(gift->status->text.find(c.words), std::string::npos) << gift->status->text;
  }
}

// A claim record that cannot be read starts a new week; coins and items are kept.
TEST_F(DailyGiftTest, ADamagedOrMissingClaimRecordStartsANewWeekWithoutLoss) {
  struct Case {
    const char* name;
    const char* members;  // the claim members of the save file
  };
  const Case cases[] = {
      {"missing", ""},
      {"not a date", R"("DailyLastClaim": "yesterday", "DailyStreak": 3,)"},
      {"a day out of the week", R"("DailyLastClaim": "2027-01-03", "DailyStreak": 12,)"},
      {"wrong types", R"("DailyLastClaim": 20270103, "DailyStreak": "three",)"},
      {"impossible date", R"("DailyLastClaim": "2027-02-30", "DailyStreak": 2,)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kite_SaveLoad::DeleteProgress();  // no previous copy to restore in place of the damaged members
    std::filesystem::create_directories(std::filesystem::path(Kite_SaveLoad::FilePath()).parent_path());
    std::ofstream(Kite_SaveLoad::FilePath())
        << "{\"Coins\": 5000, " << c.members
        << R"( "TrendyDressUpModeElements": {"Dress": [true, false, true]}, "CollectionsCompleted": []})";
    EXPECT_EQ(VisitAndClaim("2027-01-04", true), 100) << "day 1 of a new week";
    EXPECT_EQ(SaveData::Instance().Coins, 5100);
    EXPECT_EQ(SaveData::Instance().TrendyDressUpModeElements.Dress, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(SaveData::Instance().DailyLastClaim, "2027-01-04");
    EXPECT_EQ(SaveData::Instance().DailyStreak, 1);
    EXPECT_EQ(VisitAndClaim("2027-01-05", true), 150) << "and the week goes on from there";
  }
}

TEST(DailyRewardDates, OnlyRealDatesParseAndDayNumbersCount) {
  for (const char* bad : {"", "2027-1-04", "2027-13-01", "2027-00-10", "2023-02-29", "1900-02-28", "2027-01-04x",
                          "+027-01-04", "2027/01/04", "1969-12-31"}) {
    EXPECT_FALSE(DailyReward::ParseDate(bad)) << bad;
  }
  EXPECT_EQ(DailyReward::ParseDate("1970-01-01")->DayNumber(), 0);
  EXPECT_EQ(DailyReward::ParseDate("2000-03-01")->DayNumber() - DailyReward::ParseDate("2000-02-28")->DayNumber(), 2);
  EXPECT_EQ(DailyReward::ParseDate("2100-03-01")->DayNumber() - DailyReward::ParseDate("2100-02-28")->DayNumber(), 1);
  EXPECT_EQ(DailyReward::ParseDate("2027-01-04")->Text(), "2027-01-04");
}

}  // namespace
