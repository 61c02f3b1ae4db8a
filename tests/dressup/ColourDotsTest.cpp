// Colour variants through the dressing screen: the dots under an owned item, the offer and its
// unlock for coins, the colour worn on the character and remembered across starts, a recoloured
// item scoring exactly as its base, and the opponent drawn in colours without the rules' draws
// changing.
#include "DressUpFixture.h"
#include "dressup/ColourStage.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenRect.h"
#include "platform/render/Screen.h"
#include "progress/ColourVariants.h"

using namespace dressup_test;

namespace {

class ColourDots : public DressUpTest {
 protected:
  ColourDotsRow& Dots(const std::string& category, int i) { return Slot(category).Dots.at(i); }
  bool TapDot(const std::string& category, int i, int colour) { return Dots(category, i).dots.at(colour)->Click(); }
  Button* Swatch(int colour) { return mode_->colours().swatches.at(colour).button; }
  Button* OfferButton(const char* name) {
    GameObject* o = mode_->VariantOffer->Find(std::string("Card/") + name);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  std::string Worn(const std::string& category) {
    const SpritePtr& s = mode_->playerElements.Images[Cat(category)]->sprite;
    return s ? s->name : "<none>";
  }
  // Dresses the basics, optionally puts Dress item kFree on in `colour` (bought first), submits
  // with the opponent's draws fixed and returns the decided outcome.
  ContestOutcome PlayContest(const ModeCase& c, int colour) {
    EnterDressing(c.scene, c.index);
    SaveData::Instance().Coins = 50000;
    WearBasics();
    if (colour > 0) {
      ClickCategory("Dress");
      EXPECT_TRUE(TapDot("Dress", kFree, colour));
      EXPECT_TRUE(Active(mode_->VariantOffer)) << "a dot opens the colour sheet";
      // A locked colour is on offer; an owned one is worn from its swatch.
      if (Active(OfferButton("BuyBtn")->gameObject())) {
        EXPECT_TRUE(OfferButton("BuyBtn")->Click());
      } else {
        EXPECT_TRUE(Swatch(colour)->Click());
      }
    }
    SaveData::Instance().LevelIndex = 20;  // every group dressed, the same in both contests
    ScriptDraws({9, 2, 7, 4, 11, 0, 5});
    SubmitAndWaitForJudging();
    const ContestOutcome* r = mode_->visit().result();
    return r ? *r : ContestOutcome{};
  }
};

TEST_F(ColourDots, AColourIsBoughtWornSavedRestoredAndScoresAsItsBaseInEveryMode) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.scene);
    // Each mode from a new player's record.
    StartApp();
    Kite_SaveLoad::DeleteProgress();
    const ContestOutcome base = PlayContest(c, 0);
    StartApp();
    EnterDressing(c.scene, c.index);
    SaveData::Instance().Coins = 1000;
    ClickCategory("Dress");
    // Dots only under owned items, the base colour ringed, the others locked.
    EXPECT_TRUE(Active(Dots("Dress", kFree).row));
    EXPECT_FALSE(Active(Dots("Dress", kStripItems - 1).row)) << "a locked item shows no colours";
    EXPECT_TRUE(Active(Dots("Dress", kFree).rings[0]));
    EXPECT_TRUE(Active(Dots("Dress", kFree).locks[2]));
    EXPECT_FALSE(Active(Dots("Dress", kFree).locks[0]));

    // A locked colour offers its unlock with its price; "Later" buys nothing.
    const auto colours = ColourVariants::List(SaveData::Instance(), c.scene, "Dress", kFree);
    ASSERT_GE(colours.size(), 3u);
    ASSERT_TRUE(TapDot("Dress", kFree, 2));
    ASSERT_TRUE(Active(mode_->VariantOffer));
    EXPECT_EQ(Label(mode_->VariantOfferName), colours[2].name);
    EXPECT_EQ(Label(mode_->VariantOfferPrice), std::to_string(colours[2].price));
    ASSERT_TRUE(OfferButton("CloseBtn")->Click());
    EXPECT_FALSE(Active(mode_->VariantOffer));
    EXPECT_EQ(SaveData::Instance().Coins, 1000);
    EXPECT_TRUE(SaveData::Instance().VariantsOwned.empty());

