// The dressing tools and the collection book through the real mode scenes on the virtual clock:
// Undo (put-ons with what they took off, a replaced item put back, the 20-step limit), Reset
// after its confirmation (and not after KEEP), Surprise me over every mode (owned items only,
// never buying, the needed categories always worn, one Undo away, the contest's random draws
// untouched), the book opened and closed over the dressing screen, and a set paid once, in one
// save, when a purchase or a video completes it, also across a restart.
#include <set>

#include "DressUpFixture.h"
#include "dressup/ShowToast.h"
#include "kit/CollectionBook.h"
#include "platform/automation/SceneQuery.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/input/Input.h"
#include "progress/Collections.h"
#include "progress/ColourVariants.h"

using namespace dressup_test;

namespace {

// Ends with a slash so that a button's name can be appended directly. The tests wrap it in
// std::string first, since two C strings cannot be joined with +.
constexpr const char* kTools = "Canvas/GamePanel/AllButtons/";

class DressingTools : public DressUpTest {
 protected:
  // Driver lines; the failures' report, or empty when every line ran.
  static std::string Run(const std::string& text) {
    // Success is the empty string, so ASSERT_EQ with "" prints the whole report when a line fails.
    // Tests that expect a refusal search the same report for its reason.
    ScriptRunner runner;
    ScriptResult r = runner.RunText(text);
    return r.ok() ? std::string() : r.Report();
  }
  // A tap that cannot land, on a disabled or covered button, comes back as a non-empty report.
  // Tests use that to show that a control is out of reach.
  static std::string Tap(const std::string& path) { return Run("tap " + path + "\n"); }
  // A player's put-on by the driver: the category's button, the strip's item, back to the grid.
  static std::string TapWear(const std::string& category, int item) {
    // TapWear("Top", 4) taps CategoryTop, waits 0.6 s, taps Item4 in TopScroller and then BackBtn.
    // The last tap matters: it brings the category grid back, without which the next call could
    // not reach its category button.
    return Run("tap Canvas/AllScroller/CategoryScroller/Content/Category" + category +
               "\nwait 0.6\ntap Canvas/AllScroller/ItemsScroller/" + category + "Scroller/Content/Item" +
               std::to_string(item) + "\ntap Canvas/AllScroller/BackBtn\n");
  }

