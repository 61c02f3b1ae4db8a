// Raster bookkeeping: lazily coded RLE copies and the global byte count.
#include "platform/render/Raster.h"

#include <atomic>

namespace {
std::atomic<size_t> g_total{0};
}

Raster::Raster(SurfacePtr s) : plain(std::move(s)) {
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
  if (!rle && plain) {
    rle.reset(SDL_DuplicateSurface(plain.get()));
    if (!rle) return nullptr;
    SDL_SetSurfaceBlendMode(rle.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(rle.get(), 1);
    size_t add = static_cast<size_t>(plain->pitch) * plain->h;  // upper bound of the coded copy
    bytes_ += add;
    g_total += add;
  }
  return rle.get();
}

size_t Raster::TotalBytes() { return g_total; }
