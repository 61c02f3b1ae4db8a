// The catalogue joined with the saved lock lists, the badges and prices of the strips, buying an
// item with coins, unlocking one with a rewarded video, and coins for a video.
#include "DressUpFixture.h"
#include "kit/CoinCount.h"

using namespace dressup_test;

namespace {

class Catalogue : public DressUpTest {};

TEST_F(Catalogue, FirstVisitFillsEveryLockListFromTheButtonsAndSavesOnce) {
  bool first = true;
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.scene);
    StartApp();
    DressUpMode* m = Enter(c);
    const DressUpVariant& v = m->variant();
    for (int k = 0; k < v.Count(); ++k) {
      const std::string& name = v.CategoryName(k);
      std::vector<bool>* locks = v.lockList(SaveData::Instance(), name);
      auto& list = m->categories[k].List;
      ASSERT_GE(list.size(), 8u) << name;
      ASSERT_EQ(locks->size(), list.size()) << name;
      for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ((*locks)[i], list[i]->isLocked) << name << " " << i;
      EXPECT_EQ(m->categories[k].Sprites.size(), list.size()) << name;
    }
    // One save from the catalogue; on the very first start the load also writes the new file.
    EXPECT_EQ(saves_, first ? 2 : 1);
    first = false;
    EXPECT_EQ(StoredSave()[std::string(v.name) + "ModeElements"]["Dress"].size(), 12u);
  }
}

TEST_F(Catalogue, SavedListsOnlyGrowAtTheEndAndKeepTheirUnlocks) {
  // An earlier version had four Dress buttons; saved entries win over the buttons' laid-out
  // flags: position 0 (laid out behind a video) was unlocked, position 3 (laid out free) locked.
  SaveData::Instance().SummerFashionModeElements.Dress = {false, true, false, true};
  SaveData::Instance().SummerFashionModeElements.Hair = std::vector<bool>(14, false);
  Kite_SaveLoad::SaveProgress();
  StartApp();
  DressUpMode* m = Enter("SummerFashion", 2);
  auto& dress = SaveData::Instance().SummerFashionModeElements.Dress;
  ASSERT_EQ(dress.size(), 12u);
  EXPECT_FALSE(dress[0]);  // saved unlocked, although the button is laid out locked
  EXPECT_TRUE(dress[1]);
  EXPECT_TRUE(dress[3]);   // saved locked, although the button is laid out free
  EXPECT_FALSE(dress[4]);  // new entries take the buttons' laid-out flags
  EXPECT_TRUE(dress[5]);
  EXPECT_FALSE(m->Category("Dress").List[0]->isLocked);
  EXPECT_TRUE(m->Category("Dress").List[3]->isLocked);
  EXPECT_FALSE(m->Category("Dress").List[4]->isLocked);
  // A longer saved list keeps its extra entries.
  EXPECT_EQ(SaveData::Instance().SummerFashionModeElements.Hair.size(), 14u);
  EXPECT_FALSE(m->Category("Hair").List[11]->isLocked);
  EXPECT_EQ(StoredSave()["SummerFashionModeElements"]["Dress"].size(), 12u);
}