  Image* Layer(const std::string& category) { return mode_->playerElements.Images.at(Cat(category)); }
  SpritePtr Picture(const std::string& category, int item) { return Slot(category).Sprites.at(item); }
  // Copies the flags of each category, so a snapshot taken before an action does not change with
  // the visit and can be compared afterwards.
  std::vector<std::vector<bool>> AllLocks() {
    std::vector<std::vector<bool>> out;
    for (int c = 0; c < mode_->variant().Count(); ++c) out.push_back(*mode_->visit().Locks(c));
    return out;
  }
};

// ---------------------------------------------------------------- Undo

TEST_F(DressingTools, UndoTakesBackPutOnsOneByOneAndPutsBackWhatTheyReplacedOrTookOff) {
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  // The starting bottom is no item of the strip: its worn position is -1. Its picture has to be
  // kept here to recognise it after the undos.
  const SpritePtr startBottom = Layer("Bottom")->sprite;
  EXPECT_FALSE(m->UndoButton->interactable) << "nothing to undo yet";
  EXPECT_FALSE(m->ResetButton->interactable) << "the starting look";
  EXPECT_NE(Run("call TrendyDressUp.Undo\n").find("there is nothing to undo"), std::string::npos);

  ASSERT_EQ(TapWear("Top", 4), "");
  ASSERT_EQ(TapWear("Bottom", 5), "");
  ASSERT_EQ(TapWear("Dress", 3), "");  // takes the top and the bottom off
  ASSERT_EQ(TapWear("Dress", 4), "");  // replaces dress 3
  ASSERT_EQ(TapWear("Dress", 4), "");  // the same again: no step
  // Top 4, Bottom 5, Dress 3 and Dress 4 make four steps. The second tap on Dress 4 changes
  // nothing and so must not cost an Undo.
  EXPECT_EQ(m->visit().UndoSteps(), 4u);
  EXPECT_TRUE(m->UndoButton->interactable);
  EXPECT_TRUE(m->ResetButton->interactable);
  EXPECT_FALSE(LayerShown(Layer("Top")));

  // The state expected after one Undo. dressShown is read only when dress is -1; with a dress
  // worn, the loop expects its layer to show anyway.
  struct Step {
    int dress, top, bottom;  // worn positions, -1 for none
    bool dressShown, pieceShown;
    int32_t dressRank;
    bool isDress;
  };
  // In the first row top 4 and bottom 5 are still the worn positions although the dress hides
  // them. That memory is what lets the second Undo, which removes dress 3, bring both back. Dress
  // rank 1 in the other rows is the one the visit starts with.
  const Step after[] = {
      {3, 4, 5, true, false, ContestRules::RankOf(3, kStripItems), true},  // dress 3 back
      {-1, 4, 5, false, true, 1, true},                                       // top and bottom back on
      {-1, 4, -1, false, true, 1, true},                                      // the default bottom
      {-1, -1, -1, false, false, 1, false},                                   // the starting look
  };
  int n = 0;
  for (const Step& s : after) {
    SCOPED_TRACE("undo " + std::to_string(++n));
    ASSERT_EQ(Tap(std::string(kTools) + "UndoBtn"), "");
    EXPECT_EQ(LookOf("Dress").worn, s.dress);
    EXPECT_EQ(LookOf("Top").worn, s.top);
    EXPECT_EQ(LookOf("Bottom").worn, s.bottom);
    EXPECT_EQ(LookOf("Dress").Rank, s.dressRank);
    // The flag follows the two-piece as well: it stays true with only a top worn and falls when
    // the last Undo takes the top off.
    EXPECT_EQ(m->visit().IsDressTrue, s.isDress);
    if (s.dress >= 0) {
      EXPECT_TRUE(LayerShown(Layer("Dress")));
      EXPECT_EQ(Layer("Dress")->sprite, Picture("Dress", s.dress));
    } else {
      EXPECT_EQ(LayerShown(Layer("Dress")), s.dressShown);
    }
    EXPECT_EQ(LayerShown(Layer("Top")), s.pieceShown);
    EXPECT_EQ(LayerShown(Layer("Bottom")), s.pieceShown);
    if (s.top >= 0) {
      EXPECT_EQ(Layer("Top")->sprite, Picture("Top", s.top));
    }
    // Checked on hidden layers too, so in the last row the bottom must already hold its starting
    // picture although it does not show.
    EXPECT_EQ(Layer("Bottom")->sprite, s.bottom >= 0 ? Picture("Bottom", s.bottom) : startBottom);
  }
  EXPECT_TRUE(m->visit().AtStart());
  EXPECT_EQ(LookOf("Top").Rank, -1);
  EXPECT_FALSE(m->UndoButton->interactable);
  EXPECT_NE(Tap(std::string(kTools) + "UndoBtn"), "") << "a disabled button takes no tap";
}

TEST_F(DressingTools, UndoKeepsTheLastTwentyStepsAndDropsTheOldest) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  ClickCategory("Dress");
  // Two items alternate because wearing the same one twice in a row records no step, and the
  // history would never fill.
  for (int k = 1; k <= 25; ++k) ClickItem("Dress", k % 2 ? kFree : kFree + 1);  // 3, 4, 3, 4, ...
  EXPECT_EQ(m->visit().UndoSteps(), DressUpVisit::kUndoSteps);
  // 25 put-ons with 20 kept leave five that cannot be undone. The fifth is odd, so the look stops
  // at kFree.
  for (size_t k = 0; k < DressUpVisit::kUndoSteps; ++k) m->Undo();
  // Back to the look after the fifth put-on: the first five fell out of the history.
  EXPECT_EQ(m->visit().UndoSteps(), 0u);
  EXPECT_EQ(LookOf("Dress").worn, kFree);
  EXPECT_EQ(Layer("Dress")->sprite, Picture("Dress", kFree));
  // An empty history does not mean the starting look. Undo is off here while Reset still has
  // something to take back, so the two buttons need separate conditions.
  EXPECT_FALSE(m->visit().AtStart());
  EXPECT_FALSE(m->UndoButton->interactable);
  EXPECT_TRUE(m->ResetButton->interactable);
}

