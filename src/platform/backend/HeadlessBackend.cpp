// Headless backend: no display, no input; the virtual clock drives the runtime. It paints the
// offscreen surface only on request (Screen::RequestRedraw); Screen::Capture paints on its own.
// DD_HEADLESS_PAINT=1 makes it paint every frame that looks different, as a window does, so
// benchmarks can measure memory and frame time of a whole run with rendering on.
#include <cstdlib>

#include "platform/backend/Backends.h"
#include "platform/engine/Debug.h"
#include "platform/render/Renderer.h"

namespace {
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(bool paintChanges) : paintChanges_(paintChanges) {}
  void Render() override {
    bool asked = Screen::TakeRedrawRequest();
    if (!asked && !paintChanges_) return;
    Renderer& r = Renderer::Instance();
    if (r.Prepare() || asked) r.Paint(false);
  }
  bool IsHeadless() const override { return true; }

 private:
  bool paintChanges_ = false;
};
}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
  const char* v = std::getenv("DD_HEADLESS_PAINT");
  return CreateHeadlessBackend(v && *v && *v != '0');
}

std::unique_ptr<Backend> CreateHeadlessBackend(bool paintLikeAWindow) {
  return std::make_unique<HeadlessBackend>(paintLikeAWindow);
}
