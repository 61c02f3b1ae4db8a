// Frame pacing on the steady clock, and the interrupt flag that turns a signal into a quit.
#include "app/FramePacer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RenderStats.h"

namespace {
bool g_paced = false;
std::chrono::steady_clock::duration g_step{};
std::chrono::steady_clock::time_point g_next{};
volatile std::sig_atomic_t g_interrupted = 0;

void OnSignal(int) { g_interrupted = 1; }
}  // namespace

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
  Runtime::Tick();
#ifndef __EMSCRIPTEN__
  // Sounds not played yet are made once the first frame is on screen, never before it (the
  // page makes them after the player's first touch: see PageMain.cpp).
  if (RenderStats::paints() > 0) Audio::PrepareClips();
#endif
  if (!g_paced) return;
  g_next += g_step;
  auto now = std::chrono::steady_clock::now();
  if (g_next < now - g_step * 4) g_next = now;  // after a long frame, do not rush to catch up
  std::this_thread::sleep_until(g_next);
}
