// Frame time of a real mode scene's dressing stage (the SummerFashion layout, headless) with ten
// items worn: repainted whole every frame at 720x1280 and 1080x1920, a frame in which only a
// pulsing button and the coin label change (painted as a window paints: only what changed), and
// with painting skipped. Each painted frame is timed beside its floor, measured in the same
// iteration: for the pulse frame an opaque copy of exactly the rectangles it repainted, for the
// whole repaint an opaque copy of as many pixels as its pictures covered (SDL's blend of a layer
// that size is no floor: it takes its general path on every pixel, where the game's blitters
// skip clear and opaque runs, and is slower than the whole frame). Leans on the
// scene layouts (linked whole), the DressUpMode controller, the headless backend, RenderChecks
// and SDL2's software blitters for the floors.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/SceneTable.h"
#include "dressup/DressUpMode.h"
#include "kit/ItemInfo.h"
#include "kit/ScalePingPong.h"
#include "platform/backend/Backends.h"
#include "platform/codecs/Codecs.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RenderChecks.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Screen.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

namespace {

using Clock = std::chrono::steady_clock;

// The categories worn, and which item of each strip (later items are the richer pictures).
constexpr struct {
  const char* category;
  int item;
} kOutfit[] = {{"Dress", 9},    {"Hair", 8},     {"Shoes", 7}, {"Earing", 6},   {"Necklace", 8},
               {"Bangle", 5},   {"Cap", 7},      {"Blush", 4}, {"Eyeshade", 6}, {"Handthing", 9}};

// One scratch storage root for the program, removed at exit.
struct Scratch {
  std::string root;
  Scratch() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dd-bench-dressing-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    root = tmpl;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

// Opens SummerFashion at the given size, waits for the dressing panel and wears kOutfit by
// tapping category and item buttons as a player would (items are unlocked first). Null on failure.
DressUpMode* EnterDressingStage(benchmark::State& state, int w, int h, bool paintLikeAWindow = false, bool wear = true) {
  static Scratch scratch;
  Debug::SetQuiet(true);
  Storage::SetRoot(scratch.root);
  Kite_SaveLoad::ForgetFilePath();
  Kite_SaveLoad::SetDurableWrites(false);
  Runtime::Init({.headless = true, .fps = 60, .seed = 7});
  RegisterScenes();
  Runtime::SetBackend(CreateHeadlessBackend(paintLikeAWindow));
  Screen::SetSize(w, h);
  GameManager::ResetForTesting();
  SaveData::ResetForTesting();
  GameManager::Instance().selectedLevel = 2;
  if (!SceneManager::LoadSceneNow("SummerFashion")) {
    state.SkipWithError("no SummerFashion scene");
    return nullptr;
  }
  Runtime::Tick();
  auto* mode = FindObjectOfType<DressUpMode>();
  if (!mode || !Runtime::RunUntil([&] { return mode->uIElements.GamePanel->activeInHierarchy(); }, 10)) {
    state.SkipWithError("the dressing panel never opened");
    return nullptr;
  }
  if (!wear) {
    for (int i = 0; i < 5; ++i) {  // the stage's own first paints
      Screen::RequestRedraw();
      Runtime::Tick();
    }
    return mode;
  }
  int worn = 0;
  for (const auto& piece : kOutfit) {
    DressUpCategory& cat = mode->Category(piece.category);
    int k = mode->variant().Index(piece.category);
    Button* open = mode->CategoryImage.at(k)->gameObject()->GetComponent<Button>();
    int i = std::min<int>(piece.item, static_cast<int>(cat.List.size()) - 1);
    ItemInfo* item = cat.List.at(i);
    item->isLocked = false;  // as if bought earlier
    if (open && open->Click()) Runtime::RunFor(0.6);
    if (item->itemBtn && item->itemBtn->Click()) ++worn;
    Runtime::RunFor(0.4);
    if (mode->uIElements.BackBtn && mode->uIElements.BackBtn->GetComponent<Button>()->Click()) Runtime::RunFor(0.6);
  }
  if (worn != 10) {
    state.SkipWithError("could not wear ten items");
    return nullptr;
  }
  Runtime::RunFor(1.0);
  for (int i = 0; i < 5; ++i) {  // first paints rasterise and render labels
    Screen::RequestRedraw();
    Runtime::Tick();
  }
  // DD_BENCH_SHOT=DIR saves what is measured, to look at.
  if (const char* dir = std::getenv("DD_BENCH_SHOT")) {
    RgbImage img;
    std::string png;
    if (Screen::Capture(img) && EncodePNG(img, png))
      std::ofstream(std::string(dir) + "/dressing-" + std::to_string(w) + ".png", std::ios::binary) << png;
  }
  return mode;
}

void Report(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Two ARGB8888 surfaces for a floor: a picture with every alpha level (so blending takes its
// general path) and the target it goes to.
struct FloorSurfaces {
  SDL_Surface* from;
  SDL_Surface* to;
  FloorSurfaces(int w, int h, SDL_BlendMode mode) {
    from = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!from || !to) std::abort();
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(from->pixels) + y * from->pitch);
      for (int x = 0; x < w; ++x)
        row[x] = static_cast<Uint32>((x + y) & 0xff) << 24 | (x * 7 & 0xff) << 16 | (y & 0xff) << 8 | 0x40;
    }
    SDL_FillRect(to, nullptr, 0xff202020);
    SDL_SetSurfaceBlendMode(from, mode);
  }
  ~FloorSurfaces() {
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
  }
};

void BM_DressingStageFrame(benchmark::State& state) {
  if (!EnterDressingStage(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) return;
  long rasterised = RenderStats::rasterisations(), labels = RenderStats::labelRenders();
  // The floor's picture: as wide as the screen and as tall as the pixels the pictures cover need.
  RenderChecks::Invalidate();
  Screen::RequestRedraw();
  Runtime::Tick();
  const long long blended = RenderChecks::lastBlitPixels();
  const int w = Screen::width(), rows = static_cast<int>((blended + w - 1) / w);
  FloorSurfaces layer(w, std::max(rows, 1), SDL_BLENDMODE_NONE);
  std::vector<double> ms, floorMs, ratio;
  for (auto _ : state) {
    auto t0 = Clock::now();
    RenderChecks::Invalidate();  // the whole screen, every frame
    Screen::RequestRedraw();
    Runtime::Tick();
    ms.push_back(MsSince(t0));
    t0 = Clock::now();
    SDL_BlitSurface(layer.from, nullptr, layer.to, nullptr);
    benchmark::DoNotOptimize(layer.to->pixels);
    floorMs.push_back(MsSince(t0));
    ratio.push_back(ms.back() / floorMs.back());
  }
  state.counters["picture_px"] = static_cast<double>(blended);
  state.counters["floor_median_ms"] = Median(floorMs);
  state.counters["ratio"] = Median(ratio);
  Report(state, ms);
  state.counters["new_rasters"] = static_cast<double>(RenderStats::rasterisations() - rasterised);
  state.counters["new_labels"] = static_cast<double>(RenderStats::labelRenders() - labels);
  Runtime::Shutdown();
}
BENCHMARK(BM_DressingStageFrame)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same stage painted as a window paints it, in frames where only the video button pulses and
// the coin label counts: what is repainted is those two rectangles.
void BM_DressingStagePulseFrame(benchmark::State& state) {
  DressUpMode* mode = EnterDressingStage(state, 720, 1280, /*paintLikeAWindow=*/true);
  if (!mode) return;
  // Only the video button pulses (as its ScalePingPong moves it: 100 % to 90 % and back at 0.35
  // a second, without the pauses); the other pulses hold still.
  for (auto& root : SceneManager::ActiveScene().roots)
    for (ScalePingPong* p : root->GetComponentsInChildren<ScalePingPong>()) p->SetEnabled(false);
  Vector3& scale = mode->uIElements.VideoSlot->transform.localScale;
  float s = 1, step = -0.35f / 60;
  auto pulse = [&] {
    s += step;
    if (s <= 0.9f || s >= 1.0f) step = -step;
    scale = {s, s, 1};
  };
  for (int i = 0; i < 120; ++i) {
    pulse();
    Runtime::Tick();
  }
  long rasterised = RenderStats::rasterisations();
  FloorSurfaces copy(Screen::width(), Screen::height(), SDL_BLENDMODE_NONE);
  std::vector<double> ms, pixels, floorMs, ratio;
  int coins = 1000;
  for (auto _ : state) {
    mode->TotalCoins->text = std::to_string(coins += 7);
    pulse();
    auto t0 = Clock::now();
    Runtime::Tick();
    ms.push_back(MsSince(t0));
    pixels.push_back(static_cast<double>(RenderChecks::lastRepaintedPixels()));
    // The floor: the same rectangles copied opaque, one blit each, right after the frame.
    std::vector<RenderChecks::Rect> rects = RenderChecks::lastRepaintedRects();
    t0 = Clock::now();
    for (const RenderChecks::Rect& r : rects) {
      SDL_Rect src{r.x, r.y, r.w, r.h}, dst = src;
      SDL_BlitSurface(copy.from, &src, copy.to, &dst);
    }
    benchmark::DoNotOptimize(copy.to->pixels);
    floorMs.push_back(MsSince(t0));
    ratio.push_back(ms.back() / std::max(floorMs.back(), 1e-6));
  }
  state.counters["floor_median_ms"] = Median(floorMs);
  state.counters["ratio"] = Median(ratio);
  state.counters["ratio_p90"] = [&] {
    std::vector<double> r = ratio;
    std::sort(r.begin(), r.end());
    return r.empty() ? 0 : r[r.size() * 9 / 10];
  }();
  Report(state, ms);
  std::sort(pixels.begin(), pixels.end());
  state.counters["repainted_px"] = pixels.empty() ? 0 : pixels[pixels.size() / 2];
  state.counters["new_rasters"] = static_cast<double>(RenderStats::rasterisations() - rasterised);
  Runtime::Shutdown();
}
BENCHMARK(BM_DressingStagePulseFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Each of the ten category strips opened once, as a player taps them on a fresh start, painted
// as a window paints and given what a window gives between frames (the rest of each 16.7 ms, in
// which hidden strips' pictures are made ahead): every frame of an opening is timed, and the
// figure is the slowest frame, beside a frame's 16.7 ms. A player's first tap comes half a
// second after the stage shows at the soonest.
void BM_DressingStripOpening(benchmark::State& state) {
  constexpr auto kFrame = std::chrono::microseconds(16667);
  std::vector<double> worst, p95, over;
  auto windowFrame = [&](std::vector<double>* ms) {
    auto t0 = Clock::now();
    Runtime::Tick();
    if (ms) ms->push_back(MsSince(t0));
    if (Clock::now() < t0 + kFrame) Screen::UseIdleTime(t0 + kFrame);
  };
  for (auto _ : state) {
    state.PauseTiming();
    RenderChecks::ForgetPictures();  // every iteration a fresh start's: no icon made yet
    DressUpMode* mode = EnterDressingStage(state, 720, 1280, /*paintLikeAWindow=*/true, /*wear=*/false);
    if (!mode) return;
    state.ResumeTiming();
    std::vector<double> ms;
    for (int frame = 0; frame < 30; ++frame) windowFrame(nullptr);
    for (const auto& piece : kOutfit) {
      Button* open = mode->CategoryImage.at(mode->variant().Index(piece.category))->gameObject()->GetComponent<Button>();
      if (!open || !open->Click()) {
        state.SkipWithError("a category button did not open its strip");
        return;
      }
      for (int frame = 0; frame < 36; ++frame) windowFrame(&ms);  // the strip slides in within 0.6 s
      if (mode->uIElements.BackBtn && mode->uIElements.BackBtn->GetComponent<Button>()->Click())
        for (int frame = 0; frame < 36; ++frame) windowFrame(nullptr);
    }
    std::sort(ms.begin(), ms.end());
    worst.push_back(ms.back());
    p95.push_back(ms[ms.size() * 95 / 100]);
    over.push_back(static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 1000.0 / 60; })));
    Runtime::Shutdown();
  }
  state.counters["max_frame_ms"] = Median(worst);
  state.counters["worst_max_frame_ms"] = *std::max_element(worst.begin(), worst.end());
  state.counters["p95_ms"] = Median(p95);
  state.counters["frames_over_16_7"] = Median(over);
}
BENCHMARK(BM_DressingStripOpening)->Unit(benchmark::kMillisecond)->Iterations(3);

// Headless autoplay between screenshots: the same stage, nothing painted.
void BM_DressingStageFrameWithoutPainting(benchmark::State& state) {
  if (!EnterDressingStage(state, 720, 1280)) return;
  long paints = RenderStats::paints();
  std::vector<double> us;
  for (auto _ : state) {
    auto t0 = Clock::now();
    Runtime::Tick();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us.empty() ? 0 : us[us.size() / 2];
  state.counters["paints"] = static_cast<double>(RenderStats::paints() - paints);
  Runtime::Shutdown();
}
BENCHMARK(BM_DressingStageFrameWithoutPainting)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
