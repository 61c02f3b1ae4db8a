// Dressing in the real scenes: the visit's start-up and intro hand-over, opening categories with
// their framing, ranks and completeness flags, the dress/top/bottom layers, Preview per mode, the
// background button, and leaving through the loading bar.
#include "DressUpFixture.h"
#include "platform/tween/MRS_Manager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Camera.h"

using namespace dressup_test;

namespace {

// Adds nothing to DressUpTest. The separate name groups the entering and leaving tests, so they
// can be reported and filtered apart from the Dressing ones.
class Visit : public DressUpTest {};

TEST_F(Visit, StartUpLoadsTheSaveSendsOneLevelStartAndHandsOverInRealTime) {
  MakeAnalytics();
  Kite_SaveLoad::SaveProgress();
  SaveData::Instance().Coins = 1;  // the file holds 2000; a load must replace this
  GameManager::Instance().PlayerId = "12345";
  GameManager::Instance().OpponentBotImage = 5;
  Time::timeScale = 0;  // the hand-over runs in real time
  DressUpMode* m = Enter("PakistanOutfits", 3);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(SaveData::Instance().Coins, 2000);
  EXPECT_EQ(Label(m->TotalCoins), "2000");
  EXPECT_EQ(Label(m->playerElements.playerIdInAnim), "12345");
  EXPECT_EQ(m->oppoElements.oppoBotInAnim->sprite, m->BotSprites[5]);
  EXPECT_FALSE(Camera::main()->orthographic);
  EXPECT_EQ(m->selectedItem, 0);
  for (int c = 0; c < m->variant().Count(); ++c) {
    const std::string& n = m->variant().CategoryName(c);
    // These four categories start with rank 1 because the character arrives with something on in
    // them. -1 marks a category that has no rank yet.
    int expected = (n == "Dress" || n == "Hair" || n == "Lips" || n == "Eyebrow") ? 1 : -1;
    EXPECT_EQ(m->visit().look[c].Rank, expected) << n;
  }
  // The checks from here bracket the hand-over in time. The animation is off on entry and on by
  // 0.25 s, the panel is still hidden at 4.85 s and shown by 5.05 s. A change to the intro's
  // length has to move these waits with it.
  EXPECT_FALSE(m->VsAnim->enabled());
  Runtime::RunFor(0.25);
  EXPECT_TRUE(m->VsAnim->enabled());
  Runtime::RunFor(4.6);
  EXPECT_FALSE(Active(m->uIElements.GamePanel));
  Runtime::RunFor(0.2);
  EXPECT_TRUE(Active(m->uIElements.GamePanel));
  EXPECT_EQ(Count(Events(), "LevelStart:PakistanOutfits"), 1);
  // Game time must run again before Play, because the loading bar fills in game time. With the
  // scale left at 0 the next visit would never open.
  Time::timeScale = 1;
  m->Play("PakistanOutfits");  // leaving sends nothing; the next visit sends its own start
  // 2.5 s ends inside the three-second bar, so the count is still 1. The further second reaches
  // 3.5 s, when the scene has been entered again and has sent its own event.
  Runtime::RunFor(2.5);
  EXPECT_EQ(Count(Events(), "LevelStart:PakistanOutfits"), 1);
  Runtime::RunFor(1.0);
  EXPECT_EQ(Count(Events(), "LevelStart:PakistanOutfits"), 2);
}

TEST_F(Visit, PlayFillsTheBarInThreeSecondsOfGameTimeThenOpensTheScene) {
  // Play opens scenes by name, so a tiny scene is registered first. It gives the bar a target that
  // is not another dressing visit.
  SceneManager::Register("DressUpTestMenu", [] { GameObject::Create("Menu"); });
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  m->FinalPartical->SetActive(true);
  double start = Time::time;
  m->Play("DressUpTestMenu");
  EXPECT_FALSE(Active(m->FinalPartical));
  EXPECT_TRUE(Active(m->LoadingPanel));
  // RunUntil stops as soon as the scene changes, so the difference below is the time the bar took.
  // The 10 is only a limit that ends the wait if the scene never opens.
  ASSERT_TRUE(Runtime::RunUntil([] { return SceneManager::ActiveSceneName() == "DressUpTestMenu"; }, 10));
  EXPECT_NEAR(Time::time - start, 3.0, 0.1);
}

class Dressing : public DressUpTest {};

TEST_F(Dressing, OpeningACategoryHighlightsItShowsItsStripAndFramesTheCharacter) {
  DressUpMode* m = EnterDressing("StyleAndFashionDressUp", 1);
  ClickCategory("Bag");
  int bag = Cat("Bag");
  EXPECT_EQ(m->selectedItem, bag);
  EXPECT_EQ(m->CategoryImage[bag]->sprite, m->CategorySelectedBtnSprites);
  // Button 0 stands for the unselected ones, which works as long as Bag is not the first category.
  EXPECT_EQ(m->CategoryImage[0]->sprite, m->CategoryDefaultBtnSprites);
  EXPECT_TRUE(Active(m->uIElements.Scroller("Bag")));
  EXPECT_FALSE(Active(m->uIElements.Scroller("Dress")));
  EXPECT_FALSE(Active(m->uIElements.CategoryScroller));  // the layout hands over to the strip
  EXPECT_TRUE(Active(m->uIElements.BackBtn));
  EXPECT_EQ(AudioSource::History().back(), "category");
  // The framing is a timed move. Comparing the position before it has ended would catch the
  // character on the way.
  Runtime::RunFor(0.6);
  EXPECT_EQ(m->CharactorMover->transform().localPosition, (Vector3{22, -35, 200}));
  ClickCategory("Crown");
  Runtime::RunFor(0.6);
  EXPECT_EQ(m->CharactorMover->transform().localPosition, (Vector3{30, -550, -900}));

  m->ReverseCategoryScroller();
  EXPECT_TRUE(Active(m->uIElements.CategoryScroller));
  EXPECT_FALSE(Active(m->uIElements.BackBtn));
  EXPECT_FALSE(Active(m->uIElements.Scroller("Crown")));
  // Going back closes the strip but does not clear the selection. Code that reads selectedItem
  // while the grid is showing still gets the last opened category.
  EXPECT_EQ(m->selectedItem, Cat("Crown"));
}

TEST_F(Dressing, ARankFollowsTheLastItemWornInItsCategory) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  Wear("Earing", 5);
  // The rank here is the item's position plus one: item 5 gives 6, and item 4 worn over it gives
  // 5. A lower item lowers the rank, so the best one worn is not kept.
  EXPECT_EQ(m->Look("Earing").Rank, 6);
  ClickItem("Earing", 4);
  EXPECT_EQ(m->Look("Earing").Rank, 5);
  EXPECT_TRUE(LayerShown(m->playerElements.CategoryImage("Earing")));
  EXPECT_EQ(m->playerElements.CategoryImage("Earing")->sprite, Slot("Earing").Sprites[4]);
  // A Bangle is not shoes; Dress, Hair and Shoes complete the look and show Preview.
  Wear("Bangle", kFreeEverywhere);
  EXPECT_FALSE(m->visit().IsShoesTrue);
  Wear("Dress", kFreeEverywhere);
  Wear("Hair", kFreeEverywhere);
  EXPECT_FALSE(Active(m->uIElements.Preview));
  Wear("Shoes", kFreeEverywhere);
  EXPECT_TRUE(m->visit().IsDressTrue && m->visit().IsHairTrue && m->visit().IsShoesTrue);
  EXPECT_TRUE(Active(m->uIElements.Preview));
  // A locked item that cannot be paid for is not worn: the rank stays.
  SaveData::Instance().Coins = 0;
  // Guards the case itself. If item 9 were free or not sold for coins, the click would test
  // something other than a refused purchase.
  ASSERT_TRUE(Item("Shoes", 9)->isLocked && Item("Shoes", 9)->coinsUnlock);
  ClickItem("Shoes", 9);
  EXPECT_EQ(m->Look("Shoes").Rank, 5);
  // The refused item is remembered as the pending one, and rewardType tells that the pending
  // unlock is for an item of a strip.
  EXPECT_EQ(m->tempItem, Item("Shoes", 9));
  EXPECT_EQ(m->rewardType, DressUpMode::RewardType::SelectionItem);
}