TEST_F(DressingTools, AColourChosenByItsDotIsAStepAndUndoGivesBackTheColourOfWhatItPutsBack) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  const std::string scene = "SummerFashion";
  const auto& colours = ColourVariants::ColoursOf(scene, "Dress", kFree);
  // The test uses colours 0, 1 and 2, so the list must hold at least three.
  ASSERT_GE(colours.size(), 3u) << "the free dress has too few colours";
  // Colour 1 is owned before the test begins and colour 2 is not, which covers both ways to a new
  // colour: worn at once, or bought first.
  ASSERT_TRUE(ColourVariants::Grant(SaveData::Instance(), scene, "Dress", kFree, 1));
  SaveData::Instance().Coins = 100000;
  const SpritePtr base = Picture("Dress", kFree);
  // Colour 0 is the plain picture and is recognised by an empty palette. Any other colour must
  // show its own swaps.
  const auto dressShows = [&](int colour) {
    return Layer("Dress")->sprite && Layer("Dress")->sprite->palette == (colour ? colours[colour].swaps : Palette{});
  };

  Wear("Dress", kFree);
  ASSERT_EQ(Run("call SummerFashion.SelectVariant 1\n"), "");  // an owned colour: worn at once
  EXPECT_TRUE(dressShows(1));
  ASSERT_EQ(Run("call SummerFashion.SelectVariant 2\ncall SummerFashion.BuyVariant\n"), "");  // bought, worn
  EXPECT_TRUE(dressShows(2));
  ClickItem("Dress", kFree + 1);
  EXPECT_EQ(m->visit().UndoSteps(), 4u) << "the put-on, two colours and the next dress";
  // Read after the purchase, so the comparison at the end would notice a refund by Undo.
  const int32_t coins = SaveData::Instance().Coins;

  struct Back {
    int worn, colour;
  };
  // The first Undo takes off the next dress and must return the free dress in colour 2, not in its
  // plain form. The following ones step through colours 1 and 0, and the last takes off the dress
  // itself.
  const Back steps[] = {{kFree, 2}, {kFree, 1}, {kFree, 0}, {-1, 0}};
  int n = 0;
  for (const Back& b : steps) {
    SCOPED_TRACE("undo " + std::to_string(++n));
    ASSERT_EQ(Tap(std::string(kTools) + "UndoBtn"), "");
    EXPECT_EQ(LookOf("Dress").worn, b.worn);
    // With no dress worn there is no colour to compare.
    if (b.worn < 0) continue;
    EXPECT_EQ(ColourVariants::Worn(SaveData::Instance(), scene, "Dress", kFree), b.colour);
    EXPECT_TRUE(dressShows(b.colour));
  }
  EXPECT_TRUE(m->visit().AtStart());
  EXPECT_EQ(SaveData::Instance().Coins, coins) << "Undo refunds nothing: the colour stays bought";
  EXPECT_TRUE(ColourVariants::Owned(SaveData::Instance(), scene, "Dress", kFree, 2));
  // Colour 0 is stored as no entry at all, so going back to it leaves the list empty.
  EXPECT_EQ(StoredSave()["VariantsWorn"], nlohmann::json::array()) << "the colour chosen back is saved";
}

// ---------------------------------------------------------------- Reset

