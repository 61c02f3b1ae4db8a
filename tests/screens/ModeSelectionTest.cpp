// The mode selection screen in the real "ModeSelection" scene: coin unlocks within the balance,
// the not-enough panel, choosing an unlocked mode, the free-coins reward and its race with a
// card tap, and saved ModeProps lists longer or shorter than the cards.
#include <limits>

#include "ads/MyAdsManager.h"
#include "kit/CoinCount.h"
#include "kit/ItemInfo.h"
#include "platform/ui/Text.h"
#include "screens/ModeSelection.h"
#include "ScreensFixture.h"

namespace {

// The index counts from zero and matches itemInfo and ModeProps, so Card(1) is
// "Canvas/Cards/Card1" and its lock is ModeProps[1].
std::string Card(int i) { return "Canvas/Cards/Card" + std::to_string(i); }

class ModeSelectionTest : public ScreensTest {
 protected:
  // Opens the screen as after the splash: the façades of the first scene exist and the
  // progress record is loaded.
  ModeSelection* Open() {
    EXPECT_TRUE(SceneManager::LoadSceneNow("Consent"));
    // Reads the save file into the shared record. Tests that need their own ModeProps therefore
    // save them before calling Open, while the coin maximum test changes the balance in memory
    // afterwards.
    Kite_SaveLoad::LoadProgress();
    GameManager::Instance().Initialized = true;
    EXPECT_TRUE(SceneManager::LoadSceneNow("ModeSelection"));
    // Drops what the earlier scenes sent; the screen's own Show event comes with the Tick below
    // and is then the first in the list.
    AnalyticsSdk::ResetForTesting();
    Runtime::Tick();
    return FindComponent<ModeSelection>();
  }
  // Reads the locks from the save file rather than from SaveData, so a change that was made in
  // memory but never saved fails the comparison.
  static std::vector<bool> SavedLocks() {
    std::vector<bool> out;
    const nlohmann::json saved = StoredSave();
    for (auto& m : saved["ModeProps"]) out.push_back(m["isLocked"].get<bool>());
    return out;
  }
};

TEST_F(ModeSelectionTest, FirstVisitCopiesTheCardsLocksAndSaves) {
  ModeSelection* screen = Open();
  ASSERT_EQ(screen->itemInfo.size(), 4u);
  // A fresh storage root holds no saved locks, so these four values come from the cards as laid
  // out in the scene: the first open, the rest locked.
  EXPECT_EQ(SavedLocks(), (std::vector<bool>{false, true, true, true}));
  EXPECT_FALSE(Active(Card(0) + "/LockIcon"));
  EXPECT_TRUE(Active(Card(1) + "/LockIcon"));
  EXPECT_TRUE(Active(Card(1) + "/CoinSlot"));
  EXPECT_EQ(screen->totalCoins->text, "2000");
  EXPECT_EQ(screen->itemInfo[1]->unlockCoins->text, std::to_string(screen->itemInfo[1]->requiredCoins));
}

TEST_F(ModeSelectionTest, CardWithinTheBalanceIsBoughtAndASecondTapStartsMatchmaking) {
  ModeSelection* screen = Open();
  const int price = screen->itemInfo[1]->requiredCoins;
  // The price comes from the scene. The test needs a card that the starting balance of 2000 can
  // pay for, so it stops here if the layout no longer offers one.
  ASSERT_LE(price, 2000);
  Tap(Card(1));
  EXPECT_EQ(SaveData::Instance().Coins, 2000 - price);
  EXPECT_EQ(StoredSave()["Coins"], 2000 - price);
  EXPECT_EQ(SavedLocks(), (std::vector<bool>{false, false, true, true}));
  EXPECT_FALSE(Active(Card(1) + "/LockIcon"));
  EXPECT_FALSE(Active(Card(1) + "/CoinSlot"));
  // The balance changes at once but the label is animated, so its text is compared only after the
  // full count and a margin of 0.05 s.
  Runtime::RunFor(CoinCount::seconds + 0.05);  // the label counts down to the new balance
  EXPECT_EQ(screen->totalCoins->text, std::to_string(2000 - price));
  EXPECT_EQ(screen->purchaseSFX->playCount(), 1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "ModeSelection");  // buying does not start the mode
  // Gives a scene load wrongly set off by the purchase time to finish, so that it would show up in
  // the next check.
  Runtime::RunFor(4);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "ModeSelection");

