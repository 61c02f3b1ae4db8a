// The tween component: easing curves, a new Move replacing a running one, game or real time.
#include "platform/engine/Time.h"
#include "platform/tween/MRS_Manager.h"
#include "render/RenderFixture.h"

namespace {

class TweenTest : public RenderTest {};

// Halfway through, each curve must be at its own mark; OutBack is already past the target there,
// at 108.77 of 100. The z tolerance is twice that of x because z travels twice as far.
TEST_F(TweenTest, EasingsPassTheirMarks) {
  struct Case {
    MRS_Manager::Ease ease;
    float atHalf;  // fraction of the way after half the time
  } cases[] = {{MRS_Manager::Ease::Linear, 0.5f}, {MRS_Manager::Ease::InOutQuad, 0.5f}, {MRS_Manager::Ease::OutBack, 1.0877f}};
  for (const Case& c : cases) {
    Runtime::Init({.headless = true, .fps = 100});
    MRS_Manager* m = Layout::Node(nullptr, "Mover", {0, 0}, {10, 10})->AddComponent<MRS_Manager>();
    m->ease = c.ease;
    Runtime::Tick();
    m->Move({100, 0, -200}, 1.0f, true, false);
    Runtime::RunFor(0.5);
    EXPECT_NEAR(m->transform().localPosition.x, 100 * c.atHalf, 1.5) << static_cast<int>(c.ease);
    EXPECT_NEAR(m->transform().localPosition.z, -200 * c.atHalf, 3) << static_cast<int>(c.ease);
    // 1.1 seconds have now passed for a move of one second, so the mover must rest on the target
    // exactly, without rounding left over.
    Runtime::RunFor(0.6);
    EXPECT_EQ(m->transform().localPosition, (Vector3{100, 0, -200}));
    EXPECT_FALSE(m->isMoving());
  }
}

TEST_F(TweenTest, ANewMoveReplacesTheRunningOne) {
  MRS_Manager* m = Layout::Node(nullptr, "Mover", {0, 0}, {10, 10})->AddComponent<MRS_Manager>();
  m->ease = MRS_Manager::Ease::Linear;
  Runtime::Tick();
  m->Move({100, 0, 0}, 1, true, false);
  Runtime::RunFor(0.5);
  // The first move is halfway, at x 50. If it kept running beside the new one, x would not come
  // back to 0.
  m->Move({0, 300, 0}, 0.5f, true, false);
  Runtime::RunFor(0.6);
  EXPECT_EQ(m->transform().localPosition, (Vector3{0, 300, 0}));
}

TEST_F(TweenTest, GameTimeMovesFreezeAtTimeScaleZeroButRealTimeOnesRun) {
  MRS_Manager* game = Layout::Node(nullptr, "Game", {0, 0}, {10, 10})->AddComponent<MRS_Manager>();
  MRS_Manager* real = Layout::Node(nullptr, "Real", {0, 0}, {10, 10})->AddComponent<MRS_Manager>();
  Runtime::Tick();
  Time::timeScale = 0;
  game->Move({100, 0, 0}, 0.5f, true, false);
  // The last argument selects real time; it is the only difference between the two moves.
  real->Move({100, 0, 0}, 0.5f, true, true);
  Runtime::RunFor(1);
  EXPECT_EQ(game->transform().localPosition.x, 0);
  EXPECT_EQ(real->transform().localPosition.x, 100);
}

}  // namespace
