// The catch mini-game on the real runway: catches count as objectives, popped mud as kills, wrong
// colours as mistakes; enough of them win or lose the level through the level controller.
#include "challenges/AccessoryRain.h"
#include "challenges/FallingAccessory.h"
#include "challenges/Kite_GameController.h"
#include "challenges/ChallengesFixture.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/Image.h"

namespace {

class AccessoryCatchTest : public ChallengesTest {
 protected:
  // Starts level `index` (0-based) past its instruction, with draws that make the next item
  // a stain, a match or another colour as `next` says.
  void PlayLevel(int index) {
    GameManager::Instance().selectedLevel = index;
    Random::SetOverrideForTesting([this](int min, int max) {
      if (min == 0 && max == 100) return roll_;
      return min < max ? min : min;
    });
    Start("MyGamePlay");
    gc_ = FindObjectOfType<Kite_GameController>();
    Tap("Canvas/InstructionPanel/Card/StartBtn");
    Runtime::Tick();
    rain_ = FindObjectOfType<AccessoryRain>();
    ASSERT_NE(rain_, nullptr);
  }
  enum Kind { Stain, Match, Wrong };
  FallingAccessory* Drop(Kind kind) {
    roll_ = kind == Stain ? 0 : kind == Match ? rain_->stainChance : 99;
    return rain_->Spawn();
  }
  void TapItem(FallingAccessory* item) {
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->gameObject()->GetComponent<Button>()->Click());
  }
  int roll_ = 99;
  Kite_GameController* gc_ = nullptr;
  AccessoryRain* rain_ = nullptr;
};

TEST_F(AccessoryCatchTest, ItemsFallThroughThePlayfieldAndLeaveAtTheFloor) {
  PlayLevel(0);
  FallingAccessory* item = Drop(Wrong);
  ASSERT_NE(item, nullptr);
  GameObject* obj = item->gameObject();
  float y0 = obj->transform.localPosition.y;
  Runtime::Tick();
  EXPECT_LT(obj->transform.localPosition.y, y0);
  EXPECT_NE(item->colour, rain_->targetColour);
  size_t before = rain_->playfield->children().size();
  Runtime::RunFor(8);
  EXPECT_LT(rain_->playfield->children().size(), before + 20u) << "items leave as new ones come";
}

// Items are born whole below the heads-up bar and the goal banner, each on a light disc so that a
// pink one stands out on the pink runway; the disc takes the tap.
TEST_F(AccessoryCatchTest, ItemsAppearBelowTheBannersOnALightDisc) {
  PlayLevel(0);
  for (Kind kind : {Match, Wrong, Stain}) {
    FallingAccessory* item = Drop(kind);
    ASSERT_NE(item, nullptr);
    Runtime::Tick();
    const ScreenRectF at = ScreenRectOf(item->gameObject());
    for (const char* above : {"Canvas/Level1/GoalBanner", "Canvas/TimerFrame", "Canvas/LevelBadge", "Canvas/CoinBadge",
                              "Canvas/PauseBtn"}) {
      const ScreenRectF r = ScreenRectOf(Find(above));
      EXPECT_GE(at.y, r.y + r.h) << above;
    }
    const Image* disc = item->gameObject()->GetComponent<Image>();
    const Image* icon = item->gameObject()->Find("Icon")->GetComponent<Image>();
    EXPECT_GT(disc->color.r + disc->color.g + disc->color.b, 2.7f);
    if (kind != Stain) {
      EXPECT_EQ(icon->color, rain_->palette[item->colour]);
    }
    EXPECT_FALSE(icon->raycastTarget);
  }
  const FallingAccessory* match = Drop(Match);
  EXPECT_EQ(match->colour, rain_->targetColour);
}

TEST_F(AccessoryCatchTest, CatchingEnoughOfTheLevelsColourWinsWithTheObjectiveReward) {
  SaveData::Instance().Coins = 1000;
  PlayLevel(0);
  const auto& level = *gc_->CurrentLevel();
  EXPECT_EQ(TextOf("Canvas/Level1/GoalBanner/Goal"), "Catch 5 PINK");
  for (int i = 0; i < level.totalObjectives; ++i) TapItem(Drop(Match));
  EXPECT_EQ(GameManager::Instance().objectivesAchieved, 5);
  EXPECT_TRUE(rain_->finished());
  EXPECT_FALSE(Active(rain_->playfield)) << "the controls go away with the win";
  Runtime::RunFor(1.1);
  EXPECT_TRUE(Active(gc_->gameplay_UI.levelCompletePanel));
  int timePart = SaveData::Instance().Coins - 1000 - level.winReward - 5 * level.perObjectiveReward;
  EXPECT_GE(timePart, 0);
  EXPECT_LE(timePart, level.timeReward);
}

TEST_F(AccessoryCatchTest, MudCountsAsKillsAndTheLevelNeedsBoth) {
  PlayLevel(1);
  const auto& level = *gc_->CurrentLevel();
  ASSERT_TRUE(level.isKillingIncluded);
  for (int i = 0; i < level.totalObjectives; ++i) TapItem(Drop(Match));
  EXPECT_FALSE(rain_->finished()) << "the mud is still to pop";
  for (int i = 0; i < level.targetsToKill; ++i) TapItem(Drop(Stain));
  EXPECT_EQ(GameManager::Instance().totalKills, level.targetsToKill);
  EXPECT_TRUE(rain_->finished());
  EXPECT_EQ(TextOf("Canvas/Level2/GoalBanner/Progress"), "6 / 6   mud 3 / 3   misses 0 / 3");
}

TEST_F(AccessoryCatchTest, ThreeWrongColoursFailTheLevel) {
  SaveData::Instance().Coins = 1000;
  PlayLevel(0);
  TapItem(Drop(Match));
  for (int i = 0; i < 3; ++i) TapItem(Drop(Wrong));
  EXPECT_EQ(rain_->mistakes(), 3);
  EXPECT_TRUE(GameManager::Instance().showStats);
  Runtime::RunFor(1.1);
  EXPECT_TRUE(Active(gc_->gameplay_UI.levelFailPanel));
  FallingAccessory* late = Drop(Match);
  EXPECT_EQ(late, nullptr) << "no more items once the level is over";
}

}  // namespace