  // The card is unlocked now, so the same tap takes the other path: it selects the mode and loads
  // matchmaking.
  Tap(Card(1));
  EXPECT_EQ(screen->selectedIndex, 1);
  EXPECT_EQ(GameManager::Instance().selectedLevel, 1);
  RunUntilScene("LevelSelection");
}

TEST_F(ModeSelectionTest, CardPricedAboveTheBalanceShowsTheNotEnoughPanelAndChangesNothing) {
  ModeSelection* screen = Open();
  // The opposite precondition to the purchase test: with a price of 2000 or less the tap would buy
  // the card and no panel would open.
  ASSERT_GT(screen->itemInfo[2]->requiredCoins, 2000);
  // The whole file is kept as text, so the later comparison catches a change to any saved field,
  // not just to coins or locks.
  std::string before = StoredSave().dump();
  Tap(Card(2));
  EXPECT_TRUE(screen->notEnoughPanel->activeSelf());
  EXPECT_EQ(Find("Canvas/NotEnoughPanel/Card/Message")->GetComponent<Text>()->text,
            "You need " + std::to_string(screen->itemInfo[2]->requiredCoins - 2000) +
                " more coins to open this mode.\nWin contests or watch a video for more.");
  EXPECT_EQ(SaveData::Instance().Coins, 2000);
  EXPECT_TRUE(SaveData::Instance().ModeProps[2].isLocked);
  EXPECT_EQ(StoredSave().dump(), before);
  // The refused tap must not send a SelectedMode event; only the one from opening the screen is
  // there.
  EXPECT_EQ(Events(), std::vector<std::string>{"ModeSelection:Show"});
  Tap("Canvas/NotEnoughPanel/Card/CloseBtn");
  EXPECT_FALSE(screen->notEnoughPanel->activeSelf());
}

TEST_F(ModeSelectionTest, UnlockedThirdCardSendsItsEventSetsTheModeAndLoadsMatchmaking) {
  // Saved before Open, which loads the record from storage. The third card is unlocked here
  // because the layout has it locked.
  SaveData::Instance().ModeProps = {{false}, {false}, {false}, {true}};
  Kite_SaveLoad::SaveProgress();
  Open();
  Tap(Card(2));
  EXPECT_EQ(GameManager::Instance().selectedLevel, 2);
  // The event ends in the zero-based index, so the third card reports 2.
  EXPECT_EQ(Events(), (std::vector<std::string>{"ModeSelection:Show", "ModeSelection:SelectedMode:2"}));
  RunUntilScene("LevelSelection");
}

// coinsAdded is the change from the starting balance of 2000 once the reward event has been
// raised.
struct RewardCase {
  const char* name;
  bool tapCardBeforeReward;
  int coinsAdded;
};

class RewardRaceTest : public ModeSelectionTest, public ::testing::WithParamInterface<RewardCase> {};

