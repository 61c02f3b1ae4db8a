// Raster bookkeeping: the run-length coding request and the global byte count.
#include "platform/render/Raster.h"

#include <atomic>

#include "platform/render/RenderStats.h"

namespace {
// Atomic, so rasters made or destroyed on different threads still add up.
std::atomic<size_t> g_total{0};
std::atomic<uint64_t> g_nextId{1};
}  // namespace

Raster::Raster(SurfacePtr s, int runLength) : plain(std::move(s)), id(g_nextId++) {
  if (plain) {
    // Decided while the pixels are still there to read: a negative argument counts the clear ones,
    // 0 or a positive one settles it.
    runLength_ = runLength < 0 ? WorthRunLength(plain.get()) : runLength > 0;
    fullW = plain->w;
    fullH = plain->h;
    SDL_SetSurfaceBlendMode(plain.get(), SDL_BLENDMODE_BLEND);
    // The uncoded size, kept even after coding, so the destructor takes off exactly what was added
    // here.
    bytes_ = static_cast<size_t>(plain->pitch) * plain->h;
  }
  g_total += bytes_;
}

Raster::~Raster() { g_total -= bytes_; }

bool Raster::WorthRunLength(const SDL_Surface* s) {
  long long clear = 0;
  for (int y = 0; y < s->h; ++y) {
    // Needs 32-bit pixels with alpha in the top byte; rows are stepped by pitch, which may exceed
    // the width.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) clear += (row[x] >> 24) == 0;
  }
  // For 10 x 10 pixels, 25 clear ones pass (100 >= 100) and 24 do not (96).
  return clear * 4 >= static_cast<long long>(s->w) * s->h;
}

bool Raster::Opaque() {
  if (opaque_ < 0) {
    uint32_t all = 0xff000000u;
    const SDL_Surface* s = plain.get();
    // A coded picture has no pixels to look at; it has clear ones anyway.
    if (!s || !s->pixels || s->format->BytesPerPixel != 4 || !SDL_ISPIXELFORMAT_ALPHA(s->format->format) || s->w <= 0) {
      all = 0;
    } else {
      // ANDing keeps the top byte at 0xff only while every alpha is 0xff, so the scan stops after
      // the first row that breaks it.
      for (int y = 0; y < s->h && (all >> 24) == 0xffu; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) all &= row[x];
      }
    }
    opaque_ = (all & 0xff000000u) == 0xff000000u;
  }
  return opaque_ == 1;
}

SDL_Surface* Raster::Rle() {
  if (!runLength_) return nullptr;
  if (!rleAsked_ && plain) {
    // This only sets a request on the surface; SDL does the coding at a later blit.
    SDL_SetSurfaceRLE(plain.get(), 1);
    rleAsked_ = true;
  }
  return plain.get();
}

size_t Raster::TotalBytes() { return g_total; }

