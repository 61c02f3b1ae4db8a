// The rasterising pool: every job of a batch runs once, batches may nest without deadlock, a
// failing job does not stop the others; and the pictures of a screen are the same whatever the
// number of threads that made them (bands and batches depend on sizes only).
#include "platform/render/RasterJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/render/RenderChecks.h"
#include "render/RenderFixture.h"

namespace {

struct Threads {
  int before = RasterJobs::threads();
  explicit Threads(int n) { RasterJobs::SetThreads(n); }
  ~Threads() { RasterJobs::SetThreads(before); }
};

TEST(RasterJobs, EveryJobRunsOnceAndNestedBatchesFinish) {
  for (int threads : {0, 1, 3, 7}) {
    Threads use(threads);
    std::vector<std::atomic<int>> runs(64);
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < 64; ++i)
      jobs.push_back([&, i] {
        std::vector<std::function<void()>> inner;
        for (int k = 0; k < 4; ++k) inner.push_back([&, i] { runs[i]++; });
        RasterJobs::RunAll(inner);  // a picture's bands
        if (i % 9 == 0) throw std::runtime_error("a failing job");
      });
    bool meanwhileRan = false;
    RasterJobs::RunAll(jobs, [&] { meanwhileRan = true; });
    EXPECT_TRUE(meanwhileRan);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(runs[i].load(), 4) << "job " << i << " with " << threads << " threads";
  }
}

class RasterThreadsTest : public RenderTest {};

TEST_F(RasterThreadsTest, PicturesAreTheSameWhateverTheNumberOfThreads) {
  GameObject* root = Root();
  Layout::Panel(root, "Backdrop", Color::Hex(0x203040))->sprite = Sprite::Load("art/gallery/backdrop.svg");
  Layout::Picture(root, "Panel", "art/ui/panel.svg", {20, -40}, {640, 747}, Layout::kTopLeft, Color(1, 0.95f, 0.97f, 1));
  Layout::Picture(root, "Logo", "art/ui/logo.svg", {100, -900}, {430, 260}, Layout::kTopLeft);
  Layout::Picture(root, "Zoomed", "art/items/SummerFashion/Dress/04.svg", {-600, 900}, {2000, 3300}, Layout::kTopLeft);
  Layout::Label(root, "Title", "Before you play", 50, {60, -1180}, {600, 80}, Color::White(), Layout::kTopLeft)->outline = 3;
  RgbImage alone, many;
  {
    Threads use(0);
    RenderChecks::ForgetPictures();
    alone = Capture();
  }
  {
    Threads use(7);
    RenderChecks::ForgetPictures();
    many = Capture();
  }
  ASSERT_FALSE(BoxOf(alone, {0, 0, 0}).empty());
  EXPECT_EQ(alone.rgb, many.rgb);
}

}  // namespace
