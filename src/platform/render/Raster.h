// A cached picture ready to blit: one surface. A picture with much clear space is run-length
// coded by SDL at its first blit as it is (SDL then frees its pixels, and decodes them again when
// it is drawn tinted or scaled), so it costs one copy of its visible pixels and skips the clear
// ones when drawn; a mostly opaque one is blitted as it is, which spares the coding (as long as
// a whole blit). Which of the two a picture uses is fixed when it is made (the two blitters
// round differently, and a repaint must match what is already on the screen). A sprite raster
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
  // The part of the full picture it was made for (all of it unless the picture is far larger
  // than what shows of it on the screen); pixels outside it are not in the raster.
  int winX = 0, winY = 0, winW = 0, winH = 0;
  bool Whole() const { return winX == 0 && winY == 0 && winW == fullW && winH == fullH; }
  bool Covers(int x, int y, int w, int h) const { return x >= winX && y >= winY && x + w <= winX + winW && y + h <= winY + winH; }

  // runLength: -1 decides from the pixels (see WorthRunLength), 0 or 1 says.
  explicit Raster(SurfacePtr s, int runLength = -1);
  ~Raster();
  Raster(const Raster&) = delete;
  Raster& operator=(const Raster&) = delete;

  int w() const { return plain ? plain->w : 0; }
  int h() const { return plain ? plain->h : 0; }
  // The surface, asked to be run-length coded (for blits as it is, without tint or scaling);
  // null for pictures that are not coded.
  SDL_Surface* Rle();
  bool runLength() const { return runLength_; }
  bool rleAsked() const { return rleAsked_; }
  // True once the picture has been drawn before (at its first draw: false, and it is counted).
  bool TakeFirstDraw() {
    bool before = drawn_;
    drawn_ = true;
    return before;
  }
  // True when at least a quarter of the picture is fully clear.
  static bool WorthRunLength(const SDL_Surface* s);
  // Every pixel of the picture is opaque (a background): drawn as it is, it hides all below it.
  // Looked at once, when first asked (on the thread that draws).
  bool Opaque();
  size_t bytes() const { return bytes_; }
  // Bytes held by all rasters alive, for the cache budget.
  static size_t TotalBytes();

 private:
  size_t bytes_ = 0;
  bool runLength_ = false;
  bool rleAsked_ = false;
  bool drawn_ = false;
  int opaque_ = -1;  // not looked at yet
};