TEST_F(DressingTools, ResetAsksFirstThenGoesBackToTheStartingLookAsOneUndoableStep) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  const SpritePtr startHair = Layer("Hair")->sprite;
  WearBasics();
  Wear("Earing", kFreeEverywhere);
  // A copy of the whole look. Comparing against it covers every part that Look's equality covers,
  // after the cancelled resets and again after the Undo.
  const DressUpVisit::Look dressed = m->visit().Current();
  ASSERT_TRUE(Active(m->uIElements.Preview));

  // The back key and KEEP: nothing changes.
  ASSERT_EQ(Tap(std::string(kTools) + "ResetBtn"), "");
  EXPECT_TRUE(Input::PressBack());
  Runtime::RunFrames(2);
  EXPECT_FALSE(Active(m->ResetDialog));
  EXPECT_EQ(m->visit().Current(), dressed);
  ASSERT_EQ(Tap(std::string(kTools) + "ResetBtn"), "");
  EXPECT_TRUE(Active(m->ResetDialog));
  EXPECT_NE(Tap(std::string(kTools) + "UndoBtn"), "") << "the dialog covers the tools";
  ASSERT_EQ(Tap("Canvas/ResetDialog/Card/CloseBtn"), "");
  EXPECT_FALSE(Active(m->ResetDialog));
  EXPECT_EQ(m->visit().Current(), dressed);

  // RESET: the starting look, on the character too.
  ASSERT_EQ(Tap(std::string(kTools) + "ResetBtn"), "");
  ASSERT_EQ(Tap("Canvas/ResetDialog/Card/ResetBtn"), "");
  EXPECT_FALSE(Active(m->ResetDialog));
  // From here both sides are checked: the visit's record of the look and the layers on the
  // character. Undoing or resetting only one of them would leave the screen and the rank apart.
  EXPECT_TRUE(m->visit().AtStart());
  EXPECT_FALSE(m->visit().Complete());
  EXPECT_FALSE(Active(m->uIElements.Preview));
  EXPECT_FALSE(LayerShown(Layer("Dress")));
  EXPECT_FALSE(LayerShown(Layer("Earing")));
  EXPECT_TRUE(LayerShown(Layer("Hair")));
  // Hair is not hidden like the dress, because the starting look has hair of its own. Its first
  // picture must return.
  EXPECT_EQ(Layer("Hair")->sprite, startHair);
  EXPECT_EQ(LookOf("Shoes").Rank, -1);
  EXPECT_FALSE(m->ResetButton->interactable);
  // The driver calls the method by name and so gets past the disabled button. The method has to
  // refuse by itself, or an empty step would enter the history.
  EXPECT_NE(Run("call SummerFashion.ResetLook\n").find("the look is the one this visit began with"),
            std::string::npos);

  // One Undo brings the whole look back.
  ASSERT_EQ(Tap(std::string(kTools) + "UndoBtn"), "");
  EXPECT_EQ(m->visit().Current(), dressed);
  EXPECT_TRUE(Active(m->uIElements.Preview));
  EXPECT_EQ(Layer("Dress")->sprite, Picture("Dress", kFree));
}

TEST_F(DressingTools, TheToolsRefuseOnceTheLookIsHandedIn) {
  DressUpMode* m = EnterDressing("PakistanOutfits", 3);
  WearBasics();
  SubmitAndWaitForJudging();
  const DressUpVisit::Look handedIn = m->visit().Current();
  // Called by name instead of tapped, so the refusal must come from each method and not from a
  // button that is hidden or covered.
  for (const char* op : {"Undo", "ResetLook", "SurpriseMe"})
    EXPECT_NE(Run(std::string("call PakistanOutfits.") + op + "\n").find("the look is handed in"), std::string::npos)
        << op;
  EXPECT_EQ(m->visit().Current(), handedIn);
}

// ---------------------------------------------------------------- Surprise me

