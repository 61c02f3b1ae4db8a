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
      if (Active(mode_->VariantOffer)) {
        EXPECT_TRUE(OfferButton("BuyBtn")->Click());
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
    // The base colour is owned with the item: a tap wears it without an offer, and back again.
    ASSERT_TRUE(TapDot("Dress", kFree, 0));
    EXPECT_FALSE(Active(mode_->VariantOffer));
    EXPECT_EQ(Worn("Dress"), Slot("Dress").Sprites[kFree]->name);
    ASSERT_TRUE(TapDot("Dress", kFree, 2));
    EXPECT_FALSE(Active(mode_->VariantOffer)) << "an owned colour is worn, not offered";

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

TEST_F(ColourDots, EveryDotOnTheScreenTakesAThumbAcrossItsWholeSquare) {
  // A thumb needs about 40 logical units; a tap anywhere in that square, also near its edges,
  // must reach that dot and neither its item, a neighbouring dot nor the next item's row.
  constexpr float kThumb = 40, kEdge = kThumb / 2 - 1;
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
        for (size_t v = 0; v < row.dots.size(); ++v) {
          const ScreenRectF r = ScreenRectOf(row.dots[v]->gameObject());
          const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
          if (cx - kEdge < 0 || cx + kEdge > static_cast<float>(Screen::width())) continue;  // scrolled off
          EXPECT_LE(cy + kEdge, static_cast<float>(Screen::height())) << "item " << i << " dot " << v;
          for (const auto& [dx, dy] : {std::pair{0.f, 0.f}, {-kEdge, 0.f}, {kEdge, 0.f}, {0.f, -kEdge}, {0.f, kEdge}}) {
            EXPECT_EQ(Input::ButtonAt(cx + dx, cy + dy), row.dots[v])
                << "item " << i << " dot " << v << " at (" << dx << ", " << dy << ")";
          }
          ++checked;
        }
      }
      EXPECT_GE(checked, 2) << "no dot on the screen to try";
    }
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
      "call TrendyDressUp.SelectVariant 9\n");
  ASSERT_EQ(r.failures.size(), 1u) << r.Report();
  EXPECT_NE(r.Report().find("script:11:"), std::string::npos) << r.Report();
  EXPECT_NE(r.Report().find("has no colour 9"), std::string::npos) << r.Report();
  EXPECT_EQ(r.printed, (std::vector<std::string>{"DressUpMode.offerVariant = 1"}));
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
