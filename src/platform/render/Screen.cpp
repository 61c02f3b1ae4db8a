// Screen size and capture. The picture itself comes from the shared Renderer, so a capture is
// the same with a window or headless.
#include "platform/render/Screen.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasters.h"

namespace {
// Only SetSize writes these two, so both stay within 16..8192 and scale() is never zero.
int g_width = 720, g_height = 1280;
bool g_redraw = false;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int w, int h) {
  // One bad side rejects the pair: 720x10 changes neither value and requests no redraw.
  if (w < 16 || h < 16 || w > 8192 || h > 8192) {
    Debug::LogError("screen size " + std::to_string(w) + "x" + std::to_string(h) +
                    " is out of range (16..8192); keeping " + std::to_string(g_width) + "x" + std::to_string(g_height));
    return;
  }
  g_width = w;
  g_height = h;
  g_redraw = true;
}

// The smaller ratio keeps the whole layout on screen: 1440x1280 gives min(2, 1) = 1.
float Screen::scale() { return std::min(g_width / 720.0f, g_height / 1280.0f); }

bool Screen::Capture(RgbImage& out) {
  Renderer& r = Renderer::Instance();
  // Stops before ReadPixels on failure, so an earlier picture is not returned as the current one.
  if (!r.DrawFrame(/*exact=*/true)) return false;
  return r.ReadPixels(out);
}

bool Screen::LastFrame(RgbImage& out) { return Renderer::Instance().ReadPixels(out); }

void Screen::RequestRedraw() { g_redraw = true; }

bool Screen::TakeRedrawRequest() {
  // Reading clears the flag, so several requests before one call yield a single true.
  bool was = g_redraw;
  g_redraw = false;
  return was;
}

void Screen::PrepareFonts() { TextRasters::PrepareFaces(); }

bool Screen::UseIdleTime(std::chrono::steady_clock::time_point until) { return Renderer::Instance().WorkAhead(until); }
