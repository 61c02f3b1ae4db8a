// Every credit to the coin balance stops at the 32-bit maximum: a Pakistan Outfits win paid in
// steps by the coin counter, the coins-for-video reward of a mode, and the plain arithmetic.
#include <limits>

#include "DressUpFixture.h"
#include "kit/CoinsAdder.h"
#include "progress/CoinBalance.h"

using namespace dressup_test;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class CoinCeiling : public DressUpTest {};

TEST(CoinBalance, CreditsSaturateAtBothEndsOfThe32BitRange) {
  struct Case {
    int32_t balance;
    int64_t amount;
    int32_t expected;
  };
  const Case cases[] = {
      {2000, 200, 2200},
      {2147483000, 4000, kMax},  // the win that used to save -2,147,480,296
      {kMax, 1, kMax},
      {kMax - 2000, 2000, kMax},
      {kMax - 1999, 2000, kMax},
      {10, -1, 9},               // a time-up level can pay -1
      {kMin + 5, -10, kMin},
      {0, int64_t{1} << 50, kMax},
      {5, -(int64_t{1} << 50), kMin},
  };
  for (const Case& c : cases) {
    int32_t balance = c.balance;
    int64_t added = CreditCoins(balance, c.amount);
    EXPECT_EQ(balance, c.expected) << c.balance << " + " << c.amount;
    EXPECT_EQ(added, int64_t{c.expected} - c.balance);
    EXPECT_EQ(SaturatedCoins(c.balance, c.amount), c.expected);
  }
}

TEST_F(CoinCeiling, AWinPaidThroughTheCoinCounterStopsAtTheMaximumAndSavesIt) {
  DressUpMode* m = EnterDressing("PakistanOutfits", 3);
  WearBasics();
  ScriptDraws({0});  // the opponent wears the plainest items: the player wins 1000 x 4
  SaveData::Instance().Coins = 2147483000;
  SubmitAndWaitForJudging();
  RunToResult();
  ASSERT_TRUE(Runtime::RunUntil([&] { return saves_ > 0 && !m->coinsAdder->coinSound->isPlaying(); }, 10));
  EXPECT_EQ(m->coinsAdder->addCoins, 4000);
  EXPECT_EQ(SaveData::Instance().Coins, kMax);
  EXPECT_EQ(StoredSave()["Coins"], kMax);
  EXPECT_EQ(m->coinsAdder->totalCoins, kMax);
  Runtime::RunFor(1);
  EXPECT_EQ(Label(m->coinsAdder->coins), std::to_string(kMax));
}

TEST_F(CoinCeiling, CoinsForAVideoStopAtTheMaximumInEveryMode) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.scene);
    StartApp();
    DressUpMode* m = EnterDressing(c.scene, c.index);
    SaveData::Instance().Coins = kMax - 10;
    m->rewardType = DressUpMode::RewardType::Coins;
    m->OnRewardedVideoComplete();
    EXPECT_EQ(SaveData::Instance().Coins, kMax);
    EXPECT_EQ(StoredSave()["Coins"], kMax);
  }
}

}  // namespace
