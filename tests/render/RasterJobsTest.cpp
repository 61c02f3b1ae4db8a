// The rasterising pool: every job of a batch runs once, batches may nest without deadlock, a
// failing job does not stop the others and is reported, a failing `meanwhile` reaches the caller
// only once its batch is done, weighted jobs never hold more than the byte budget at once; and
// the pictures of a screen are the same whatever the
// number of threads that made them (bands and batches depend on sizes only).
#include "platform/render/RasterJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#if defined(__linux__)
#include <sched.h>
#endif

#include "platform/engine/Debug.h"

#include "platform/render/RenderChecks.h"
#include "platform/render/SpriteRasters.h"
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

#if defined(__linux__)
// The default counts the cores the process may run on (taskset, a container's CPU set), not the
// machine's: on 2 of 15 cores, 7 workers would only wait for them.
TEST(RasterJobs, DefaultThreadsFollowTheCpuSet) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &all)) cpus.push_back(c);
  struct Case {
    int cores;
    int workers;
  };
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{8, 7}, Case{12, 7}}) {
    if (static_cast<int>(cpus.size()) < c.cores) continue;
    int seen = -1;
    // The mask is the thread's own, so a thread of its own keeps the test's threads as they are.
    std::thread pinned([&] {
      cpu_set_t set;
      CPU_ZERO(&set);
      for (int i = 0; i < c.cores; ++i) CPU_SET(cpus[i], &set);
      if (sched_setaffinity(0, sizeof(set), &set) == 0) seen = RasterJobs::DefaultThreads();
    });
    pinned.join();
    if (std::getenv("DD_RASTER_THREADS")) continue;  // a setting wins over the count
    EXPECT_EQ(seen, c.workers) << "on " << c.cores << " cores";
  }
}
#endif

// Error lines logged while it lives.
struct ErrorLog {
  std::mutex mutex;
  std::vector<std::string> lines;
  int sink = Debug::AddSink([this](LogLevel level, std::string_view line) {
    std::lock_guard<std::mutex> lock(mutex);
    if (level == LogLevel::Error) lines.emplace_back(line);
  });
  ~ErrorLog() { Debug::RemoveSink(sink); }
};

// A little work, so that a job is still queued or running when the caller would return early.
unsigned Spin(unsigned seed) {
  volatile unsigned x = seed;
  for (unsigned k = 0; k < 20000; ++k) x = x * 31 + k;
  return x;
}

TEST(RasterJobs, AFailingJobIsLoggedWithItsMessageAndCounted) {
  Debug::SetQuiet(true);
  for (int threads : {0, 1, 3}) {
    SCOPED_TRACE(threads);
    Threads use(threads);
    ErrorLog log;
    std::atomic<int> ran{0};
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < 20; ++i)
      jobs.push_back([&, i] {
        ran++;
        if (i == 4) throw std::runtime_error("band 4 ran out of memory");
        if (i == 11) throw 11;
      });
    const int before = RasterJobs::failures();
    EXPECT_EQ(RasterJobs::RunAll(jobs), 2);
    EXPECT_EQ(ran.load(), 20);
    EXPECT_EQ(RasterJobs::failures() - before, 2);
    std::lock_guard<std::mutex> lock(log.mutex);
    ASSERT_EQ(log.lines.size(), 2u);
    const std::string both = log.lines[0] + "\n" + log.lines[1];
    EXPECT_NE(both.find("a raster job failed (band 4 ran out of memory)"), std::string::npos) << both;
    EXPECT_NE(both.find("a raster job failed (an exception that is no std::exception)"), std::string::npos) << both;
  }
}