    // Unlocked for its price, through the coin path: the balance and the colour in one save.
    ASSERT_TRUE(TapDot("Dress", kFree, 2));
    saves_ = 0;
    ASSERT_TRUE(OfferButton("BuyBtn")->Click());
    EXPECT_EQ(SaveData::Instance().Coins, 1000 - colours[2].price);
    const std::string key = ColourVariants::Key(c.scene, "Dress", kFree, 2);
    EXPECT_EQ(StoredSave()["VariantsOwned"], nlohmann::json::array({key}));
    EXPECT_EQ(StoredSave()["VariantsWorn"], nlohmann::json::array({key}));
    EXPECT_EQ(StoredSave()["Coins"], 1000 - colours[2].price);
    EXPECT_LE(saves_, 2);
    // Worn at once, in place of the base item, at the base item's rank.
    EXPECT_EQ(Worn("Dress"), Slot("Dress").Sprites[kFree]->name + " (" + colours[2].name + ")");
    EXPECT_EQ(LookOf("Dress").worn, kFree);
    EXPECT_EQ(LookOf("Dress").Rank, ContestRules::RankOf(kFree, kStripItems));
    EXPECT_TRUE(Active(Dots("Dress", kFree).rings[2]));
    EXPECT_FALSE(Active(Dots("Dress", kFree).rings[0]));
    EXPECT_FALSE(Active(Dots("Dress", kFree).locks[2]));
    // A tap on the row opens the sheet: every colour a swatch, the worn one ringed, none locked
    // now but the fourth, nothing on offer.
    ASSERT_TRUE(Dots("Dress", kFree).row->GetComponent<Button>()->Click());
    ASSERT_TRUE(Active(mode_->VariantOffer));
    EXPECT_EQ(mode_->colours().offerVariant, -1);
    EXPECT_FALSE(Active(OfferButton("BuyBtn")->gameObject())) << "nothing to unlock";
    const auto& swatches = mode_->colours().swatches;
    ASSERT_GE(swatches.size(), colours.size());
    for (size_t v = 0; v < colours.size(); ++v) {
      EXPECT_TRUE(Active(swatches[v].button->gameObject())) << v;
      EXPECT_EQ(Active(swatches[v].ring), v == 2) << v;
      EXPECT_EQ(Active(swatches[v].lock), v != 0 && v != 2) << v;
      EXPECT_EQ(swatches[v].picture->sprite->palette, ColourVariants::ColoursOf(c.scene, "Dress", kFree)[v].swaps) << v;
    }
    // The base colour is owned with the item: its swatch wears it, closes the sheet, and is one
    // undo step back to the colour before.
    const int steps = static_cast<int>(mode_->visit().UndoSteps());
    ASSERT_TRUE(Swatch(0)->Click());
    EXPECT_FALSE(Active(mode_->VariantOffer));
    EXPECT_EQ(Worn("Dress"), Slot("Dress").Sprites[kFree]->name);
    EXPECT_EQ(static_cast<int>(mode_->visit().UndoSteps()), steps + 1);
    mode_->Undo();
    EXPECT_EQ(Worn("Dress"), Slot("Dress").Sprites[kFree]->name + " (" + colours[2].name + ")");
    EXPECT_TRUE(Active(Dots("Dress", kFree).rings[2]));
    // A locked swatch puts its offer in the sheet; the back key closes it and buys nothing.
    ASSERT_TRUE(TapDot("Dress", kFree, 0));
    ASSERT_TRUE(Swatch(3)->Click());
    EXPECT_EQ(mode_->colours().offerVariant, 3);
    EXPECT_TRUE(Active(OfferButton("BuyBtn")->gameObject()));
    EXPECT_EQ(Label(mode_->VariantOfferPrice), std::to_string(colours[3].price));
    EXPECT_EQ(Label(swatches[3].price), std::to_string(colours[3].price));
    const int32_t coins = SaveData::Instance().Coins;
    ASSERT_TRUE(Input::PressBack());
    EXPECT_FALSE(Active(mode_->VariantOffer));
    EXPECT_EQ(mode_->colours().offerVariant, -1);
    EXPECT_EQ(SaveData::Instance().Coins, coins);
    EXPECT_FALSE(ColourVariants::Owned(SaveData::Instance(), c.scene, "Dress", kFree, 3));
    EXPECT_EQ(LookOf("Dress").worn, kFree) << "the back key closed the sheet, not the strip";

    // A later start: the colour is still owned and the item is put on in it by its own button.
    StartApp();
    EnterDressing(c.scene, c.index);
    ClickCategory("Dress");
    EXPECT_TRUE(Active(Dots("Dress", kFree).rings[2]));
    EXPECT_FALSE(Active(Dots("Dress", kFree).locks[2]));
    ClickItem("Dress", kFree);
    EXPECT_EQ(Worn("Dress"), Slot("Dress").Sprites[kFree]->name + " (" + colours[2].name + ")");
    const Palette& rose = ColourVariants::ColoursOf(c.scene, "Dress", kFree)[2].swaps;
    EXPECT_EQ(Item("Dress", kFree)->itemIcon->sprite->palette, rose) << "the button shows the colour too";

