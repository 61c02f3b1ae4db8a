// The SDL2 window: event translation, letterboxed presentation and frame pacing.
#include "platform/backend/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/backend/Backends.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace {
// Where the logical screen sits inside an area of w x h, keeping its aspect.
SDL_Rect Letterbox(int w, int h) {
  // The smaller ratio wins, so the whole picture fits and bars fill the other direction. A
  // 1080x1920 screen in a 1000x960 area gives k = 0.5, a 540x960 picture and x = 230, y = 0.
  float k = std::min(static_cast<float>(w) / Screen::width(), static_cast<float>(h) / Screen::height());
  // At least one pixel each way, because ToLogical divides by these sizes.
  int lw = std::max(1, static_cast<int>(Screen::width() * k + 0.5f));
  int lh = std::max(1, static_cast<int>(Screen::height() * k + 0.5f));
  return {(w - lw) / 2, (h - lh) / 2, lw, lh};
}

double Now() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set; only differences between two
  // readings mean anything.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(const std::string& title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Debug::LogWarning(std::string("no display for a window: ") + SDL_GetError());
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it has to be set before Present makes one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  int h = Screen::height(), w = Screen::width();
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    // Shrinks to 92% of the usable desktop but never enlarges: 1080x1920 on a usable 1920x1040
    // gives k = 0.498 and a 538x956 window. If the bounds can't be read, the logical size is used.
    float k = std::min({1.0f, usable.h * 0.92f / h, usable.w * 0.92f / w});
    w = std::max(90, static_cast<int>(w * k));
    h = std::max(160, static_cast<int>(h * k));
  }
  std::unique_ptr<WindowBackend> b(new WindowBackend());
  b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!b->window_) {
    Debug::LogWarning(std::string("cannot open a window: ") + SDL_GetError());
    // The destructor leaves the subsystems alone while window_ is null, so this path has to
    // release them itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  b->renderer_ = SDL_CreateRenderer(b->window_, -1, 0);
  if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!b->renderer_) {
    Debug::LogWarning(std::string("cannot draw into the window: ") + SDL_GetError());
    SDL_DestroyWindow(b->window_);
    // Cleared so that the destructor, which runs as b goes out of scope, neither destroys the
    // window nor quits the subsystems a second time.
    b->window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(b->renderer_, &info) == 0)
    Debug::Log(std::string("window ") + std::to_string(w) + "x" + std::to_string(h) + ", presenting with SDL's " +
               info.name + " renderer");
  return b;
}

std::unique_ptr<Backend> CreateWindowBackend(const std::string& title) { return WindowBackend::Open(title); }

WindowBackend::~WindowBackend() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // Here window_ is only a flag that Open succeeded and its SDL_InitSubSystem still needs its
  // matching quit.
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Mouse positions come in window units, which can differ from pixels on a high-DPI display, hence
// SDL_GetWindowSize. x and y are filled in even when the result is false (a point on the bars),
// and drags rely on that.
bool WindowBackend::ToLogical(int wx, int wy, float& x, float& y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_Rect lb = Letterbox(w, h);
  // The half aims at the pixel's centre: with lb.x = 230, lb.w = 540 and a 1080 wide screen, wx
  // 230 becomes 1.0 and wx 229 becomes -1.0, which is outside.
  x = (wx - lb.x + 0.5f) * Screen::width() / lb.w;
  y = (wy - lb.y + 0.5f) * Screen::height() / lb.h;
  return x >= 0 && y >= 0 && x < Screen::width() && y < Screen::height();
}

void WindowBackend::PollEvents() {
  SDL_Event e;
  float x = 0, y = 0;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT: dirty_ = true; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && ToLogical(e.button.x, e.button.y, x, y)) {
          pointerDown_ = true;
          Input::PointerDown(x, y);
        }
        break;
      case SDL_MOUSEMOTION:
        // A drag that began on the screen goes on over the bars, so the result is ignored and
        // Input can get coordinates outside the screen.
        if (pointerDown_) {
          ToLogical(e.motion.x, e.motion.y, x, y);
          Input::PointerMove(x, y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // Only a press that was passed on gets a release; one that began on the bars stays unseen
        // by Input.
        if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
          pointerDown_ = false;
          ToLogical(e.button.x, e.button.y, x, y);
          Input::PointerUp(x, y);
        }
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        if (ToLogical(mx, my, x, y)) Input::Wheel(x, y, e.wheel.preciseX, e.wheel.preciseY);
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::PressBack();
        break;
      default: break;
    }
  }
}

