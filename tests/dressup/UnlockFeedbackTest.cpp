// What a mode shows when the balance changes outside a payout: an item bought for coins counts
// the coin label down with a "−price" float and bursts over the item; a video unlock bursts
// without touching the balance; coins for a video count up with "+2000"; the contest payout keeps
// the coin counter's own steps and no float.
#include "DressUpFixture.h"
#include "kit/CoinCount.h"
#include "kit/CoinsAdder.h"
#include "platform/automation/SceneQuery.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenRect.h"

using namespace dressup_test;

namespace {

class UnlockFeedback : public DressUpTest {
 protected:
  static std::vector<std::string> Floats() {
    std::vector<std::string> out;
    if (GameObject* layer = SceneQuery::FindObject("Effects"))
      for (Text* t : layer->GetComponentsInChildren<Text>()) out.push_back(t->text);
    return out;
  }
  // The burst's rectangle, or an empty one.
  static ScreenRectF Burst() {
    GameObject* b = SceneQuery::FindObject("Effects/UnlockBurst");
    return b && !b->destroyed() ? ScreenRectOf(b) : ScreenRectF{};
  }
  // A finger on item i of the open strip (scrolled into view first, as a drag would).
  void TapItem(const std::string& category, int i) {
    std::string why;
    ASSERT_TRUE(Input::TapButton(Item(category, i)->itemBtn, &why)) << why;
  }
  int LockedItem(const std::string& category, bool video) {
    auto& list = Slot(category).List;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->isLocked && list[i]->videoUnlock == video && (video || list[i]->coinsUnlock)) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(UnlockFeedback, ABoughtItemCountsTheBalanceDownFloatsItsPriceAndBurstsOverTheItem) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  const int i = LockedItem("Dress", false);
  ASSERT_GE(i, 0);
  const int price = Item("Dress", i)->requiredCoins;
  SaveData::Instance().Coins = price + 1000;  // Summer Fashion's prices are above a new player's balance
  const int before = SaveData::Instance().Coins;
  ClickCategory("Dress");
  TapItem("Dress", i);
  EXPECT_EQ(SaveData::Instance().Coins, before - price);
  Runtime::Tick();
  EXPECT_GT(std::stoi(Label(m->TotalCoins)), before - price) << "the count starts from the old balance";
  EXPECT_EQ(Floats(), (std::vector<std::string>{"\u2212" + std::to_string(price)}));
  ScreenRectF burst = Burst(), item = ScreenRectOf(Item("Dress", i)->gameObject());
  EXPECT_EQ(burst.x, item.x);
  EXPECT_EQ(burst.y, item.y);
  Runtime::RunFor(0.3);
  const int midway = std::stoi(Label(m->TotalCoins));
  EXPECT_LT(midway, before);
  EXPECT_GT(midway, before - price);
  Runtime::RunFor(1.2);
  EXPECT_EQ(Label(m->TotalCoins), std::to_string(before - price));
  EXPECT_TRUE(Floats().empty());
  EXPECT_EQ(Burst().w, 0) << "the burst stays";
}

TEST_F(UnlockFeedback, AVideoUnlockBurstsOverTheItemAndCoinsForAVideoFloatPlus2000) {
  MakeAds(true);
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  const int i = LockedItem("Dress", true);
  ASSERT_GE(i, 0);
  const int before = SaveData::Instance().Coins;
  ClickCategory("Dress");
  TapItem("Dress", i);
  ASSERT_TRUE(Runtime::RunUntil([m] { return m->rewardType == DressUpMode::RewardType::none; }, 10));
  EXPECT_GT(Burst().w, 0) << "no burst for the unlock";
  EXPECT_TRUE(Floats().empty()) << "the balance did not change";
  EXPECT_EQ(Label(m->TotalCoins), std::to_string(before));

  Runtime::RunFor(2);
  m->GetRewardedCoins();
  ASSERT_TRUE(Runtime::RunUntil([m] { return m->rewardType == DressUpMode::RewardType::none; }, 10));
  EXPECT_EQ(Floats(), (std::vector<std::string>{"+2000"}));
  Runtime::RunFor(CoinCount::seconds + 0.1);
  EXPECT_EQ(Label(m->TotalCoins), std::to_string(before + 2000));
}

TEST_F(UnlockFeedback, TheContestPayoutKeepsTheCoinCountersOwnStepsWithoutAFloat) {
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  WearBasics();
  SubmitAndWaitForJudging();
  ASSERT_TRUE(Runtime::RunUntil([m] { return m->coinsAdder->totalCoins > 0; }, 30));
  for (int frame = 0; frame < 120; ++frame) {
    Runtime::Tick();
    ASSERT_TRUE(Floats().empty()) << "a float during the payout";
  }
  EXPECT_EQ(m->TotalCoins->gameObject()->GetComponent<CoinCount>(), nullptr);
}

}  // namespace
