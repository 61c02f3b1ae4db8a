// The DD_FIRST_FRAME_EXIT start-up probe (see FirstFrameProbe.h). The time it prints runs from
// this file's static initialisation, so the dynamic loader's share is left to the caller's clock.
#include "app/FirstFrameProbe.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/FramePacer.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Screen.h"

namespace {
const auto g_staticSetUp = std::chrono::steady_clock::now();
}  // namespace

bool FirstFrameProbeRequested() {
  const char* v = std::getenv("DD_FIRST_FRAME_EXIT");
  return v && *v;
}

void RunFirstFrameProbe() {
  const long before = RenderStats::paints();
  std::string scene;  // a frame paints before its scene switch, so the picture is of this one
  for (int frame = 0; frame < 600 && RenderStats::paints() == before; ++frame) {
    scene = SceneManager::ActiveSceneName();
    Screen::RequestRedraw();  // headless paints only when asked; a window paints its first frame anyway
    AppTick();
  }
  const bool painted = RenderStats::paints() != before;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_staticSetUp).count();
  if (painted)
    std::printf("first frame painted: %s, %.2f ms after static set-up\n", scene.c_str(), ms);
  else
    std::printf("no frame painted in 600 frames\n");
  std::fflush(stdout);
  std::_Exit(painted ? 0 : 1);
}