TEST_F(Catalogue, ASaveFromTheTenItemCatalogueJoinsByPositionAndEveryItemStaysObtainable) {
  // The earlier catalogue had ten items a strip, 0 to 2 free and the rest locked; this player had
  // also bought Dress 3. The shipped strips have twelve, 3 and 4 free and 0 to 2 behind a video.
  auto& save = SaveData::Instance().SummerFashionModeElements;
  const std::vector<bool> old = {false, false, false, true, true, true, true, true, true, true};
  for (std::string_view c : SummerFashionModeElements::Names()) *save.List(c) = old;
  save.Dress[3] = false;
  Kite_SaveLoad::SaveProgress();
  StartApp();
  MakeAds(true);
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  auto& dress = SaveData::Instance().SummerFashionModeElements.Dress;
  ASSERT_EQ(dress.size(), 12u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(dress[i], i >= 4) << i;  // the saved entries, untouched
  EXPECT_TRUE(dress[10]);  // the new positions take the buttons' flags
  EXPECT_TRUE(dress[11]);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Item("Dress", i)->isLocked) << i;
  // Dress 4 is free for a new player but locked in this save: it keeps a way to be unlocked.
  ClickCategory("Dress");
  EXPECT_TRUE(Item("Dress", 4)->isLocked);
  EXPECT_TRUE(Active(Item("Dress", 4)->videoSlot));
  EXPECT_FALSE(Active(Item("Dress", 0)->videoSlot));  // laid out behind a video, unlocked here
  EXPECT_TRUE(Active(Item("Dress", 5)->coinSlot));
  ClickItem("Dress", 4);
  ASSERT_TRUE(Runtime::RunUntil([m] { return m->rewardType == DressUpMode::RewardType::none; }, 10));
  EXPECT_FALSE(Item("Dress", 4)->isLocked);
  EXPECT_EQ(m->Look("Dress").Rank, 5);
  EXPECT_FALSE(StoredSave()["SummerFashionModeElements"]["Dress"][4]);
  // What the old save had free can still be worn: hair 0 dresses the character.
  Wear("Hair", 0);
  EXPECT_TRUE(m->visit().IsHairTrue);
}

TEST_F(Catalogue, OpenStripShowsSelectionVideoAndCoinBadgesWithPlainPrices) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  ClickCategory("Dress");
  m->selectedIndex = 4;
  m->SelectItem(4);
  auto& list = m->Category("Dress").List;
  EXPECT_EQ(list[4]->btnBG->sprite, m->selectionSelectedSprite);
  EXPECT_EQ(list[3]->btnBG->sprite, m->selectionDefaultSprite);
  EXPECT_FALSE(Active(list[3]->videoSlot));  // free
  EXPECT_FALSE(Active(list[3]->coinSlot));
  for (int i : {0, 6}) {
    EXPECT_TRUE(Active(list[i]->videoSlot)) << i;  // video-locked
    EXPECT_FALSE(Active(list[i]->coinSlot)) << i;
  }
  EXPECT_TRUE(Active(list[8]->coinSlot));  // coin-locked: its price in plain digits
  EXPECT_FALSE(Active(list[8]->videoSlot));
  EXPECT_EQ(list[8]->unlockCoins->text, "12000");
}

// The strips whose buttons show the gold "selected" background, and at which position.
std::vector<std::pair<std::string, int>> GoldFrames(DressUpMode* m) {
  std::vector<std::pair<std::string, int>> out;
  for (int k = 0; k < m->variant().Count(); ++k) {
    auto& list = m->categories[k].List;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->btnBG->sprite == m->selectionSelectedSprite && list[i]->gameObject()->activeInHierarchy())
        out.push_back({m->variant().CategoryName(k), static_cast<int>(i)});
  }
  return out;
}
using Frames = std::vector<std::pair<std::string, int>>;

// Positions in a strip, found from the catalogue so the tests follow its prices and locks.
int FreeItem(DressUpMode* m, const std::string& category, int nth) {
  auto& list = m->Category(category).List;
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i]->isLocked && nth-- == 0) return static_cast<int>(i);
  return -1;
}
int CoinItem(DressUpMode* m, const std::string& category) {
  auto& list = m->Category(category).List;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->isLocked && !list[i]->videoUnlock && list[i]->coinsUnlock) return static_cast<int>(i);
  return -1;
}

