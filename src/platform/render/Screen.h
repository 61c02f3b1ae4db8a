// The logical screen: its size (720x1280 portrait unless --size says otherwise), the scale of
// layout units onto it, redraw requests and whole-screen capture into an RGB image.
// Leans on platform/render/Renderer for the picture; game code sees only this header.
#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes, row-major, top row first
};

class Screen {
 public:
  static int width();
  static int height();
  // Changes the logical size (the offscreen surface and captures follow; a window letterboxes).
  static void SetSize(int w, int h);
  // Logical pixels per layout unit: layouts are written for a 720x1280 screen and scale with
  // the smaller of the two ratios, so a 1080x1920 screen shows the same layout, sharper.
  static float scale();
  // Reads the whole screen at the end of the current frame's state; forces a render of it.
  static bool Capture(RgbImage& out);
  // The picture painted most recently (by a window, a redraw or a capture), without painting.
  static bool LastFrame(RgbImage& out);
  // Asks the backend to draw at the next frame even if it would not (headless draws only then).
  static void RequestRedraw();
  // True once after RequestRedraw; the backends call it.
  static bool TakeRedrawRequest();
  // Spends the time until `until` making pictures that hidden parts of the screen will need
  // (a window's time between frames); true when none is left to make.
  static bool UseIdleTime(std::chrono::steady_clock::time_point until);
  // Reads the font files that labels are drawn with now (the first label would otherwise wait
  // for them); thread-safe, for the program's start-up.
  static void PrepareFonts();
};
