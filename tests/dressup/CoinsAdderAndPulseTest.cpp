// The coin counter that pays the contest (steps, remainder, one save at the end) and the pulsing
// widget on the buttons (speed, pauses in real time, standing still at time scale 0).
#include "DressUpFixture.h"
#include "kit/CoinsAdder.h"
#include "kit/ScalePingPong.h"
#include "platform/ui/Layout.h"

using namespace dressup_test;

namespace {

class Counter : public DressUpTest {
 protected:
  CoinsAdder* MakeCounter(int iterations) {
    GameObject* o = GameObject::Create("CoinSlot");
    auto* adder = o->AddComponent<CoinsAdder>();
    adder->coins = Layout::Label(o, "Coins", "", 30, {0, 0}, {100, 40});
    adder->coinSound = GameObject::Create("Sound", o)->AddComponent<AudioSource>();
    adder->coinSound->clip = "coins";
    adder->coinsAnim = GameObject::Create("Anim", o);
    adder->coinsAnim->SetActive(false);
    adder->doItrations = iterations;
    Runtime::Tick();  // first frame: loads the record and shows the balance
    return adder;
  }
  // Labels shown after each step until the counter saves.
  std::vector<int> Pay(CoinsAdder* adder, int amount) {
    adder->Pay(amount);
    int savesBefore = saves_ - 1 * (amount == 0);
    std::vector<int> shown;
    for (int frame = 0; frame < 600 && saves_ == savesBefore; ++frame) {
      Runtime::Tick();
      if (frame == 0 && amount > 0) {
        EXPECT_TRUE(adder->coinsAnim->activeSelf());
      }
      int v = std::stoi(adder->coins->text);
      if (shown.empty() || shown.back() != v) shown.push_back(v);
    }
    EXPECT_EQ(saves_, savesBefore + 1);
    // A payout of nothing ends before the animation is shown, so that one stays up.
    EXPECT_EQ(adder->coinsAnim->activeSelf(), amount == 0);
    EXPECT_FALSE(adder->coinSound->isPlaying());
    return shown;
  }
};

TEST_F(Counter, PaysInEqualStepsThenTheRemainderAndSavesOnce) {
  struct Case {
    int iterations, amount;
    std::vector<int> increments;  // what each shown value adds to the previous one
  };
  const Case cases[] = {
      {10, 200, std::vector<int>(10, 20)},
      {10, 25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5}},
      {10, 7, std::vector<int>(7, 1)},
      {0, 3, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " in " + std::to_string(c.iterations));
    StartApp();
    CoinsAdder* adder = MakeCounter(c.iterations);
    int before = SaveData::Instance().Coins;
    std::vector<int> shown = Pay(adder, c.amount);
    std::vector<int> increments;
    int last = before;
    for (int v : shown) {
      increments.push_back(v - last);
      last = v;
    }
    EXPECT_EQ(increments, c.increments);
    EXPECT_EQ(SaveData::Instance().Coins, before + c.amount);
    EXPECT_EQ(StoredSave()["Coins"], before + c.amount);
  }
}

TEST_F(Counter, ANothingPayoutStillSoundsAndSaves) {
  CoinsAdder* adder = MakeCounter(10);
  int before = SaveData::Instance().Coins;
  AudioSource::ClearHistory();
  Pay(adder, 0);
  EXPECT_EQ(SaveData::Instance().Coins, before);
  EXPECT_EQ(AudioSource::History(), std::vector<std::string>{"coins"});
}

class Pulse : public DressUpTest {};

TEST_F(Pulse, ShrinksToNinetyPercentAndBackAtItsSpeed) {
  GameObject* o = GameObject::Create("Button");
  auto* p = o->AddComponent<ScalePingPong>();
  Runtime::Tick();
  double start = Time::time;
  ASSERT_TRUE(Runtime::RunUntil([o] { return o->transform.localScale.x <= 0.9f + 1e-6f; }, 2));
  EXPECT_NEAR(Time::time - start, std::sqrt(3.0) * 0.1 / 0.5, 0.03);
  ASSERT_TRUE(Runtime::RunUntil([o] { return o->transform.localScale.x >= 1 - 1e-6f; }, 2));
  EXPECT_NEAR(Time::time - start, 2 * std::sqrt(3.0) * 0.1 / 0.5, 0.05);
  (void)p;
}

TEST_F(Pulse, PausesInRealTimeAndStandsStillWithoutGameTime) {
  GameObject* o = GameObject::Create("Button");
  auto* p = o->AddComponent<ScalePingPong>();
  p->canWait = true;
  p->waitTime = 1;
  Runtime::Tick();
  Runtime::RunFor(0.75);  // one whole pulse
  EXPECT_EQ(o->transform.localScale, Vector3::One());
  Runtime::RunFor(0.5);  // pausing
  EXPECT_EQ(o->transform.localScale, Vector3::One());
  Time::timeScale = 0;
  Runtime::RunFor(1);  // the pause ends in real time, but nothing moves without game time
  EXPECT_EQ(o->transform.localScale, Vector3::One());
  Time::timeScale = 1;
  Runtime::RunFor(0.2);
  EXPECT_LT(o->transform.localScale.x, 1.0f);
}

}  // namespace