TEST_F(Catalogue, TheGoldFrameMarksTheWornItemOfTheOpenStripOrNothing) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  const int hair = FreeItem(m, "Hair", 1), lips = FreeItem(m, "Lips", 0), locked = CoinItem(m, "Hair");
  ASSERT_GE(hair, 0);
  ASSERT_GE(lips, 0);
  ASSERT_NE(hair, lips);
  ASSERT_GE(locked, 0);
  ClickCategory("Hair");  // the default hairstyle is no item of the strip
  EXPECT_EQ(GoldFrames(m), Frames{});
  ClickItem("Hair", hair);
  EXPECT_EQ(GoldFrames(m), (Frames{{"Hair", hair}}));
  ClickCategory("Lips");  // selectedIndex is kept, but nothing is worn in this strip
  EXPECT_EQ(m->selectedIndex, hair);
  EXPECT_EQ(GoldFrames(m), Frames{});
  ClickItem("Lips", lips);
  EXPECT_EQ(GoldFrames(m), (Frames{{"Lips", lips}}));
  // A locked item that cannot be bought leaves the frame on the worn one.
  SaveData::Instance().Coins = 0;
  ClickCategory("Hair");
  EXPECT_EQ(GoldFrames(m), (Frames{{"Hair", hair}}));
  ClickItem("Hair", locked);
  EXPECT_TRUE(Active(m->uIElements.CoinNotAvailablePanel));
  EXPECT_EQ(m->selectedIndex, locked);
  EXPECT_EQ(GoldFrames(m), (Frames{{"Hair", hair}}));
}

TEST_F(Catalogue, TheGoldFrameFollowsTheDressAndTwoPieceLayers) {
  for (const char* scene : {"TrendyDressUp", "StyleAndFashionDressUp"}) {
    SCOPED_TRACE(scene);
    DressUpMode* m = EnterDressing(scene, scene[0] == 'T' ? 0 : 1);
    const int bottom = FreeItem(m, "Bottom", 1), dress = FreeItem(m, "Dress", 0);
    Wear("Bottom", bottom);
    EXPECT_EQ(GoldFrames(m), (Frames{{"Bottom", bottom}}));
    ClickCategory("Top");  // its layer is up, but nothing has been worn in it
    EXPECT_EQ(GoldFrames(m), Frames{});
    Wear("Dress", dress);  // the dress hides top and bottom
    EXPECT_EQ(GoldFrames(m), (Frames{{"Dress", dress}}));
    ClickCategory("Bottom");
    EXPECT_EQ(GoldFrames(m), Frames{});
    const int other = FreeItem(m, "Bottom", 0);
    ClickItem("Bottom", other);  // back in two pieces: the dress is off
    EXPECT_EQ(GoldFrames(m), (Frames{{"Bottom", other}}));
    ClickCategory("Dress");
    EXPECT_EQ(GoldFrames(m), Frames{});
  }
}

class Unlocks : public DressUpTest {};

TEST_F(Unlocks, ExactPriceBuysTheItemLeavesZeroAndSurvivesARestart) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  int price = Item("Dress", 5)->requiredCoins;
  ASSERT_TRUE(Item("Dress", 5)->isLocked && Item("Dress", 5)->coinsUnlock && price > 0);
  SaveData::Instance().Coins = price;
  Wear("Dress", 5);
  EXPECT_EQ(SaveData::Instance().Coins, 0);
  EXPECT_FALSE(Item("Dress", 5)->isLocked);
  EXPECT_FALSE(Active(Item("Dress", 5)->coinSlot));
  EXPECT_EQ(m->playerElements.CategoryImage("Dress")->sprite, Slot("Dress").Sprites[5]);  // worn at once
  EXPECT_EQ(m->Look("Dress").Rank, 6);
  EXPECT_EQ(Label(m->TotalCoins), "0");
  EXPECT_EQ(AudioSource::History().back(), "item");  // the put-on after the purchase sound
  EXPECT_EQ(StoredSave()["Coins"], 0);

  StartApp();
  m = Enter("SummerFashion", 2);
  EXPECT_EQ(SaveData::Instance().Coins, 0);
  EXPECT_FALSE(Item("Dress", 5)->isLocked);
  EXPECT_FALSE(SaveData::Instance().SummerFashionModeElements.Dress[5]);
}