TEST_F(Dressing, PakistanOutfitsNeverShowsPreview) {
  DressUpMode* m = EnterDressing("PakistanOutfits", 3);
  WearBasics(kFreeEverywhere);
  Wear("Bag", kFreeEverywhere);
  // The look is complete by all three flags, so the hidden Preview below comes from the mode and
  // not from a missing piece.
  EXPECT_TRUE(m->visit().IsDressTrue && m->visit().IsHairTrue && m->visit().IsShoesTrue);
  EXPECT_FALSE(Active(m->uIElements.Preview));
}

TEST_F(Dressing, ADressAndATwoPieceExcludeEachOtherInTrendyAndStyle) {
  for (const ModeCase& c : {kModes[0], kModes[1]}) {
    SCOPED_TRACE(c.scene);
    StartApp();
    DressUpMode* m = EnterDressing(c.scene, c.index);
    auto& p = m->playerElements;
    Wear("Top", kFreeEverywhere);
    // A top alone sets the dress flag: in these modes the two-piece counts as the dress when the
    // look is checked for completeness.
    EXPECT_TRUE(m->visit().IsDressTrue);
    EXPECT_TRUE(LayerShown(p.CategoryImage("Top")));
    EXPECT_TRUE(LayerShown(p.CategoryImage("Bottom")));  // shows whatever it last showed
    Wear("Dress", kFree);
    EXPECT_TRUE(LayerShown(p.CategoryImage("Dress")));
    EXPECT_FALSE(LayerShown(p.CategoryImage("Top")));
    EXPECT_FALSE(LayerShown(p.CategoryImage("Bottom")));
    // Only a bottom is put on, yet the top comes back with it. The two layers are shown and hidden
    // as a pair, opposite to the dress.
    Wear("Bottom", 5);
    EXPECT_FALSE(LayerShown(p.CategoryImage("Dress")));
    EXPECT_TRUE(LayerShown(p.CategoryImage("Top")));
    EXPECT_TRUE(LayerShown(p.CategoryImage("Bottom")));
  }
  // Summer Fashion has no two-piece: a dress is just a dress.
  StartApp();
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  Wear("Dress", kFree);
  EXPECT_TRUE(LayerShown(m->playerElements.CategoryImage("Dress")));
}

TEST_F(Dressing, TheBackgroundButtonCyclesThroughItsPictures) {
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  ASSERT_EQ(m->BGSprites.size(), 3u);
  Button* bg = m->uIElements.AllButtons->Find("BGButton")->GetComponent<Button>();
  std::vector<SpritePtr> seen;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(bg->Click());
    seen.push_back(m->uIElements.BGImage->sprite);
  }
  // Four clicks over three pictures show the wrap: 0, 1, 2, then 0 again. The first click gives
  // picture 0, not picture 1.
  EXPECT_EQ(seen, (std::vector<SpritePtr>{m->BGSprites[0], m->BGSprites[1], m->BGSprites[2], m->BGSprites[0]}));
}

}  // namespace
