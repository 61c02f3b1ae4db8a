// The blit floor: what SDL2's software blitters cost for the two whole-screen operations every
// repaint is made of, at 720x1280 on ARGB8888 surfaces (as Painter uses them): an opaque copy
// and one alpha-blended layer. Repaint figures are printed beside these. Leans on SDL2 only.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

SDL_Surface* Surface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

// Fills with a picture that has every alpha level, so blending takes its general path.
void Paint(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] = static_cast<Uint32>((x + y) & 0xff) << 24 | (x * 7 & 0xff) << 16 | (y & 0xff) << 8 | 0x40;
  }
}

void Floor(benchmark::State& state, SDL_BlendMode mode) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  SDL_Surface* screen = Surface(w, h);
  SDL_Surface* layer = Surface(w, h);
  Paint(layer);
  SDL_FillRect(screen, nullptr, 0xff202020);
  SDL_SetSurfaceBlendMode(layer, mode);
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    SDL_BlitSurface(layer, nullptr, screen, nullptr);
    benchmark::DoNotOptimize(screen->pixels);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  SDL_FreeSurface(layer);
  SDL_FreeSurface(screen);
}

void BM_FloorOpaqueCopy(benchmark::State& state) { Floor(state, SDL_BLENDMODE_NONE); }
BENCHMARK(BM_FloorOpaqueCopy)->Args({720, 1280})->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_FloorBlendedLayer(benchmark::State& state) { Floor(state, SDL_BLENDMODE_BLEND); }
BENCHMARK(BM_FloorBlendedLayer)->Args({720, 1280})->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
