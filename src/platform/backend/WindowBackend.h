// Window backend: an SDL2 window showing the renderer's logical screen scaled to fit, with
// letterboxing; mouse, touch, wheel and Escape go to Input. A frame that looks like the last
// one is not painted again. The app paces frames; SetPacing(true) lets the backend do it.
// Leans on SDL2 video; the picture itself comes from Renderer, the same as headless.
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Runtime.h"
#include "platform/render/Screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class WindowBackend : public Backend {
 public:
  // Opens the window, or returns null when there is no display.
  static std::unique_ptr<WindowBackend> Open(const std::string& title);
  ~WindowBackend() override;

  void PollEvents() override;
  void Render() override;
  bool WantsQuit() override { return quit_; }
  bool IsHeadless() const override { return false; }

  // What the window shows right now, at the window's own pixel size (tests compare it).
  bool ReadWindowPixels(RgbImage& out);
  void SetWindowSize(int w, int h);
  // Sleep between frames to keep the runtime's fps (off by default: the app's loop paces).
  void SetPacing(bool on) { pacing_ = on; }
  // Frames actually painted and presented.
  long presents() const { return presents_; }

 private:
  WindowBackend() = default;
  bool Present();
  // Clears the window's back buffer and copies the screen's texture into its letterboxed place,
  // black around it; the output's size in pixels goes to *outW and *outH when given.
  void BlitLetterboxed(int* outW, int* outH);
  bool ToLogical(int wx, int wy, float& x, float& y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
  bool quit_ = false;
  bool dirty_ = true;
  bool pacing_ = false;
  bool pointerDown_ = false;
  long presents_ = 0;
  double nextFrameAt_ = 0;
};