TEST(RasterJobs, AThrowingMeanwhileReachesTheCallerOnlyAfterEveryJobRanAndThePoolGoesOn) {
  for (int threads : {0, 1, 3}) {
    SCOPED_TRACE(threads);
    Threads use(threads);
    std::atomic<int> ran{0};
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < 48; ++i)
      jobs.push_back([&, i] {
        Spin(i);
        ran++;
      });
    int ranWhenCaught = -1;
    try {
      RasterJobs::RunAll(jobs, [] { throw std::runtime_error("the main thread's part failed"); });
      ADD_FAILURE() << "the exception of meanwhile was lost";
    } catch (const std::runtime_error& e) {
      ranWhenCaught = ran.load();
      EXPECT_STREQ(e.what(), "the main thread's part failed");
    }
    // Nothing of the batch was left queued, pointing at the caller's finished frame.
    EXPECT_EQ(ranWhenCaught, 48);
    jobs.clear();  // the batch's jobs are gone, as they are when the caller unwinds
    std::atomic<int> next{0};
    std::vector<std::function<void()>> more(16, [&] { next++; });
    EXPECT_EQ(RasterJobs::RunAll(more), 0);
    EXPECT_EQ(next.load(), 16);
    EXPECT_EQ(ran.load(), 48);
  }
}

// Weighted jobs start only while the bytes of those running stay within the budget (one larger
// than it runs alone); jobs without a weight, and nested batches (their parent holds their
// bytes), are not held back, so a nested batch under a full budget still finishes.
TEST(RasterJobs, WeightedJobsHoldNoMoreThanTheBudgetAtOnce) {
  const size_t budgetBefore = RasterJobs::inFlightBytes();
  for (int threads : {1, 3, 7}) {
    SCOPED_TRACE(threads);
    Threads use(threads);
    RasterJobs::SetInFlightBytes(10);
    std::atomic<size_t> held{0};
    std::atomic<int> overBudget{0}, ran{0}, nestedRan{0};
    const std::vector<size_t> weights = {6, 12, 4, 4, 3, 0, 0, 9, 1, 2, 5, 0, 7, 3, 3, 10, 1, 1, 0, 6};
    std::vector<std::function<void()>> jobs;
    for (size_t i = 0; i < weights.size(); ++i)
      jobs.push_back([&, i] {
        const size_t w = weights[i];
        const size_t now = held += w;
        if (w > 0 && now > 10 && now != w) overBudget++;
        Spin(static_cast<unsigned>(i));
        if (i == 7) {
          // A nested batch that asks for more than is left.
          std::vector<std::function<void()>> inner(4, [&] { nestedRan++; });
          RasterJobs::RunAll(inner, {}, {8, 8, 8, 8});
        }
        Spin(static_cast<unsigned>(i) + 1);
        held -= w;
        ran++;
      });
    EXPECT_EQ(RasterJobs::RunAll(jobs, {}, weights), 0);
    EXPECT_EQ(ran.load(), static_cast<int>(weights.size()));
    EXPECT_EQ(nestedRan.load(), 4);
    EXPECT_EQ(overBudget.load(), 0) << "jobs beyond the budget ran side by side";
    EXPECT_EQ(held.load(), 0u);
  }
  RasterJobs::SetInFlightBytes(budgetBefore);
}

// What a picture holds while it is made, as the budget above counts it: a banded picture holds
// its bands and the copy they are assembled in, so it weighs twice its pixels.
TEST(RasterJobs, APictureMadeInBandsWeighsTwiceItsPixels) {
  struct Case {
    int w, h;
    SDL_Rect window;
    size_t bytes;
  };
  const Case cases[] = {
      {100, 100, {}, 100 * 100 * 4},                            // one piece: small
      {300, 400, {}, 2 * 300 * 400 * 4},                        // bands
      {1000, 1000, {}, 1000 * 1000 * 4},                        // one piece: too large to copy
      {2000, 50, {}, 2000 * 50 * 4},                            // one piece: too few rows to cut
      {2000, 3000, {100, 200, 300, 400}, 2 * 300 * 400 * 4},    // the window is what is made
  };
  for (const Case& c : cases) {
    SpriteRasters::Request r{nullptr, c.w, c.h, c.window};
    EXPECT_EQ(SpriteRasters::BytesWhileMade(r), c.bytes) << c.w << "x" << c.h;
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
