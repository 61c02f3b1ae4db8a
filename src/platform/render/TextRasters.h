// Rendered labels: SDL2_ttf with DejaVu Sans (regular or bold), wrapped to the label's width,
// aligned, outlined, shrunk until it fits its rectangle. One cached picture per label, redone
// only when its text, size, colour or box change; the labels a frame is missing can be rendered
// side by side on the rasterising pool. A label's first picture is also kept in the raster
// cache (and found in its seed), so that a screen met before opens without opening a font.
// Leans on SDL2_ttf, RasterJobs and RasterCache.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Raster.h"
#include "platform/render/RenderStats.h"

class Text;

struct TextRequest {
  std::string text;
  int pixelSize = 32;
  int boxW = 0, boxH = 0;  // the rectangle in pixels; the picture fits inside it
  uint32_t color = 0xffffffff, outlineColor = 0xff000000;  // ARGB
  int outline = 0;                                          // pixels
  bool bold = false;
  int align = 1;  // 0 left, 1 centre, 2 right
  bool operator==(const TextRequest&) const = default;
};

class TextRasters {
 public:
  // The picture for this label; reuses the cached one when the request is unchanged. With
  // `approximate` (the label is being scaled by an animation) a cached picture of another size
  // is returned as is and the caller scales it.
  // *scale is how much to scale the returned picture to match the request (1 unless approximate).
  static Raster* Get(const Text* label, const TextRequest& req, bool approximate, long serial, float* scale);
  struct Request {
    const Text* label = nullptr;
    TextRequest req;
    bool approximate = false;
  };
  // Renders, side by side, the pictures that Get would render for these requests; Get then
  // returns them without rendering. `meanwhile` runs on the calling thread while the pool
  // renders (see RasterJobs::RunAll). Main thread.
  static void MakeAll(const std::vector<Request>& requests, long serial, const std::function<void()>& meanwhile = {});
  // Forgets pictures of labels not drawn for a while.
  static void Evict(long serial);
  // Forgets every label's picture kept in memory (tests of the disk cache; the renderer's own
  // copies go with RenderChecks::ForgetPictures). Main thread.
  static void ForgetAll();
  // Number of label renders so far (tests check that unchanged labels cost none).
  static long renders();
  // Fonts open now (each size, weight and outline is one; idle ones are closed).
  static size_t openFonts();
  // How the label was last drawn (see RenderStats::LastDrawn).
  static DrawnLabel LastDrawn(const Text* label);
  // Reads both font files now (the first label would otherwise wait for them); thread-safe.
  static void PrepareFaces();
  // The font file used (regular or bold), or empty if DejaVu Sans is missing.
  static std::string FontPath(bool bold);
};
