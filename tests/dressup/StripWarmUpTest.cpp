// Work ahead on the real dressing screen: what a closed item strip shows when it opens is made
// in spare time at the sizes the renderer asks for then, so opening it rasterises and renders
// nothing; without it, opening a strip makes its icons and labels in that frame.
#include <gtest/gtest.h>

#include <chrono>

#include "dressup/DressUpFixture.h"
#include "platform/render/Raster.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRasters.h"

namespace dressup_test {
namespace {

class StripWarmUpTest : public DressUpTest {
 protected:
  static long Made() { return RenderStats::rasterisations() + RenderStats::labelRenders(); }
  static void Paint() {
    Runtime::RunFor(1.0);  // strips slide in and settle
    RgbImage shot;
    ASSERT_TRUE(Screen::Capture(shot));
  }
  long MadeByOpening(const std::string& category) {
    const long before = Made();
    ClickCategory(category);
    Paint();
    const long made = Made() - before;
    EXPECT_TRUE(mode_->uIElements.BackBtn->GetComponent<Button>()->Click());
    Paint();
    return made;
  }
};

TEST_F(StripWarmUpTest, AStripMadeAheadOpensWithoutRasterisingAndOneNotMadeAheadRasterises) {
  SpriteRasters::ForgetAll();  // pictures of earlier tests' scenes
  const size_t budget = Renderer::rasterBudget;
  // As the page has it (Renderer::MakeRoomAhead): the desktop keeps fewer pictures ahead. Labels
  // of the program's earlier tests stay cached and count against it: the room comes on top.
  Renderer::rasterBudget = Raster::TotalBytes() + Renderer::kPageRasterBudget + Renderer::kAheadRoomBytes;
  EnterDressing("TrendyDressUp", 0);
  Paint();
  MadeByOpening("Dress");  // the back button and the strip's frame are made with the first strip
  // Pulses and the guide's arrow change size on their own: game time stands still from here on,
  // so what an opening makes is the strip's own.
  Time::timeScale = 0;
  EXPECT_GE(MadeByOpening("Hair"), 8) << "a strip opened for the first time makes its pictures";

  for (GameObject* strip : mode_->uIElements.Scrollers) ASSERT_FALSE(strip->activeSelf());
  // Spare time with no time at all: each call still makes one thing, however slow the machine.
  int calls = 0;
  while (!Screen::UseIdleTime(std::chrono::steady_clock::now())) ASSERT_LT(++calls, 3000);
  const long settled = Made();
  EXPECT_TRUE(Screen::UseIdleTime(std::chrono::steady_clock::now()));
  EXPECT_EQ(Made(), settled) << "strips made ahead cost look-ups only";
  // Strips without colour choices: a strip with them puts its colour dots up as it opens.
  for (const char* category : {"Necklace", "Lips", "Earing"}) EXPECT_EQ(MadeByOpening(category), 0) << category;
  Renderer::rasterBudget = budget;
}

}  // namespace
}  // namespace dressup_test
