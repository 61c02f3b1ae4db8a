// The pictures the desktop keeps beyond what the screen draws: a busy dressing stage keeps all
// it draws, even beyond the picture budget, and once the player moves on, what is no longer
// drawn is let go down to the budget (it comes back from the raster cache when drawn again).
#include <gtest/gtest.h>

#include "dressup/DressUpFixture.h"
#include "platform/render/Raster.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRasters.h"

namespace dressup_test {
namespace {

class PictureBudgetTest : public DressUpTest {
 protected:
  static void Paint() {
    Runtime::RunFor(1.0);
    RgbImage shot;
    ASSERT_TRUE(Screen::Capture(shot));
  }
};

TEST_F(PictureBudgetTest, PicturesNoLongerDrawnAreLetGoDownToTheBudget) {
  SpriteRasters::ForgetAll();
  EnterDressing("StyleAndFashionDressUp", 0);
  Paint();
  for (const char* category : {"Dress", "Hair", "Shoes"}) {
    ClickCategory(category);
    Paint();
    EXPECT_TRUE(mode_->uIElements.BackBtn->GetComponent<Button>()->Click());
    Paint();
  }
  // What the screen draws stays: painting it again makes nothing (game time stands still, so
  // that pulses keep their sizes).
  Time::timeScale = 0;
  Paint();
  const long made = RenderStats::rasterisations();
  Paint();
  EXPECT_EQ(RenderStats::rasterisations(), made);
  Time::timeScale = 1;
  // A blank screen keeps at most 7 MB of the strips' and the stage's pictures (10 MB were 8.9).
  SceneManager::Register("PictureBudgetBlank", [] {});
  ASSERT_TRUE(SceneManager::LoadSceneNow("PictureBudgetBlank"));
  Paint();
  EXPECT_EQ(Renderer::rasterBudget, Renderer::kDesktopRasterBudget);
  EXPECT_LE(Raster::TotalBytes(), size_t{7} << 20);
}

}  // namespace
}  // namespace dressup_test
