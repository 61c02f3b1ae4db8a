// Headless backend: no display, no input; the virtual clock drives the runtime. It paints the
// offscreen surface only on request (Screen::RequestRedraw); Screen::Capture paints on its own.
#include "platform/engine/Debug.h"
#include "platform/render/Backends.h"
#include "platform/render/Renderer.h"

namespace {
class HeadlessBackend : public Backend {
 public:
  void Render() override {
    if (Screen::TakeRedrawRequest()) Renderer::Instance().DrawFrame(false);
  }
  bool IsHeadless() const override { return true; }
};
}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }
