// Counters of the renderer's expensive work, for tests and benchmarks: they show that frames
// which look the same rasterise no sprite and render no label again.
#pragma once
#include <cstddef>

struct RenderStats {
  // SVG rasterisations and pixel resamplings of sprites so far.
  static long rasterisations();
  // Label renders through SDL2_ttf so far.
  static long labelRenders();
  // Frames painted so far.
  static long paints();
  // Bytes held by cached pictures (sprites and labels) right now.
  static size_t rasterBytes();
};
