// Raster bookkeeping: the run-length coding request and the global byte count.
#include "platform/render/Raster.h"

#include <atomic>

#include "platform/render/RenderStats.h"

namespace {
std::atomic<size_t> g_total{0};
std::atomic<uint64_t> g_nextId{1};
}  // namespace

Raster::Raster(SurfacePtr s) : plain(std::move(s)), id(g_nextId++) {
  if (plain) {
    fullW = plain->w;
    fullH = plain->h;
    SDL_SetSurfaceBlendMode(plain.get(), SDL_BLENDMODE_BLEND);
    bytes_ = static_cast<size_t>(plain->pitch) * plain->h;
  }
  g_total += bytes_;
}

Raster::~Raster() { g_total -= bytes_; }

SDL_Surface* Raster::Rle() {
  if (!rleAsked_ && plain) {
    SDL_SetSurfaceRLE(plain.get(), 1);
    rleAsked_ = true;
  }
  return plain.get();
}

size_t Raster::TotalBytes() { return g_total; }

size_t RenderStats::rasterBytes() { return g_total; }