    // The same contest in the recolouring: every category's points, both totals and the payout
    // are those of the base item.
    StartApp();
    const ContestOutcome coloured = PlayContest(c, 2);
    ASSERT_EQ(coloured.categories.size(), base.categories.size());
    for (size_t k = 0; k < base.categories.size(); ++k) {
      EXPECT_EQ(coloured.categories[k].player, base.categories[k].player) << k;
      EXPECT_EQ(coloured.categories[k].opponent, base.categories[k].opponent) << k;
    }
    EXPECT_EQ(coloured.playerTotal, base.playerTotal);
    EXPECT_EQ(coloured.opponentTotal, base.opponentTotal);
    EXPECT_EQ(coloured.payout, base.payout);
    EXPECT_EQ(Worn("Dress"), Slot("Dress").Sprites[kFree]->name + " (" + colours[2].name + ")");
  }
}

TEST_F(ColourDots, TheDotRowAndTheSheetsSwatchesTakeAThumbOnAPhone) {
  // On a 390-CSS-px phone the 720-unit screen is 390 px wide; a thumb needs about 40 px, a
  // swatch at least 44. A tap anywhere on an owned item's dot row, also near its edges, must open
  // that item's sheet (never its neighbour's, nor wear anything by itself), and a tap anywhere on
  // a swatch must reach that swatch.
  const auto css = [](float units) { return units * 390.f / static_cast<float>(Screen::width()); };
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.scene);
    StartApp();
    EnterDressing(c.scene, c.index);
    for (const char* category : {"Dress", "Hair", "Shoes"}) {
      SCOPED_TRACE(category);
      ClickCategory(category);
      int checked = 0;
      for (size_t i = 0; i < Slot(category).Dots.size(); ++i) {
        const ColourDotsRow& row = Dots(category, static_cast<int>(i));
        if (!Active(row.row)) continue;
        ScreenRectF r = ScreenRectOf(row.row);
        // Only the part on the screen (the strip scrolls).
        const float x0 = std::max(r.x, 0.f), x1 = std::min(r.x + r.w, static_cast<float>(Screen::width()));
        if (x1 - x0 < 40) continue;
        r.x = x0;
        r.w = x1 - x0;
        EXPECT_GE(css(r.h), 40.f) << "item " << i;
        EXPECT_LE(r.y + r.h, static_cast<float>(Screen::height())) << "item " << i;
        for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, {0.02f, 0.5f}, {0.98f, 0.5f}, {0.5f, 0.03f},
                                     {0.5f, 0.97f}, {0.02f, 0.03f}, {0.98f, 0.97f}}) {
          const float x = r.x + r.w * fx, y = r.y + r.h * fy;
          const auto before = LookOf(category).worn;
          ASSERT_TRUE(Input::TapAt(x, y)) << "item " << i << " at (" << fx << ", " << fy << ")";
          ASSERT_TRUE(Active(mode_->VariantOffer)) << "item " << i << " at (" << fx << ", " << fy << ")";
          EXPECT_EQ(mode_->colours().offerItem, static_cast<int>(i)) << "at (" << fx << ", " << fy << ")";
          EXPECT_EQ(LookOf(category).worn, before) << "a tap on the row only opens the sheet";
          mode_->CloseVariantOffer();
        }
        ++checked;
      }
      EXPECT_GE(checked, 1) << "no dot row on the screen to try";
    }
    // The sheet of the last category: each swatch is a thumb's target across its whole square.
    ClickCategory("Dress");
    ASSERT_TRUE(Dots("Dress", kFree).row->GetComponent<Button>()->Click());
    for (const ColourStage::Swatch& s : mode_->colours().swatches) {
      if (!Active(s.button->gameObject())) continue;
      const ScreenRectF r = ScreenRectOf(s.button->gameObject());
      EXPECT_GE(css(r.w), 44.f);
      EXPECT_GE(css(r.h), 44.f);
      for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, {0.03f, 0.03f}, {0.97f, 0.97f}, {0.03f, 0.97f}, {0.97f, 0.03f}})
        EXPECT_EQ(Input::ButtonAt(r.x + r.w * fx, r.y + r.h * fy), s.button) << fx << ", " << fy;
    }
    mode_->CloseVariantOffer();
  }
}