// The free-coins button marks the pending reward as Coins, and a card tap before the video ends
// withdraws that mark. The completion event then grants 2000 or nothing, and leaves the mark at
// none either way.
TEST_P(RewardRaceTest, RewardGrantsCoinsOnlyWhenNoCardWasTappedMeanwhile) {
  ModeSelection* screen = Open();
  Tap("Canvas/FreeCoinsBtn");
  EXPECT_EQ(screen->rewardType, ModeSelection::RewardType::Coins);
  if (GetParam().tapCardBeforeReward) Tap(Card(3));  // priced above the balance: only the panel
  // The façade raises its event when a rewarded video has been watched.
  MyAdsManager* ads = MyAdsManager::Instance();
  ASSERT_NE(ads, nullptr);
  // The listeners run inside Raise, so balance and save file are checked without a frame in
  // between; only the label needs time.
  ads->onRewardedVideoAdCompletedEvent.Raise();
  EXPECT_EQ(SaveData::Instance().Coins, 2000 + GetParam().coinsAdded);
  EXPECT_EQ(StoredSave()["Coins"], 2000 + GetParam().coinsAdded);
  Runtime::RunFor(CoinCount::seconds + 0.05);  // the label counts up to the new balance
  EXPECT_EQ(screen->totalCoins->text, std::to_string(2000 + GetParam().coinsAdded));
  EXPECT_EQ(screen->rewardType, ModeSelection::RewardType::none);
  // The sound is expected once in both cases, even when the card tap has cost the player the
  // coins.
  EXPECT_EQ(screen->purchaseSFX->playCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Race, RewardRaceTest,
                         ::testing::Values(RewardCase{"VideoOnly", false, 2000}, RewardCase{"CardTappedFirst", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModeSelectionTest, FreeCoinsStopAtTheCoinMaximum) {
  ModeSelection* screen = Open();
  // Leaves room for 1500 coins, so the reward of 2000 would pass the int32 maximum by 500. The
  // balance has to stop at the maximum instead of wrapping to a negative number.
  SaveData::Instance().Coins = std::numeric_limits<int32_t>::max() - 1500;
  Tap("Canvas/FreeCoinsBtn");
  ASSERT_EQ(screen->rewardType, ModeSelection::RewardType::Coins);
  MyAdsManager::Instance()->onRewardedVideoAdCompletedEvent.Raise();
  EXPECT_EQ(SaveData::Instance().Coins, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(StoredSave()["Coins"], std::numeric_limits<int32_t>::max());
}

// saved is the list on storage before the visit and afterVisit the list there once the screen has
// opened; true means locked.
struct ListCase {
  const char* name;
  std::vector<bool> saved;
  std::vector<bool> afterVisit;
  std::vector<bool> cards;  // the cards' lock state shown
};

class SavedListTest : public ModeSelectionTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(SavedListTest, SavedEntriesWinMissingOnesTakeTheLayoutAndExtrasStay) {
  // The record starts each test with an empty list, so the pushed entries are the whole saved
  // list.
  for (bool locked : GetParam().saved) SaveData::Instance().ModeProps.push_back({locked});
  Kite_SaveLoad::SaveProgress();
  ModeSelection* screen = Open();
  EXPECT_EQ(SavedLocks(), GetParam().afterVisit);
  std::vector<bool> shown;
  for (ItemInfo* card : screen->itemInfo) shown.push_back(card->isLocked);
  EXPECT_EQ(shown, GetParam().cards);
}

// Shorter: the two saved entries keep cards 0 and 1 open, and cards 2 and 3 add their own locks,
// giving four entries. Longer: all six entries stay on storage, while the four cards show the
// first four.
INSTANTIATE_TEST_SUITE_P(
    Lists, SavedListTest,
    ::testing::Values(ListCase{"Shorter", {false, false}, {false, false, true, true}, {false, false, true, true}},
                      ListCase{"Longer",
                               {false, true, false, true, false, true},
                               {false, true, false, true, false, true},
                               {false, true, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModeSelectionTest, NoVideoReadyShowsItsPanel) {
  ModeSelection* screen = Open();
  MyAdsManager* ads = MyAdsManager::Instance();
  // Whether a video is ready depends on the ads façade, so the test is skipped when one is. A
  // missing façade counts as no video, and the test goes on.
  if (ads && ads->IsRewardedAvailable()) GTEST_SKIP() << "a rewarded video is ready at once in this set-up";
  Tap("Canvas/FreeCoinsBtn");
  EXPECT_TRUE(screen->videoNotAvalible->activeSelf());
  EXPECT_EQ(SaveData::Instance().Coins, 2000);
}

}  // namespace
