// Counters of the renderer's expensive work, for tests and benchmarks: they show that frames
// which look the same rasterise no sprite and render no label again.
#pragma once
#include <cstddef>

class Text;

// How a label was last drawn: the font size in pixels after shrinking to fit its box, and the
// picture's size; all 0 when it has not been drawn.
struct DrawnLabel {
  int px = 0, w = 0, h = 0;
};

struct RenderStats {
  // SVG rasterisations and pixel resamplings of sprites so far.
  static long rasterisations();
  // Label renders through SDL2_ttf so far.
  static long labelRenders();
  // Frames painted so far.
  static long paints();
  // How `label` was last drawn: tests check with it that the titles of one screen come out at
  // one size, and on one line.
  static DrawnLabel LastDrawn(const Text* label);
  // Bytes held by cached pictures (sprites and labels) right now.
  static size_t rasterBytes();
  // Fonts open right now.
  static size_t openFonts();
};
