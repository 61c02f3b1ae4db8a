// Canvas backend of the page: the renderer's logical screen shown in the page's canvas, whose
// element the page sizes to the viewport (letterboxed outside it, one canvas pixel per device
// pixel); the page's pointer, wheel and back-key events reach Input in the frame's input phase.
// A frame that looks like the last one is not painted again, and a painted one hands the canvas
// only the rectangles the renderer repainted, as the window uploads only those, from the
// renderer's own picture (no copy of the screen is kept). Leans on
// Renderer, the same picture as the window and headless; built only for the page. The page's JavaScript calls the
// dd_canvas_* functions below.
#include <emscripten.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/backend/CanvasBackend.h"
#include "platform/backend/Backends.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

// Hands the canvas the rectangles of a w x h RGBA picture listed at `rects` (x, y, w, h each);
// a canvas whose size differs is resized and receives the whole picture.
EM_JS(void, dd_js_present, (const uint8_t* rgba, int w, int h, const int* rects, int count), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h, HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4));
});

namespace {

struct PointerEvent {
  enum Kind { Down, Move, Up, Cancel, Wheel, Back } kind;
  float fx = 0, fy = 0;  // 0..1 across the canvas
  float dx = 0, dy = 0;  // wheel steps
};

class CanvasBackend : public Backend {
 public:
  explicit CanvasBackend(bool virtualClock) : virtualClock_(virtualClock) {}

  void PollEvents() override {
    std::deque<PointerEvent> events;
    events.swap(Queue());
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (const PointerEvent& e : events) {
      switch (e.kind) {
        case PointerEvent::Down: Input::PointerDown(e.fx * w, e.fy * h); break;
        case PointerEvent::Move: Input::PointerMove(e.fx * w, e.fy * h); break;
        case PointerEvent::Up: Input::PointerUp(e.fx * w, e.fy * h); break;
        case PointerEvent::Cancel: Input::PointerCancel(); break;
        case PointerEvent::Wheel: Input::Wheel(e.fx * w, e.fy * h, e.dx, e.dy); break;
        case PointerEvent::Back: Input::PressBack(); break;
      }
    }
  }

  void Render() override {
    Renderer& r = Renderer::Instance();
    bool asked = Screen::TakeRedrawRequest();
    bool changed = r.Prepare();
    if (!changed && !asked && !dirty_) return;
    if (r.Paint(false) && Present()) dirty_ = false;
  }

  bool IsHeadless() const override { return virtualClock_; }

  static std::deque<PointerEvent>& Queue() {
    static std::deque<PointerEvent> queue;
    return queue;
  }
  static inline bool dirty_ = true;

 private:
  // The renderer draws ARGB8888 (bytes B, G, R, A in memory); the canvas takes R, G, B, A. The
  // changed rectangles are turned into the canvas's order where they are, handed on (the canvas
  // copies them at once) and turned back: a second screen-sized picture would cost as many
  // megabytes as the screen itself. The screen's alpha comes back opaque, which changes nothing:
  // no blend reads it.
  bool Present() {
    Renderer& r = Renderer::Instance();
    SDL_Surface* pic = r.surface();
    if (!pic || pic->pitch != pic->w * 4) return false;
    const int w = pic->w, h = pic->h;
    std::vector<PixRect> changed = r.TakeChangedRegion();
    if (w != shownW_ || h != shownH_) {
      shownW_ = w;
      shownH_ = h;
      wholeNext_ = true;
    }
    if (wholeNext_) changed = {{0, 0, w, h}};
    rects_.clear();
    for (const PixRect& c : changed) {
      const int x0 = std::max(0, c.x0), y0 = std::max(0, c.y0), x1 = std::min(w, c.x1), y1 = std::min(h, c.y1);
      if (x0 < x1 && y0 < y1) rects_.insert(rects_.end(), {x0, y0, x1 - x0, y1 - y0});
    }
    // Turned twice, a pixel would go back: rectangles that overlap are handed on as one.
    for (size_t i = 0; i < rects_.size(); i += 4)
      for (size_t j = i + 4; j < rects_.size(); j += 4)
        if (rects_[i] < rects_[j] + rects_[j + 2] && rects_[j] < rects_[i] + rects_[i + 2] &&
            rects_[i + 1] < rects_[j + 1] + rects_[j + 3] && rects_[j + 1] < rects_[i + 1] + rects_[i + 3])
          rects_ = {0, 0, w, h};
    wholeNext_ = false;
    if (rects_.empty()) return true;
    for (size_t i = 0; i < rects_.size(); i += 4) SwapRedBlue(pic, rects_[i], rects_[i + 1], rects_[i + 2], rects_[i + 3]);
    dd_js_present(static_cast<const uint8_t*>(pic->pixels), w, h, rects_.data(), static_cast<int>(rects_.size() / 4));
    for (size_t i = 0; i < rects_.size(); i += 4) SwapRedBlue(pic, rects_[i], rects_[i + 1], rects_[i + 2], rects_[i + 3]);
    return true;
  }