TEST_F(Unlocks, TooFewCoinsShowsThePanelAndChangesNothing) {
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  SaveData::Instance().Coins = Item("Dress", 5)->requiredCoins - 1;
  int savesBefore = saves_;
  Wear("Dress", 5);
  EXPECT_TRUE(Active(m->uIElements.CoinNotAvailablePanel));
  EXPECT_EQ(Label(m->uIElements.CoinNotAvailablePanel->Find("Card/Message")->GetComponent<Text>()),
            "You need 1 more coin.\nWin contests or watch a video to earn more.");
  EXPECT_TRUE(Item("Dress", 5)->isLocked);
  EXPECT_EQ(SaveData::Instance().Coins, Item("Dress", 5)->requiredCoins - 1);
  EXPECT_EQ(saves_, savesBefore);
  EXPECT_FALSE(m->visit().IsDressTrue);
}

TEST_F(Unlocks, VideoRewardUnlocksTheTappedItemEvenAfterAnotherCategoryWasOpened) {
  MyAdsManager* ads = MakeAds(true);
  ASSERT_TRUE(ads->IsRewardedAvailable());
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  Wear("Dress", 6);  // video-locked: the rewarded advert starts
  EXPECT_EQ(m->rewardType, DressUpMode::RewardType::SelectionItem);
  EXPECT_EQ(m->tempItem, Item("Dress", 6));
  // Before the reward arrives the player opens Lips and its position 6 would be the wrong one.
  ClickCategory("Lips");
  m->selectedIndex = 6;
  ASSERT_TRUE(Runtime::RunUntil([m] { return m->rewardType == DressUpMode::RewardType::none; }, 10));
  auto& save = SaveData::Instance().SummerFashionModeElements;
  EXPECT_FALSE(save.Dress[6]);
  EXPECT_TRUE(save.Lips[6]);
  EXPECT_FALSE(Item("Dress", 6)->isLocked);
  EXPECT_TRUE(Item("Lips", 6)->isLocked);
  EXPECT_EQ(m->playerElements.CategoryImage("Dress")->sprite, Slot("Dress").Sprites[6]);
  EXPECT_EQ(m->Look("Dress").Rank, 7);
  EXPECT_EQ(m->Look("Lips").Rank, 1);
  EXPECT_FALSE(StoredSave()["SummerFashionModeElements"]["Dress"][6]);
}

TEST_F(Unlocks, NoVideoReadyShowsItsPanel) {
  MakeAds(false);
  DressUpMode* m = EnterDressing("PakistanOutfits", 3);
  Wear("Dress", 6);
  EXPECT_TRUE(Active(m->uIElements.VideoNotAvailablePanel));
  EXPECT_TRUE(Item("Dress", 6)->isLocked);
}

TEST_F(Unlocks, CoinsForAVideoAddExactly2000InEveryModeAndASecondCompletionOnlyRedraws) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.scene);
    StartApp();
    MyAdsManager* ads = MakeAds(true);
    DressUpMode* m = EnterDressing(c.scene, c.index);
    int before = SaveData::Instance().Coins;
    m->GetRewardedCoins();
    ASSERT_TRUE(Runtime::RunUntil([m] { return m->rewardType == DressUpMode::RewardType::none; }, 10));
    EXPECT_EQ(SaveData::Instance().Coins, before + 2000);
    Runtime::RunFor(CoinCount::seconds + 0.05);  // the label counts up to the new balance
    EXPECT_EQ(Label(m->TotalCoins), std::to_string(before + 2000));
    EXPECT_EQ(StoredSave()["Coins"], before + 2000);
    AudioSource::ClearHistory();
    ads->onRewardedVideoAdCompletedEvent.Raise();
    EXPECT_EQ(SaveData::Instance().Coins, before + 2000);
    EXPECT_EQ(AudioSource::History(), std::vector<std::string>{"purchase"});
  }
}

}  // namespace