TEST_F(DressingTools, SurpriseMeWearsOwnedItemsInEveryNeededCategoryAndNeverBuys) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.scene);
    DressUpMode* m = EnterDressing(c.scene, c.index);
    const DressUpVariant& v = m->variant();
    const int32_t coins = SaveData::Instance().Coins;
    const auto locks = AllLocks();
    // Coins, locks and the save count are taken before the first surprise and compared after the
    // last, so one purchase in any round would show.
    const int saves = saves_;
    std::set<std::vector<int>> looks;
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE("surprise " + std::to_string(k));
      const DressUpVisit::Look before = m->visit().Current();
      int sharedDraws = 0;
      // Counts each draw made through the shared Random while the tap runs. Surprise me needs its
      // own source of chance, since drawing here would shift the contest's later results.
      Random::SetOverrideForTesting([&](int min, int) { ++sharedDraws; return min; });
      std::string failed = Tap(std::string(kTools) + "SurpriseBtn");
      // Removed before the assertion below. A failed ASSERT leaves the function, and the override
      // would then refer to a sharedDraws that no longer exists.
      Random::SetOverrideForTesting(nullptr);
      ASSERT_EQ(failed, "");
      EXPECT_EQ(sharedDraws, 0) << "the contest's generator moved";
      EXPECT_TRUE(m->visit().Complete());
      if (v.showsPreview) {
        EXPECT_TRUE(Active(m->uIElements.Preview));
      }
      std::vector<int> worn;
      for (int cat = 0; cat < v.Count(); ++cat) {
        const DressUpVisit::Slot& s = m->visit().look[cat];
        // Recorded before the continue, so that dresses and two-piece items also tell one look
        // from another in the set.
        worn.push_back(s.worn);
        const bool piece = v.twoPieceLayers && (cat == v.top || cat == v.bottom);
        // The dress, or the top and bottom that replace it, may rightly be empty or hidden, so
        // these are checked by what shows further down.
        if (cat == v.dress || piece) continue;
        ASSERT_GE(s.worn, 0) << v.CategoryName(cat) << " left empty";
        EXPECT_FALSE(m->categories[cat].List[s.worn]->isLocked) << v.CategoryName(cat);
        EXPECT_EQ(m->playerElements.Images[cat]->sprite, m->categories[cat].Sprites[s.worn]);
        EXPECT_TRUE(LayerShown(m->playerElements.Images[cat]));
      }
      // Either the dress, or (two-piece modes) a top with a bottom: what shows is worn and owned.
      const bool dress = LayerShown(m->playerElements.Images[v.dress]);
      for (int cat : {v.dress, v.top, v.bottom}) {
        // A negative index means the mode has no such category. A hidden layer is skipped because
        // only what shows has to be worn and owned.
        if (cat < 0 || !LayerShown(m->playerElements.Images[cat])) continue;
        ASSERT_GE(m->visit().look[cat].worn, 0) << v.CategoryName(cat);
        EXPECT_FALSE(m->categories[cat].List[m->visit().look[cat].worn]->isLocked);
      }
      if (v.twoPieceLayers) {
        // Exactly one of the two must show: a dress over a two-piece fails, and so does neither.
        EXPECT_NE(dress, LayerShown(m->playerElements.Images[v.top]));
      } else {
        EXPECT_TRUE(dress);
      }
      looks.insert(worn);
      // One step: Undo gives back the look before it, then the surprise is made again.
      m->Undo();
      EXPECT_EQ(m->visit().Current(), before);
      // The next round therefore starts from a surprised look, and its Undo must restore that one
      // and not just the starting look.
      m->SurpriseMe();
    }
    EXPECT_GT(looks.size(), 1u) << "every surprise was the same look";
    EXPECT_EQ(SaveData::Instance().Coins, coins);
    EXPECT_EQ(AllLocks(), locks);
    EXPECT_EQ(saves_, saves) << "nothing bought, nothing saved";
    // The next mode needs a fresh app, so that nothing worn or recorded in this one reaches its
    // checks.
    Runtime::Shutdown();
    StartApp();
  }
}

TEST_F(DressingTools, SurpriseMeRefusesWhenANeededCategoryHasNothingOwned) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  // Shoes are needed for a complete look, so locking the whole strip leaves Surprise me without a
  // valid choice. It must refuse before touching any category, as the unchanged look and empty
  // history below confirm.
  for (ItemInfo* item : Slot("Shoes").List) item->isLocked = true;
  const DressUpVisit::Look before = m->visit().Current();
  EXPECT_NE(Run("call SummerFashion.SurpriseMe\n").find("a category the look needs has no owned item"),
            std::string::npos);
  EXPECT_EQ(m->visit().Current(), before);
  EXPECT_EQ(m->visit().UndoSteps(), 0u);
}

