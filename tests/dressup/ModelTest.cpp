// The four mode descriptions against the progress record, and the names under which the driver
// reaches each controller (call/get/set through the real script runner). The rank rule is tested
// with the other contest rules (ContestRulesTest.cpp).
#include <sstream>

#include "DressUpFixture.h"
#include "platform/automation/ScriptRunner.h"

using namespace dressup_test;

namespace {

// Checks the mode descriptions as plain data first, then through running scenes. The Variants
// tests need no app: they look up the shared descriptions by name and compare them with the
// enumerations and a fresh save record, or spoil a copy and expect Finish to throw. The
// DriverNames tests enter a scene and go through the script runner or the operation table, so a
// renamed field or operation shows up here.
TEST(Variants, EachModeMatchesItsEnumerationAndLockRecord) {
  struct Expect {
    const DressUpVariant* v;
    int categories, index;
    const char* scene;
  };
  const Expect expected[] = {{&TrendyDressUpVariant(), 13, 0, "TrendyDressUp"},
                             {&StyleFashionVariant(), 15, 1, "StyleAndFashionDressUp"},
                             {&SummerFashionVariant(), 12, 2, "SummerFashion"},
                             {&PakistanOutfitsVariant(), 12, 3, "PakistanOutfits"}};
  // A record of its own, so the lock lists are looked up without touching the shared progress.
  SaveData save;
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.v->name);
    EXPECT_EQ(e.v->Count(), e.categories);
    EXPECT_EQ(e.v->modeIndex, e.index);
    EXPECT_EQ(e.v->sceneName, e.scene);
    // Addresses are compared, not contents: a lookup by name or by scene must return the one
    // shared description, not an equal copy.
    EXPECT_EQ(FindDressUpVariant(e.v->name), e.v);
    EXPECT_EQ(FindDressUpVariant(e.scene), e.v);
    for (auto& c : e.v->categories) EXPECT_NE(e.v->lockList(save, c), nullptr) << c;
  }
  // A category's index must equal its enumerator's number; moving a row in a table without moving
  // the enumerator breaks this.
  EXPECT_EQ(SummerFashionVariant().Index("Bangle"), static_cast<int>(SummerFashionSelectedItem::Bangle));
  EXPECT_EQ(TrendyDressUpVariant().Index("Bottom"), static_cast<int>(TrendyDressUpSelectedItem::Bottom));
  EXPECT_EQ(StyleFashionVariant().Index("Crown"), static_cast<int>(StyleFashionSelectedItem::Crown));
  EXPECT_EQ(PakistanOutfitsVariant().Index("Nosepin"), static_cast<int>(PakistanOutfitsSelectedItem::Nosepin));
}

TEST(Variants, AWrongTableFailsAtOnceWithItsName) {
  // A copy, so the damage below does not reach the shared description that other tests use.
  DressUpVariant d = SummerFashionVariant();
  // Drops the last framing entry while all categories stay, which leaves Hair without a target.
  d.framing.pop_back();
  try {
    d.Finish();
    FAIL() << "a category without framing was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("SummerFashion: category Hair has no framing target"), std::string::npos)
        << e.what();
  }
}

