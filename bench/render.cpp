// Render benchmarks (headless, SDL2 software blitting): a busy scene's frame time at 720x1280
// and 1080x1920, a frame that draws nothing, and process start to the first painted frame of
// an empty scene with its peak memory (measured in a child process of this program).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/Backends.h"
#include "platform/codecs/Codecs.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Screen.h"
#include "platform/tween/MRS_Manager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

// Measures the renderer by driving the engine one Runtime::Tick at a time: a scene benchmark
// starts the runtime with a headless backend, registers and loads a scene built in code, runs
// ticks in its measured loop and shuts the runtime down. The painted ones request a redraw before
// each tick and sort their own wall-clock samples to report a median. The first-frame benchmark
// instead starts this executable again with a pipe's descriptor number in the environment; a
// global object's constructor finds it, paints one frame, writes its figures to the pipe and exits
// before main.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Peak resident memory of this process in kB, or 0 when the status file has no such line. The
// kernel's high-water mark does not fall when memory is freed, so a benchmark that runs later in
// the same process also reports the peaks of those before it.
long PeakRssKb() {
  std::ifstream in("/proc/self/status");
  // The 6 skips "VmHWM:"; atol passes over the blanks after it and stops at the unit.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// One full-screen background, 300 sprites (80 of them in two scrolling strips of item tiles with
// trimmed icons), 60 labels.
void BuildBusyScene() {
  using namespace Layout;
  GameObject* root = Fill(nullptr, "Busy");
  root->AddComponent<Canvas>();
  Panel(root, "Background", Color::White())->sprite = Sprite::Load("art/gallery/backdrop.svg");
  // Counts pictures across both loops: the strips add 2 x 20 items x 2 (tile and icon) = 80, and
  // the loop below adds the other 220. Changing the strips therefore shifts the mix but keeps the
  // total at 300.
  int sprites = 0;
  for (int s = 0; s < 2; ++s) {
    GameObject* view = Node(root, "Strip" + std::to_string(s), {0, -900.0f - 170 * s}, {720, 150}, kTopLeft);
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    scroll->content = Node(view, "Content", {0, 0}, {20 * 150 + 20, 150}, kLeft);
    scroll->offset = 75.0f * s;
    for (int i = 0; i < 20; ++i, sprites += 2) {
      Button* b = MakeButton(scroll->content, "Item", "art/gallery/tile.svg", "", {20.0f + 150 * i, 0}, {136, 136}, kLeft);
      char num[8];
      // The remainder makes each strip use pictures 00 to 09 twice, so its 20 icons come from ten
      // files.
      std::snprintf(num, sizeof num, "%02d", i % 10);
      Image* icon = Picture(b->gameObject(), "Icon", "", {0, 0}, {112, 112});
      icon->sprite = Sprite::Trimmed(Sprite::Load(std::string(s ? "art/items/SummerFashion/Shoes/" : "art/items/SummerFashion/Dress/") + num + ".svg"));
      icon->preserveAspect = true;
    }
  }
  SpritePtr star = Sprite::Load("art/gallery/star.svg");
  SpritePtr dress = Sprite::Trimmed(Sprite::Load("art/items/SummerFashion/Dress/03.svg"));
  for (int i = 0; sprites < 300; ++i, ++sprites) {
    // The multipliers scatter the sprites without a random generator, so the overlap, and with it
    // the blending work, is the same in each run. For example i = 12 gives x = 636 % 620 = 16 and
    // y = -(1164 % 740) = -424.
    Image* img = Picture(root, "Sprite", "", {static_cast<float>((i * 53) % 620), -static_cast<float>((i * 97) % 740)},
                         {100, 150}, kTopLeft);
    img->sprite = i % 2 ? star : dress;
  }
  // Four columns by fifteen rows: the last label, i = 59, is in column 3 and row 14, at x = 544
  // and y = -804. Each text is different, so one rendered label cannot serve for another.
  for (int i = 0; i < 60; ++i)
    Label(root, "Label", "Label " + std::to_string(i) + " coins", 22, {10.0f + (i % 4) * 178, -20.0f - (i / 4) * 56},
          {170, 40}, Color::Hex(0x4a2c5a), kTopLeft);
}

// Leaves the runtime running with the scene loaded and painted; the caller must end with
// Runtime::Shutdown.
void SetUpBusy(int w, int h) {
  Debug::SetQuiet(true);
  Runtime::Init({});
  Runtime::SetBackend(CreateHeadlessBackend());
  Screen::SetSize(w, h);
  SceneManager::Register("Busy", &BuildBusyScene);
  SceneManager::LoadSceneNow("Busy");
  for (int i = 0; i < 3; ++i) {  // first paints rasterise and render labels
    Screen::RequestRedraw();
    Runtime::Tick();
  }
  // DD_BENCH_SHOT=DIR saves what is measured, to look at.
  if (const char* dir = std::getenv("DD_BENCH_SHOT")) {
    RgbImage img;
    std::string png;
    if (Screen::Capture(img) && EncodePNG(img, png))
      std::ofstream(std::string(dir) + "/busy-" + std::to_string(w) + ".png", std::ios::binary) << png;
  }
}

void BM_BusySceneFrame(benchmark::State& state) {
  SetUpBusy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // Taken after the warm-up paints, so the differences reported below count only work done inside
  // the measured loop. Values above zero mean that pictures or labels were made again during the
  // timed frames.
  long rasterised = RenderStats::rasterisations(), labels = RenderStats::labelRenders();
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = Clock::now();
    Screen::RequestRedraw();
    Runtime::Tick();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  // Sorting puts the median at index size / 2, which is the upper of the two middle samples when
  // their number is even.
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["new_rasters"] = static_cast<double>(RenderStats::rasterisations() - rasterised);
  state.counters["new_labels"] = static_cast<double>(RenderStats::labelRenders() - labels);
  state.counters["peak_rss_mb"] = PeakRssKb() / 1024.0;
  Runtime::Shutdown();
}
BENCHMARK(BM_BusySceneFrame)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A frame with nothing asked of the renderer (headless autoplay between screenshots).
void BM_BusySceneFrameWithoutPainting(benchmark::State& state) {
  SetUpBusy(720, 1280);
  for (auto _ : state) Runtime::Tick();
  Runtime::Shutdown();
}
BENCHMARK(BM_BusySceneFrameWithoutPainting)->Unit(benchmark::kMicrosecond);

// The dressing stage's framing zoom: a 12-layer character (full-canvas SVG layers) tweened
// between z 0 and -400 every half second under the perspective camera, over a background.
void BM_CharacterZoomFrame(benchmark::State& state) {
  Debug::SetQuiet(true);
  Runtime::Init({});
  Runtime::SetBackend(CreateHeadlessBackend());
  Screen::SetSize(720, 1280);
  SceneManager::Register("Zoom", [] {
    using namespace Layout;
    GameObject::Create("Camera")->AddComponent<Camera>()->orthographic = false;
    GameObject* root = Fill(nullptr, "Stage");
    Panel(root, "Background", Color::White())->sprite = Sprite::Load("art/gallery/backdrop.svg");
    GameObject* character = Node(root, "Character", {0, 0}, {480, 800});
    character->AddComponent<MRS_Manager>()->ease = MRS_Manager::Ease::InOutQuad;
    for (const char* layer : {"figure/body", "items/SummerFashion/Shoes/04", "items/SummerFashion/Dress/07",
                              "items/SummerFashion/Necklace/03", "items/SummerFashion/Eyeshade/02",
                              "items/SummerFashion/Blush/02", "items/SummerFashion/Lips/05", "items/SummerFashion/Eyebrow/01",
                              "items/SummerFashion/Hair/06", "items/SummerFashion/Earing/03", "items/SummerFashion/Cap/02",
                              "items/SummerFashion/Bangle/04"})
      Fill(character, "Layer")->AddComponent<Image>()->sprite = Sprite::Load(std::string("art/") + layer + ".svg");
  });
  SceneManager::LoadSceneNow("Zoom");
  MRS_Manager* mover = FindObjectOfType<MRS_Manager>();
  std::vector<double> ms;
  bool in = true;
  for (auto _ : state) {
    // A new move starts only when the last one has ended, and the target flips each time between
    // the near and the far pose. This happens before the clock is read, so starting a move is not
    // part of the frame time.
    if (!mover->isMoving()) {
      mover->Move({0, in ? -150.0f : 0.0f, in ? -400.0f : 0.0f}, 0.5f, true, false);
      in = !in;
    }
    auto t0 = Clock::now();
    Screen::RequestRedraw();
    Runtime::Tick();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  // The fixed count of 600 frames gives indexes 300, 570 and 594 here, and back() is the slowest
  // frame because the samples are sorted. No warm-up frames come before the loop, so first-paint
  // costs are among the samples.
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
  state.counters["max_ms"] = ms.back();
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  Runtime::Shutdown();
}
BENCHMARK(BM_CharacterZoomFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// Start to first frame: this program started again with DD_BENCH_FIRST_FRAME set does only
// that (before main) and reports through a pipe.
struct FirstFrameChild {
  // Runs while globals are initialised. Without the variable it returns at once and the program
  // goes on to main as usual; with it, it never returns, so the child runs no benchmarks and
  // starts no children of its own.
  FirstFrameChild() {
    const char* fd = std::getenv("DD_BENCH_FIRST_FRAME");
    if (!fd) return;
    Debug::SetQuiet(true);
    Runtime::Init({});
    Runtime::SetBackend(CreateHeadlessBackend());
    SceneManager::Register("Empty", [] {});
    SceneManager::LoadSceneNow("Empty");
    Screen::RequestRedraw();
    Runtime::Tick();
    long painted = RenderStats::paints();
    // Paint count and peak kB on one line, such as "1 20480"; the parent's sscanf depends on this
    // order.
    std::string msg = std::to_string(painted) + " " + std::to_string(PeakRssKb()) + "\n";
    // _exit skips destructors and exit handlers, so no engine teardown adds to the child's work.
    // If the write fails the parent reads end of file and reports that there was no frame.
    if (write(std::atoi(fd), msg.data(), msg.size()) < 0) _exit(2);
    _exit(0);
  }
} g_child;

void BM_StartToFirstFrame(benchmark::State& state) {
  std::vector<double> ms;
  long peak = 0;
  for (auto _ : state) {
    int fds[2];
    // A plain pipe, without close-on-exec, because the child must inherit the write end under the
    // same descriptor number that the variable names.
    if (pipe(fds) != 0) state.SkipWithError("pipe");
    std::string env = "DD_BENCH_FIRST_FRAME=" + std::to_string(fds[1]);
    std::vector<char*> envp;
    // Only pointers are gathered, so env must stay alive and unchanged until the spawn call has
    // returned.
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(env.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    auto t0 = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0) state.SkipWithError("spawn");
    // The parent's copy of the write end must be closed before the read, or a child that died
    // without writing would leave the read waiting for ever.
    close(fds[1]);
    char buf[64] = {};
    // One byte is held back so that the zeroed buffer stays terminated for sscanf. The clock stops
    // once the message arrives, so process creation, loading and the first frame count, but the
    // child's exit does not.
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    long painted = 0, rss = 0;
    // Exactly one paint is required: zero would mean that the tick drew nothing, and more would
    // mean that the time covers more than a first frame.
    if (n <= 0 || std::sscanf(buf, "%ld %ld", &painted, &rss) != 2 || painted != 1) state.SkipWithError("no frame");
    ms.push_back(elapsed);
    peak = std::max(peak, rss);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["child_peak_rss_mb"] = peak / 1024.0;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
