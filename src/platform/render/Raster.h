// A cached picture ready to blit: one surface, which SDL run-length codes (and frees the pixels
// of) at its first blit as it is, and decodes again when it is drawn tinted or scaled; so a
// picture costs one copy of its pixels, not a plain and a coded one. A sprite raster
// keeps only the visible part of its picture: `full` is the size it stands for and `off` where
// the kept part sits in it, so transparent margins cost nothing to draw.
// Leans on SDL2 surfaces; RLE surfaces are only ever blitted onto the one screen surface.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/render/SdlHandles.h"

struct Raster {
  SurfacePtr plain;
  // Unique for the process: a raster made later at the same address has another id.
  const uint64_t id;
  long lastUse = 0;
  int fullW = 0, fullH = 0;
  int offX = 0, offY = 0;

  explicit Raster(SurfacePtr s);
  ~Raster();
  Raster(const Raster&) = delete;
  Raster& operator=(const Raster&) = delete;

  int w() const { return plain ? plain->w : 0; }
  int h() const { return plain ? plain->h : 0; }
  // The surface, asked to be run-length coded (for blits as it is, without tint or scaling).
  SDL_Surface* Rle();
  size_t bytes() const { return bytes_; }
  // Bytes held by all rasters alive, for the cache budget.
  static size_t TotalBytes();

 private:
  size_t bytes_ = 0;
  bool rleAsked_ = false;
};