  // Bytes B, G, R, A <-> R, G, B, 255 in a rectangle of the picture, in place.
  static void SwapRedBlue(SDL_Surface* pic, int x0, int y0, int rw, int rh) {
    for (int y = y0; y < y0 + rh; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pic->pixels) + static_cast<size_t>(y) * pic->pitch);
      int x = x0;
      const int x1 = x0 + rw;
#if defined(__SSE2__)
      // Four at a time (wasm SIMD).
      const __m128i ag = _mm_set1_epi32(static_cast<int>(0x0000ff00u)), low = _mm_set1_epi32(0xff);
      const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
      for (; x + 4 <= x1; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i q = _mm_or_si128(_mm_or_si128(_mm_and_si128(p, ag), opaque),
                                       _mm_or_si128(_mm_slli_epi32(_mm_and_si128(p, low), 16), _mm_and_si128(_mm_srli_epi32(p, 16), low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), q);
      }
#endif
      for (; x < x1; ++x) {
        // 0xAARRGGBB read as a word <-> bytes R, G, B, 255 (a little-endian 0xFFBBGGRR).
        const uint32_t p = row[x];
        row[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
      }
    }
  }

 public:
  // The canvas lost its picture (a resize, a hidden spell): the next present hands all of it.
  static inline bool wholeNext_ = true;

 private:
  bool virtualClock_ = false;
  int shownW_ = 0, shownH_ = 0;  // the size last handed to the canvas
  std::vector<int> rects_;  // x, y, w, h of each rectangle handed to the canvas
};

void Push(PointerEvent e) { CanvasBackend::Queue().push_back(e); }

}  // namespace

std::unique_ptr<Backend> CreateCanvasBackend(bool virtualClock) {
  CanvasBackend::dirty_ = true;
  CanvasBackend::wholeNext_ = true;
  return std::make_unique<CanvasBackend>(virtualClock);
}

std::unique_ptr<Backend> CreateWindowBackend(const std::string&) { return CreateCanvasBackend(false); }

extern "C" {

// Pointer events of the page's first finger or the mouse: kind 0 down, 1 move, 2 up, 3 cancel;
// the position as fractions of the canvas's width and height.
EMSCRIPTEN_KEEPALIVE void dd_canvas_pointer(int kind, float fx, float fy) {
  if (kind < 0 || kind > 3) return;
  Push({static_cast<PointerEvent::Kind>(kind), fx, fy});
}

// Wheel steps at a point of the canvas (positive dy: away from the user).
EMSCRIPTEN_KEEPALIVE void dd_canvas_wheel(float fx, float fy, float dx, float dy) {
  Push({PointerEvent::Wheel, fx, fy, dx, dy});
}

// The phone's back key: Escape, or the browser's back gesture.
EMSCRIPTEN_KEEPALIVE void dd_canvas_back() { Push({PointerEvent::Back}); }

// The logical screen follows the canvas's size in device pixels (unless --size fixed it).
EMSCRIPTEN_KEEPALIVE void dd_canvas_screen(int w, int h) {
  if (w == Screen::width() && h == Screen::height()) return;
  Screen::SetSize(w, h);
  CanvasBackend::dirty_ = true;
  CanvasBackend::wholeNext_ = true;
}

// Tests: the whole last painted picture converted afresh into RGBA (width x height x 4 bytes,
// valid until the next call), to compare with what the partial presents left in the canvas.
EMSCRIPTEN_KEEPALIVE const uint8_t* dd_canvas_full_picture() {
  static std::vector<uint8_t> copy;
  SDL_Surface* pic = Renderer::Instance().surface();
  if (!pic) return nullptr;
  copy.resize(static_cast<size_t>(pic->w) * pic->h * 4);
  for (int y = 0; y < pic->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pic->pixels) + y * pic->pitch);
    for (int x = 0; x < pic->w; ++x) {
      uint8_t* out = copy.data() + (static_cast<size_t>(y) * pic->w + x) * 4;
      out[0] = static_cast<uint8_t>(row[x] >> 16);
      out[1] = static_cast<uint8_t>(row[x] >> 8);
      out[2] = static_cast<uint8_t>(row[x]);
      out[3] = 255;
    }
  }
  return copy.data();
}

// The page shows the canvas again (after a resize or a hidden spell): paint the next frame.
EMSCRIPTEN_KEEPALIVE void dd_canvas_repaint() {
  CanvasBackend::dirty_ = true;
  CanvasBackend::wholeNext_ = true;
}

}  // extern "C"
