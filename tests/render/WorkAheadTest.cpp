// Pictures of hidden strips made ahead in a window's spare time: showing the strip then makes
// no picture, its pixels are those of a strip made when shown, a picture changed while hidden
// is the new one, and work ahead stays within the picture budget. Leans on the render fixture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/render/Raster.h"
#include "platform/render/RenderChecks.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScrollRect.h"
#include "render/RenderFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

class WorkAheadTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    RenderChecks::ForgetPictures();
    // Labels of the program's earlier tests stay cached and count against the picture budget:
    // the room for this test's strip comes on top of them.
    Renderer::rasterBudget = Raster::TotalBytes() + kBudget;
  }
  void TearDown() override {
    Renderer::rasterBudget = kBudget;
    RenderTest::TearDown();
  }
  // A backdrop, and a strip of item icons that is switched off, as a dressing screen's strips
  // wait for their category to be tapped; it waits off the screen, as a strip that slides in does.
  GameObject* HiddenStrip(std::vector<Image*>* icons) {
    using namespace Layout;
    GameObject* root = Root();
    Panel(root, "Backdrop", Color::Hex(0x402050))->sprite = Sprite::Load("art/gallery/backdrop.svg");
    GameObject* view = Node(root, "Strip", {800, -1000}, {720, 150}, kTopLeft);
    auto* strip = view->AddComponent<ScrollRect>();
    strip->content = Node(view, "Content", {0, 0}, {12 * 150 + 20, 150}, kLeft);
    for (int i = 0; i < 12; ++i) {
      Button* item = MakeButton(strip->content, "Item" + std::to_string(i), "art/gallery/tile.svg", "", {20.0f + 150 * i, 0},
                                {136, 136}, kLeft);
      char num[8];
      std::snprintf(num, sizeof num, "%02d", i % 10);
      Image* icon = Picture(item->gameObject(), "Icon", "", {0, 0}, {112, 112});
      icon->sprite = Sprite::Trimmed(Sprite::Load(std::string("art/items/SummerFashion/Dress/") + num + ".svg"));
      icon->preserveAspect = true;
      if (icons) icons->push_back(icon);
    }
    view->SetActive(false);
    Runtime::Tick();
    EXPECT_TRUE(Renderer::Instance().DrawFrame(false));
    return view;
  }
  // Spare time until everything hidden is made (a few frames' worth at most).
  static bool WorkUntilDone() {
    for (int i = 0; i < 20; ++i)
      if (Screen::UseIdleTime(Clock::now() + std::chrono::milliseconds(50))) return true;
    return false;
  }
  static RgbImage Shown(GameObject* strip) {
    strip->transform.localPosition = {0, -1000, 0};  // slid in
    strip->SetActive(true);
    RgbImage img;
    EXPECT_TRUE(Renderer::Instance().DrawFrame(false));
    EXPECT_TRUE(Renderer::Instance().ReadPixels(img));
    return img;
  }
  static inline const size_t kBudget = Renderer::rasterBudget;
};

TEST_F(WorkAheadTest, AStripMadeAheadShowsWithoutMakingAPictureAndAsIfMadeThen) {
  GameObject* strip = HiddenStrip(nullptr);
  ASSERT_TRUE(WorkUntilDone());
  const long made = RenderStats::rasterisations();
  EXPECT_GT(made, 0);
  const RgbImage ahead = Shown(strip);
  EXPECT_EQ(RenderStats::rasterisations(), made) << "the icons and tiles were made ahead";
  // The same strip made when it shows: the same pixels.
  strip->SetActive(false);
  RenderChecks::ForgetPictures();
  Runtime::Tick();
  const RgbImage onDemand = Shown(strip);
  EXPECT_GT(RenderStats::rasterisations(), made);
  EXPECT_TRUE(ahead.rgb == onDemand.rgb) << "a picture made ahead differs from one made when shown";
}

TEST_F(WorkAheadTest, AnIconChangedWhileHiddenShowsTheNewPicture) {
  std::vector<Image*> icons;
  GameObject* strip = HiddenStrip(&icons);
  ASSERT_TRUE(WorkUntilDone());
  icons[1]->sprite = Sprite::Trimmed(Sprite::Load("art/items/SummerFashion/Dress/07.svg"));
  const RgbImage changed = Shown(strip);
  strip->SetActive(false);
  RenderChecks::ForgetPictures();
  const RgbImage fresh = Shown(strip);
  EXPECT_TRUE(changed.rgb == fresh.rgb) << "the old icon was drawn";
}

TEST_F(WorkAheadTest, WorkAheadStaysWithinThePictureBudget) {
  HiddenStrip(nullptr);
  Renderer::rasterBudget = Raster::TotalBytes() + 100 * 1024;  // room for a few pictures, not all
  EXPECT_FALSE(WorkUntilDone());
  EXPECT_LE(Raster::TotalBytes(), Renderer::rasterBudget);
}

}  // namespace