// ---------------------------------------------------------------- the book

TEST_F(DressingTools, TheBookOpensOverTheDressingScreenAndClosesBackToTheSameLook) {
  DressUpMode* m = EnterDressing("StyleAndFashionDressUp", 1);
  WearBasics();
  const DressUpVisit::Look dressed = m->visit().Current();
  const int32_t coins = SaveData::Instance().Coins;
  // Compared after the book has been opened and closed twice: looking at the book must not add to
  // the Undo history.
  const size_t steps = m->visit().UndoSteps();
  ASSERT_EQ(Tap(std::string(kTools) + "BookBtn"), "");
  EXPECT_TRUE(Active(m->collectionBook->panel));
  EXPECT_EQ(m->collectionBook->mode, 1) << "the book opens on this mode's page";
  EXPECT_EQ(Label(m->collectionBook->modeTitle), "Style & Fashion");
  EXPECT_NE(Tap(std::string(kTools) + "SurpriseBtn"), "") << "the book covers the tools";
  // A while with the book open changes nothing underneath.
  Runtime::RunFor(20);
  ASSERT_EQ(Tap("Canvas/BookPanel/Card/CloseBtn"), "");
  EXPECT_FALSE(Active(m->collectionBook->panel));
  // The back key closes the book, and only the book: an open item strip behind it stays open.
  ClickCategory("Lips");
  ASSERT_EQ(Tap(std::string(kTools) + "BookBtn"), "");
  EXPECT_TRUE(Input::PressBack());
  Runtime::RunFrames(2);
  EXPECT_FALSE(Active(m->collectionBook->panel));
  EXPECT_TRUE(Active(m->uIElements.Scroller("Lips")));
  EXPECT_TRUE(Active(m->uIElements.GamePanel));
  EXPECT_EQ(m->visit().Current(), dressed);
  EXPECT_EQ(m->visit().UndoSteps(), steps);
  EXPECT_EQ(SaveData::Instance().Coins, coins);
  // Dressing goes on where it was.
  ASSERT_EQ(Tap(std::string(kTools) + "UndoBtn"), "");
  // Shoes were the last of the basics put on, so one Undo takes off just them.
  EXPECT_EQ(LookOf("Shoes").worn, -1);
}

// ---------------------------------------------------------------- sets completed by an unlock

class SetCompletion : public DressingTools, public ::testing::WithParamInterface<bool> {
 protected:
  // A set of the mode with a piece of the kind this case unlocks (coins or video).
  static std::pair<const Collections::Set*, size_t> FindSet(DressUpMode* m, const std::string& scene, bool video) {
    // Returns the first match with the position of its piece. A set that has no piece of the
    // wanted kind is passed over.
    for (const Collections::Set* set : Collections::OfMode(scene))
      for (size_t p = 0; p < set->pieces.size(); ++p) {
        const Collections::Piece& piece = set->pieces[p];
        const int cat = m->variant().Index(piece.category);
        // The category is tested first, since a negative one must not be used as an index. The
        // cast turns a negative piece index into a huge number, so it is skipped as well.
        if (cat < 0 || static_cast<size_t>(piece.index) >= m->categories[cat].List.size()) continue;
        ItemInfo* item = m->categories[cat].List[piece.index];
        // An item that can be unlocked both ways counts as a video item. The coin case therefore
        // takes only items with coinsUnlock and no videoUnlock.
        if (item->isLocked && item->videoUnlock == video && (video || item->coinsUnlock)) return {set, p};
      }
    return {nullptr, 0};
  }
};

