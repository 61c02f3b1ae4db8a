// Frame pacing on the steady clock, and the interrupt flag that turns a signal into a quit.
#include "app/FramePacer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Screen.h"
#include "platform/web/Web.h"

namespace {
bool g_paced = false;
std::chrono::steady_clock::duration g_step{};
std::chrono::steady_clock::time_point g_next{};
volatile std::sig_atomic_t g_interrupted = 0;

// Downloads held until the first frame: held, then the frame made, then let go.
enum class Hold { None, Held, FrameMade };
Hold g_downloadsHeld = Hold::None;

void LetDownloadsGo() {
  g_downloadsHeld = Hold::None;
  Web::HoldLibrary(false);
}

void OnSignal(int) { g_interrupted = 1; }
}  // namespace

void HoldDownloadsUntilFirstFrame() {
  g_downloadsHeld = Hold::Held;
  Web::HoldLibrary(true);
}

void FramePacer::Configure(bool paced, int fps) {
  g_paced = paced;
  g_step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
  g_next = std::chrono::steady_clock::now();
}

void FramePacer::InstallInterruptHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

void AppTick() {
  if (g_interrupted) Runtime::RequestQuit();
  // Once the first frame is made (or, headless, was not asked for), the network library loads:
  // in a window in the wait after that frame, headless before the next one.
  if (g_downloadsHeld == Hold::FrameMade) LetDownloadsGo();
  Runtime::Tick();
  if (g_downloadsHeld == Hold::Held) g_downloadsHeld = Hold::FrameMade;
#ifndef __EMSCRIPTEN__
  // Sounds not played yet are made once the first frame is on screen, never before it (the
  // page makes them after the player's first touch: see PageMain.cpp).
  if (RenderStats::paints() > 0) Audio::PrepareClips();
#endif
  if (!g_paced) return;
  g_next += g_step;
  auto now = std::chrono::steady_clock::now();
  if (g_next < now - g_step * 4) g_next = now;  // after a long frame, do not rush to catch up
  if (g_downloadsHeld == Hold::FrameMade) {
    LetDownloadsGo();
    now = std::chrono::steady_clock::now();
  }
  // The wait for the next frame makes pictures that hidden strips will show, with a margin.
  if (g_next - now > g_step / 4) Screen::UseIdleTime(g_next - g_step / 8);
  std::this_thread::sleep_until(g_next);
}
