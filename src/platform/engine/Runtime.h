// The frame loop. One Tick is one frame:
//   1 clocks advance (fixed step headless, wall clock in a window)
//   2 the backend delivers input (button clicks run their listeners here)
//   3 Start for components not yet started, then Update for all
//   4 delayed calls that are due, then routines whose waits ended
//   5 main-thread queue (work posted from other threads), background scene loads
//   6 render (when the backend wants a picture), then end-of-frame routines and actions
//   7 destroyed objects are removed; a pending scene switch happens
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct RuntimeOptions {
  bool headless = true;
  int fps = 60;
  uint64_t seed = 0;
};

// What a window or an offscreen surface provides. The default does nothing (pure logic runs).
class Backend {
 public:
  virtual ~Backend() = default;
  virtual void PollEvents() {}
  // Phase 6: paints the frame if this backend wants a picture now (a window whose picture
  // changed, a redraw asked for with Screen::RequestRedraw); captures paint on their own.
  virtual void Render() {}
  virtual bool WantsQuit() { return false; }
  virtual bool IsHeadless() const { return true; }
};

class Runtime {
 public:
  // Resets clocks, scenes, routines and queues, and seeds the shared random generator.
  static void Init(const RuntimeOptions& options);
  static void Shutdown();
  static const RuntimeOptions& options();

  static void Tick();
  static void RunFrames(long frames);
  // Runs frames until `seconds` of real time have passed on the runtime's clock.
  static void RunFor(double seconds);
  // Runs frames until pred() holds or `timeoutSeconds` of real time passed; returns pred().
  static bool RunUntil(const std::function<bool()>& pred, double timeoutSeconds);

  // Thread-safe: fn runs on the main thread during the next frame.
  static void Post(std::function<void()> fn);
  // Runs fn once at the end of the current frame, after rendering (captures use this).
  static void AtEndOfFrame(std::function<void()> fn);

  static void SetBackend(std::unique_ptr<Backend> backend);
  static Backend& backend();

  // Calls OnApplicationPause(paused) on every enabled component of an active object, in the
  // frame walk's order; a repeated call with the same value does nothing. Quitting pauses too.
  static void NotifyApplicationPause(bool paused);
  static bool applicationPaused();
  // Quitting from game code (`Application.Quit`).
  static void RequestQuit();
  static bool quitRequested();
  // Number of routines that ended with an exception (each was logged with its name).
  static int routineErrors();
  // Keeps the display awake (no-op headless; a window disables its screensaver).
  static void SetNeverSleep(bool on);
  // The next frame's real-time step is one nominal frame, not the wall time since the last
  // frame: time while the page was hidden does not count.
  static void ResyncWallClock();
};