TEST_F(ColourDots, TooFewCoinsForAColourSaysItsPriceAndTakesNothing) {
  EnterDressing("SummerFashion", 2);
  SaveData::Instance().Coins = 100;
  ClickCategory("Hair");
  ASSERT_TRUE(TapDot("Hair", kFree, 1));
  ASSERT_TRUE(OfferButton("BuyBtn")->Click());
  Runtime::Tick();
  EXPECT_TRUE(Active(mode_->uIElements.CoinNotAvailablePanel));
  const int32_t price = ColourVariants::List(SaveData::Instance(), "SummerFashion", "Hair", kFree)[1].price;
  GameObject* panel = mode_->uIElements.CoinNotAvailablePanel;
  const std::string message = Label(panel->Find("Card/Message")->GetComponent<Text>());
  EXPECT_NE(message.find(std::to_string(price - 100)), std::string::npos) << message;
  EXPECT_EQ(SaveData::Instance().Coins, 100);
  EXPECT_TRUE(SaveData::Instance().VariantsOwned.empty());
  EXPECT_TRUE(StoredSave()["VariantsOwned"].empty());
}

TEST_F(ColourDots, ScriptsReachTheDotsTheOfferAndItsUnlockByName) {
  EnterDressing("TrendyDressUp", 0);
  SaveData::Instance().Coins = 5000;
  ScriptRunner runner;
  const ScriptResult r = runner.RunText(
      "tap Canvas/AllScroller/CategoryScroller/Content/CategoryShoes\n"
      "wait 0.6\n"
      "tap Canvas/AllScroller/ItemsScroller/ShoesScroller/Content/Item3/Dots/Dot1\n"
      "wait-active Canvas/VariantOffer 2\n"
      "get DressUpMode.offerVariant\n"
      "call TrendyDressUp.BuyVariant\n"
      "call TrendyDressUp.SelectItem 4\n"
      "call TrendyDressUp.SelectVariant 3\n"
      "wait-active Canvas/VariantOffer 2\n"
      "call TrendyDressUp.CloseVariantOffer\n"
      "tap Canvas/AllScroller/ItemsScroller/ShoesScroller/Content/Item3/Dots\n"
      "wait-active Canvas/VariantOffer 2\n"
      "tap Canvas/VariantOffer/Card/Swatches/Swatch1\n"
      "call TrendyDressUp.OpenColours 3\n"
      "get DressUpMode.offerVariant\n"
      "call TrendyDressUp.PickColour 0\n"
      "call TrendyDressUp.SelectVariant 9\n");
  ASSERT_EQ(r.failures.size(), 1u) << r.Report();
  EXPECT_NE(r.Report().find("script:17:"), std::string::npos) << r.Report();
  EXPECT_NE(r.Report().find("has no colour 9"), std::string::npos) << r.Report();
  EXPECT_EQ(r.printed, (std::vector<std::string>{"DressUpMode.offerVariant = 1", "DressUpMode.offerVariant = -1"}));
  EXPECT_EQ(ColourVariants::Worn(SaveData::Instance(), "TrendyDressUp", "Shoes", 3), 0) << "worn from the sheet";
  EXPECT_TRUE(ColourVariants::Owned(SaveData::Instance(), "TrendyDressUp", "Shoes", 3, 1));
  EXPECT_FALSE(ColourVariants::Owned(SaveData::Instance(), "TrendyDressUp", "Shoes", 4, 3));
  EXPECT_FALSE(Active(mode_->VariantOffer));
}

TEST_F(ColourDots, TheOpponentWearsColoursWhileTheRulesDrawAsBefore) {
  int coloured = 0;
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.scene);
    StartApp();
    EnterDressing(c.scene, c.index);
    WearBasics();
    SaveData::Instance().LevelIndex = 20;
    // The shared generator answers the rules' draws, and counts them.
    int draws = 0;
    Random::SetOverrideForTesting([&draws](int min, int max) {
      ++draws;
      return max > min ? (min + 5) % max : min;
    });
    SubmitAndWaitForJudging();
    Random::SetOverrideForTesting(nullptr);
    int dressed = 0;
    for (int k = 0; k < mode_->variant().Count(); ++k) {
      if (LookOf(mode_->variant().CategoryName(k)).TotalRank == 0) continue;
      ++dressed;
      // The layer shows the drawn position's picture, in one of its colours.
      const SpritePtr& shown = mode_->oppoElements.Images[k]->sprite;
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->assetPath, mode_->categories[k].Sprites[5]->assetPath) << mode_->variant().CategoryName(k);
      coloured += !shown->palette.empty();
    }
    EXPECT_GT(dressed, 0);
    EXPECT_EQ(draws, dressed) << "one draw of the shared generator per category dressed, as before";
  }
  EXPECT_GT(coloured, 3) << "some of the opponent's items come in a recolouring";
}

}  // namespace
