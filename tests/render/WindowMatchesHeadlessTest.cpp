// A window under Xvfb shows the same picture as a headless capture: at the logical size nearly
// bit for bit, scaled down within a small tolerance; and after many frames that each uploaded
// only their repainted rectangles it still shows exactly the last painted picture (no stale
// pixels). Skips when Xvfb is not installed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>

#include "platform/backend/WindowBackend.h"
#include "render/RenderFixture.h"

extern char** environ;

namespace {

// An Xvfb server of our own; -displayfd tells us its display number once it accepts clients.
class Xvfb {
 public:
  bool Start(const std::string& screen) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawn(&pid_, "/usr/bin/Xvfb", &fa, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      pid_ = 0;
      return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

// Mean absolute channel difference, after shrinking `big` by whole-pixel box averages.
double MeanDifference(const RgbImage& big, const RgbImage& small) {
  int kx = big.width / small.width, ky = big.height / small.height;
  double sum = 0;
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        int acc = 0;
        for (int j = 0; j < ky; ++j)
          for (int i = 0; i < kx; ++i) acc += big.rgb[((static_cast<size_t>(y) * ky + j) * big.width + x * kx + i) * 3 + ch];
        sum += std::abs(acc / double(kx * ky) - small.rgb[(static_cast<size_t>(y) * small.width + x) * 3 + ch]);
      }
  return sum / (static_cast<double>(small.width) * small.height * 3);
}

// Pixels whose channels differ by more than `tol` anywhere.
int CountDiffering(const RgbImage& a, const RgbImage& b, int tol) {
  int n = 0;
  for (size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
    if (std::abs(a.rgb[i] - b.rgb[i]) > tol || std::abs(a.rgb[i + 1] - b.rgb[i + 1]) > tol ||
        std::abs(a.rgb[i + 2] - b.rgb[i + 2]) > tol)
      ++n;
  return n;
}

class WindowMatchesHeadlessTest : public RenderTest {};

TEST_F(WindowMatchesHeadlessTest, GalleryLooksTheSameInAWindow) {
  Xvfb x;
  if (!x.Start("800x1400x24")) GTEST_SKIP() << "Xvfb is not available";
  setenv("DISPLAY", x.display().c_str(), 1);

  ASSERT_TRUE(SceneManager::LoadSceneNow("Gallery"));
  Runtime::RunFor(0.5);
  RgbImage headless = Capture();

  std::unique_ptr<WindowBackend> window = WindowBackend::Open("Dress Duel test");
  ASSERT_NE(window, nullptr);
  window->SetPacing(false);

  window->SetWindowSize(720, 1280);
  RgbImage same;
  ASSERT_TRUE(window->ReadWindowPixels(same));
  ASSERT_EQ(same.width, 720);
  ASSERT_EQ(same.height, 1280);
  EXPECT_LT(MeanDifference(same, headless), 0.5);
  RecordProperty("same_size_difference", std::to_string(MeanDifference(same, headless)));

  // Letterboxed and scaled to half size: the same picture, smoothed.
  window->SetWindowSize(360, 640);
  RgbImage half;
  ASSERT_TRUE(window->ReadWindowPixels(half));
  ASSERT_EQ(half.width, 360);
  EXPECT_LT(MeanDifference(headless, half), 6.0);
  RecordProperty("half_size_difference", std::to_string(MeanDifference(headless, half)));

  // A different scene in the window is clearly different: the comparison can fail.
  Layout::Panel(Layout::Fill(nullptr, "Cover"), "Black", Color::Black());
  RgbImage covered;
  ASSERT_TRUE(window->ReadWindowPixels(covered));
  EXPECT_GT(MeanDifference(headless, covered), 50.0);
  window.reset();
}

TEST_F(WindowMatchesHeadlessTest, AWindowShowsNoStalePixelsAfterPartialRepaints) {
  Xvfb x;
  if (!x.Start("800x1400x24")) GTEST_SKIP() << "Xvfb is not available";
  setenv("DISPLAY", x.display().c_str(), 1);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Gallery"));
  std::unique_ptr<WindowBackend> owned = WindowBackend::Open("Dress Duel test");
  ASSERT_NE(owned, nullptr);
  WindowBackend* window = owned.get();
  window->SetPacing(false);
  window->SetWindowSize(720, 1280);
  Runtime::SetBackend(std::move(owned));
  // The gallery pulses, sprays particles and counts; a box also sweeps across it.
  Image* sweeper = Box(Root("Sweeper", 50), "Box", 0, 300, 90, 60, Color(0.2f, 0.9f, 0.3f, 0.8f));
  long presents = window->presents();
  for (int frame = 0; frame < 120; ++frame) {
    sweeper->gameObject()->transform.localPosition.x = static_cast<float>(frame * 5 % 640);
    Runtime::Tick();
  }
  EXPECT_GT(window->presents(), presents + 60) << "the frames were shown";
  RgbImage shown, painted;
  ASSERT_TRUE(window->ReadWindowPixels(shown));
  ASSERT_TRUE(Screen::LastFrame(painted));
  ASSERT_EQ(shown.width, painted.width);
  EXPECT_EQ(CountDiffering(shown, painted, 12), 0) << "the window shows the last painted picture everywhere";
  Runtime::SetBackend(CreateHeadlessBackend());
}

}  // namespace
