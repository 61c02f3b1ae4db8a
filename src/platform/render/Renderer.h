// The one drawing path for windows and headless runs: lays out the loaded scenes, then paints
// images, labels and particles into a logical-size offscreen surface with SDL2's software
// blitters. A window backend shows that surface; captures read it. Leans on FrameLayout,
// SpriteRasters, TextRasters and Painter.
#pragma once
#include <unordered_map>

#include "platform/render/FrameLayout.h"
#include "platform/render/Painter.h"
#include "platform/render/Screen.h"
#include "platform/ui/Sprite.h"

class Renderer {
 public:
  static Renderer& Instance();

  // Lays out the current frame; true when it would look different from the last painted one.
  bool Prepare();
  // Paints the prepared layout. exact: every picture at its exact drawn size (captures);
  // otherwise a picture whose size is animating is scaled from its cached raster.
  bool Paint(bool exact);
  bool DrawFrame(bool exact) {
    Prepare();
    return Paint(exact);
  }
  // The last painted picture as 8-bit RGB.
  bool ReadPixels(RgbImage& out) const;
  SDL_Surface* surface() const { return target_.get(); }
  const FrameLayout& layout() const { return layout_; }
  // Frames painted so far.
  long paints() const { return serial_; }
  // Bytes the sprite cache may keep before it drops the least recently drawn pictures: under
  // twice what the busiest screen draws in one frame at 720x1280 (a dressing stage, ~12 MB), so
  // a whole run with rendering on stays under 100 MB.
  static inline size_t rasterBudget = 20u << 20;

 private:
  Renderer() = default;
  bool EnsureSurface();
  bool Animating(const void* key, int w, int h, bool exact);
  void DrawImage(const FrameItem& it, bool exact);
  void DrawText(const FrameItem& it, bool exact);
  void DrawParticles(const FrameItem& it);
  Raster* SpriteRaster(Sprite& sprite, int w, int h, bool animating, bool exact);
  Raster* Dot(int size);

  struct SizeSeen {
    int w = 0, h = 0;
    long serial = -10;
  };
  FrameLayout layout_;
  SurfacePtr target_;
  Painter painter_;
  long serial_ = 0;
  uint64_t paintedSignature_ = 0;
  // Milliseconds spent rasterising in this paint, and whether a scaled stand-in was drawn.
  static constexpr double kRasterBudgetMs = 8;
  double rasterMs_ = 0;
  bool refinePending_ = false;
  std::unordered_map<const void*, SizeSeen> sizes_;
  std::unordered_map<int, std::unique_ptr<Raster>> dots_;
};