TEST(Variants, ARowOfTheCategoryTableOutOfPlaceFailsAtOnce) {
  struct Case {
    std::vector<ModeCategoryRow> rows;
    const char* message;
  };
  // The first number in each row is the category's place. Two rows must fill places 0 and 1: in
  // the first case Hair asks for 2, which is beyond them, and in the second it asks for 0, which
  // Dress already holds.
  const Case cases[] = {
      {{{"Dress", 0, 0, 0}, {"Hair", 2, 1, 1}}, "SummerFashion: category Hair has no place 2"},
      {{{"Dress", 0, 0, 0}, {"Hair", 0, 1, 1}}, "SummerFashion: categories Dress and Hair share place 0"},
  };
  for (const Case& c : cases) {
    DressUpVariant d = SummerFashionVariant();
    try {
      // Both calls are inside the try, so the test accepts the error from either of them.
      d.SetCategories(c.rows);
      d.Finish();
      // Records the failure without leaving the test, so the remaining case still runs.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

class DriverNames : public DressUpTest {};

TEST_F(DriverNames, ModeNamesAndTheFamilyReachTheControllerFields) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.scene);
    DressUpMode* m = Enter(c);
    // The price is read from the item itself, so the expected text follows a change of prices;
    // at() throws if the strip has no item 5.
    std::string price = std::to_string(m->Category("Dress").List.at(5)->requiredCoins);
    std::ostringstream out;
    ScriptRunner::Options o;
    o.out = &out;
    ScriptRunner runner(o);
    std::string t = c.type;
    // The reads of the starting state come before the two calls, which change it: one selects
    // category 1, and Review with nothing put on opens the warning panel.
    ScriptResult r = runner.RunText("set " + t + ".selectedIndex 3\n"
                                    "get " + t + ".selectedIndex\n"
                                    "get DressUpMode.DressRank\n"
                                    "get " + t + ".oppoDressRank\n"
                                    "get " + t + ".uIElements.DressScroller\n"
                                    "get " + t + ".uIElements.WaitPanel\n"
                                    "get " + t + ".playerElements.playerScoreText\n"
                                    "get " + t + ".oppoElements.oppoHairImage\n"
                                    "get " + t + ".DressList.5\n"
                                    "call " + t + ".SelectedCatagory 1\n"
                                    "get " + t + ".selectedItem\n"
                                    "call " + t + ".Review\n"
                                    "get " + t + ".uIElements.WarningPanel\n");
    ASSERT_TRUE(r.ok()) << r.Report();
    // Only a get prints, so the thirteen script lines give ten entries. The form depends on the
    // field: an object prints whether it is active, an image its picture's name, a text its
    // content, and a locked item its price.
    std::vector<std::string> expected = {t + ".selectedIndex = 3",
                                         "DressUpMode.DressRank = 1",
                                         t + ".oppoDressRank = 0",
                                         t + ".uIElements.DressScroller = false",
                                         t + ".uIElements.WaitPanel = false",
                                         t + ".playerElements.playerScoreText = 0",
                                         t + ".oppoElements.oppoHairImage = default_hair",
                                         t + ".DressList.5 = locked (" + price + " coins)",
                                         t + ".selectedItem = 1",
                                         t + ".uIElements.WarningPanel = true"};
    EXPECT_EQ(r.printed, expected);
  }
}

TEST_F(DriverNames, EveryOperationOfTheInterfaceIsRegistered) {
  DressUpMode* m = Enter(kModes[2]);
  const char* ops[] = {"SelectedCatagory", "SelectItem",   "ReverseCategoryScroller", "BGChange",   "UnlockSingleItem",
                       "CheckVideoStatus", "GetRewardedCoins", "OnRewardedVideoComplete", "Play", "LetsGo",
                       "Back",             "Review",       "SubmitAnyWay",            "ShowInterstitial", "ShowAd",
                       "CaptureScreenshot", "Sharing", "SelectVariant", "BuyVariant", "CloseVariantOffer", "OpenColours", "PickColour",
                       // the dressing tools
                       "Undo", "ResetLook", "ConfirmReset", "CancelReset", "SurpriseMe"};
  for (const char* op : ops) EXPECT_NE(m->Ops()->Find(op), nullptr) << op;
  // The loop proves that each listed name is registered; the equal count proves that nothing else
  // is. A new operation therefore has to be added to the list above.
  EXPECT_EQ(m->Ops()->Names().size(), std::size(ops));
  // The driver accepts either name before the dot: the scene's own type or the family shared by
  // the modes.
  EXPECT_EQ(m->TypeName(), "SummerFashion");
  EXPECT_EQ(m->FamilyName(), "DressUpMode");
}

}  // namespace