TEST_P(SetCompletion, TheLastPieceUnlockedPaysTheSetOnceInTheSameSaveAlsoAcrossARestart) {
  const bool video = GetParam();
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  auto [set, last] = FindSet(m, "TrendyDressUp", video);
  ASSERT_NE(set, nullptr) << "no set with such a piece";
  // Every other piece owned already, as earlier purchases left them.
  for (size_t p = 0; p < set->pieces.size(); ++p) {
    if (p == last) continue;
    const Collections::Piece& piece = set->pieces[p];
    // Ownership is held in two places, the visit's locks and the item's own flag, and both are set
    // here. This goes round the purchase, so the set is not paid yet, as the check of paidBefore
    // confirms.
    ASSERT_TRUE(m->visit().Unlock(Cat(piece.category), piece.index));
    Item(piece.category, piece.index)->isLocked = false;
  }
  const Collections::Piece& piece = set->pieces[last];
  ItemInfo* item = Item(piece.category, piece.index);
  const int32_t price = video ? 0 : item->requiredCoins;
  // The purchase leaves exactly 50. A price of 200 would start with 250, and whatever is above 50
  // afterwards is prize money. A video costs nothing, so it starts at 50.
  SaveData::Instance().Coins = price + 50;
  const std::set<std::string> paidBefore(SaveData::Instance().CollectionsCompleted.begin(),
                                         SaveData::Instance().CollectionsCompleted.end());
  ASSERT_EQ(paidBefore.count(set->Key()), 0u);
  // Zeroed right before the unlock, so the count below belongs to it alone and not to the
  // preparation.
  saves_ = 0;

  Wear(piece.category, piece.index);
  if (video) {
    ASSERT_TRUE(Active(m->uIElements.VideoNotAvailablePanel)) << "no ads here: the reward comes by hand";
    // Stands for the end of the video, and is called directly because no ad can play here. The
    // unlock and the prize follow from this call.
    m->OnRewardedVideoComplete();
  }
  ASSERT_FALSE(item->isLocked);
  const std::vector<std::string>& paid = SaveData::Instance().CollectionsCompleted;
  EXPECT_EQ(std::count(paid.begin(), paid.end(), set->Key()), 1);
  int32_t prizes = 0;
  for (const Collections::Set& s : Collections::All())
    if (!paidBefore.count(s.Key()) && std::count(paid.begin(), paid.end(), s.Key())) prizes += s.prize;
  EXPECT_GE(prizes, set->prize);
  const int32_t expected = 50 + prizes;
  EXPECT_EQ(SaveData::Instance().Coins, expected);
  EXPECT_EQ(saves_, 1) << "the unlock, the price and the prize go in one save";
  nlohmann::json stored = StoredSave();
  // The default of -1 makes a missing Coins entry fail instead of passing by chance.
  EXPECT_EQ(stored.value("Coins", -1), expected);
  EXPECT_NE(stored.dump().find(set->Key()), std::string::npos);
  EXPECT_EQ(ShowToast::toastString, set->name + " complete! +" + std::to_string(set->prize) + " coins");
  // Opening the book pays nothing more.
  m->collectionBook->OpenBook();
  EXPECT_EQ(SaveData::Instance().Coins, expected);

  // A restart: the set stays paid, the book and the purchases pay it no second time.
  Runtime::Shutdown();
  StartApp();
  // The mode object of the first run went with its scene, so the pointer must be fetched again
  // before it is used.
  m = EnterDressing("TrendyDressUp", 0);
  EXPECT_EQ(SaveData::Instance().Coins, expected);
  m->collectionBook->OpenBook();
  // An ordinary put-on of a free item after the restart, with the completed set already in the
  // save. It must not trigger the prize again.
  Wear("Dress", kFree);
  EXPECT_EQ(SaveData::Instance().Coins, expected);
  EXPECT_EQ(std::count(SaveData::Instance().CollectionsCompleted.begin(),
                       SaveData::Instance().CollectionsCompleted.end(), set->Key()),
            1);
}

// Runs the test once for each kind of unlock. The lambda turns false into Coins and true into
// Video, so a failure names its case.
INSTANTIATE_TEST_SUITE_P(ByCoinsAndByVideo, SetCompletion, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Video" : "Coins"; });

}  // namespace
