// A contest payout whose count is cut short, through the real mode scene on the virtual clock:
// whatever stops it (the scene left, the coin slot hidden, the counter disabled or destroyed, the
// page hidden, quitting), the rest of the payout is credited and saved at once, and nothing is
// credited a second time afterwards.
#include <functional>

#include "DressUpFixture.h"
#include "dressup/ContestRules.h"
#include "kit/CoinPayout.h"
#include "kit/CoinsAdder.h"

using namespace dressup_test;

namespace {

class PayoutStop : public DressUpTest {};

TEST_F(PayoutStop, TheRestIsCreditedAndSavedAtOnceAndNeverTwice) {
  struct Case {
    const char* way;
    std::function<void(DressUpMode&)> stop;
    bool runsOn;  // the program goes on afterwards
  };
  const Case cases[] = {
      {"scene left", [](DressUpMode&) { ASSERT_TRUE(SceneManager::LoadSceneNow("MyMainMenu")); }, true},
      {"coin slot hidden", [](DressUpMode& m) { m.uIElements.CoinSlot->SetActive(false); }, true},
      {"counter disabled", [](DressUpMode& m) { m.coinsAdder->SetEnabled(false); }, true},
      {"counter destroyed",
       [](DressUpMode& m) {
         GameObject::Destroy(m.coinsAdder);
         m.coinsAdder = nullptr;
         Runtime::Tick();
       },
       true},
      {"page hidden, then shown",
       [](DressUpMode&) {
         Runtime::NotifyApplicationPause(true);
         Runtime::NotifyApplicationPause(false);
       },
       true},
      {"quitting", [](DressUpMode&) { Runtime::Shutdown(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    StartApp();
    DressUpMode* m = EnterDressing("TrendyDressUp", 0);
    WearBasics();
    ScriptDraws({0});  // the plainest opponent: the player wins
    const int before = SaveData::Instance().Coins;
    const int payout = ContestRules::Payout(true, 0);
    SubmitAndWaitForJudging();
    ASSERT_TRUE(Runtime::RunUntil([&] { return SaveData::Instance().Coins > before; }, 30));
    Runtime::RunFor(0.15);
    ASSERT_LT(SaveData::Instance().Coins, before + payout) << "the count ended before it was stopped";
    const int savesBefore = saves_;
    c.stop(*m);
    EXPECT_EQ(SaveData::Instance().Coins, before + payout);
    EXPECT_EQ(StoredSave()["Coins"], before + payout);
    EXPECT_EQ(saves_, savesBefore + 1) << "one save for the rest of the payout";
    if (c.runsOn) {
      Runtime::RunFor(8);
      EXPECT_EQ(SaveData::Instance().Coins, before + payout) << "credited twice";
      EXPECT_EQ(StoredSave()["Coins"], before + payout);
    }
  }
}

TEST_F(PayoutStop, APayoutAsksForOneCallAndCountsAtOnce) {
  DressUpMode* m = EnterDressing("SummerFashion", 2);
  CoinsAdder* adder = m->coinsAdder;
  const int before = SaveData::Instance().Coins;
  adder->Pay(250);
  // The first step is credited by the call itself, not by a later frame's poll.
  EXPECT_EQ(SaveData::Instance().Coins, before + 25);
  EXPECT_EQ(Label(adder->coins), std::to_string(before + 25));
  EXPECT_EQ(adder->counting(), 1);
  ASSERT_TRUE(Runtime::RunUntil([adder] { return adder->counting() == 0; }, 5));
  EXPECT_EQ(SaveData::Instance().Coins, before + 250);
  EXPECT_EQ(StoredSave()["Coins"], before + 250);
}

TEST_F(PayoutStop, APayoutToAHiddenCounterIsCreditedAndSavedAtOnce) {
  DressUpMode* m = EnterDressing("TrendyDressUp", 0);
  m->uIElements.CoinSlot->SetActive(false);
  const int before = SaveData::Instance().Coins;
  const int savesBefore = saves_;
  m->coinsAdder->Pay(300);
  EXPECT_EQ(SaveData::Instance().Coins, before + 300);
  EXPECT_EQ(StoredSave()["Coins"], before + 300);
  EXPECT_EQ(saves_, savesBefore + 1);
  EXPECT_EQ(m->coinsAdder->counting(), 0);
  m->uIElements.CoinSlot->SetActive(true);
  Runtime::RunFor(2);
  EXPECT_EQ(SaveData::Instance().Coins, before + 300) << "credited twice";
}

TEST_F(PayoutStop, ABankSettlesOnceWhateverIsLeft) {
  struct Case {
    int amount, steps, creditedFirst;
  };
  const Case cases[] = {{200, 10, 3}, {25, 10, 10}, {25, 10, 11}, {7, 10, 0}, {0, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " after " + std::to_string(c.creditedFirst) + " credits");
    SaveData::Instance().Coins = 100;
    CoinPayout payout(c.amount, c.steps);
    for (int i = 0; i < c.creditedFirst; ++i) payout.CreditNext();
    const int savesBefore = saves_;
    payout.Settle();
    EXPECT_EQ(SaveData::Instance().Coins, 100 + c.amount);
    EXPECT_EQ(saves_, savesBefore + 1);
    EXPECT_EQ(payout.Settle(), 0);
    EXPECT_EQ(payout.CreditNext(), 0);
    EXPECT_EQ(SaveData::Instance().Coins, 100 + c.amount);
    EXPECT_EQ(saves_, savesBefore + 1);
  }
}

}  // namespace