void WindowBackend::Render() {
  Renderer& r = Renderer::Instance();
  bool asked = Screen::TakeRedrawRequest();
  // Called before the test below, so a redraw request can't short-circuit it.
  bool changed = r.Prepare();
  if (changed || asked || dirty_) {
    // If painting or presenting fails, dirty_ keeps its value, so a set flag brings another try
    // next frame.
    if (r.Paint(false) && Present()) dirty_ = false;
  }
  if (!pacing_) return;
  // Keep to the runtime's frame rate without spinning.
  double step = 1.0 / std::max(1, Runtime::options().fps);
  double now = Now();
  // Starts the schedule afresh on the first frame or when over 0.25 s late. Smaller delays are
  // caught up by frames that don't sleep.
  if (nextFrameAt_ <= 0 || now - nextFrameAt_ > 0.25) nextFrameAt_ = now;
  nextFrameAt_ += step;
  if (nextFrameAt_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
}

bool WindowBackend::Present() {
  Renderer& r = Renderer::Instance();
  SDL_Surface* pic = r.surface();
  if (!pic) return false;
  // What was repainted since the last present; the texture already holds the rest.
  std::vector<PixRect> changed = r.TakeChangedRegion();
  // A new texture has no content yet, so the whole picture replaces the changed areas. If creation
  // fails, texture_ stays null and the next call comes through here again.
  if (!texture_ || texW_ != pic->w || texH_ != pic->h) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, pic->format->format, SDL_TEXTUREACCESS_STREAMING, pic->w, pic->h);
    if (!texture_) {
      Debug::LogError(std::string("cannot show the screen in the window: ") + SDL_GetError());
      return false;
    }
    texW_ = pic->w;
    texH_ = pic->h;
    changed = {{0, 0, pic->w, pic->h}};
  }
  for (const PixRect& c : changed) {
    SDL_Rect area{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    // Four bytes a pixel, with x1 and y1 exclusive: {10, 20, 30, 25} at pitch 4320 is a 20x5 area
    // starting at byte 86440.
    const auto* at = static_cast<const uint8_t*>(pic->pixels) + c.y0 * pic->pitch + c.x0 * 4;
    SDL_UpdateTexture(texture_, &area, at, pic->pitch);
  }
  // SDL doesn't keep the back buffer after a present, so bars and picture are redrawn in full even
  // for a small change.
  BlitLetterboxed(nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  ++presents_;
  return true;
}

void WindowBackend::BlitLetterboxed(int* outW, int* outH) {
  int ow = 0, oh = 0;
  // Drawing works in output pixels, unlike ToLogical's window units.
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_Rect lb = Letterbox(ow, oh);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &lb);
  if (outW) *outW = ow;
  if (outH) *outH = oh;
}

bool WindowBackend::ReadWindowPixels(RgbImage& out) {
  // Paint again so the back buffer holds the current picture, then read it before presenting.
  if (!Renderer::Instance().DrawFrame(false) || !Present()) return false;
  SDL_Surface* pic = Renderer::Instance().surface();
  if (!pic) return false;
  int ow = 0, oh = 0;
  // Present has just given the back buffer away, so the texture is drawn into it once more for
  // reading.
  BlitLetterboxed(&ow, &oh);
  out.width = ow;
  out.height = oh;
  out.rgb.assign(static_cast<size_t>(ow) * oh * 3, 0);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, out.rgb.data(), ow * 3) == 0;
  SDL_RenderPresent(renderer_);
  return ok;
}

void WindowBackend::SetWindowSize(int w, int h) {
  SDL_SetWindowSize(window_, w, h);
  // The picture itself may be unchanged, so the flag makes the next Render show it at the new
  // size.
  dirty_ = true;
}
