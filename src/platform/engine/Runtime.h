// The frame loop. One Tick is one frame:
//   1 clocks advance (fixed step headless, wall clock in a window)
//   2 the backend delivers input (button clicks run their listeners here)
//   3 Start for components not yet started, then Update for all
//   4 delayed calls that are due, then routines whose waits ended
//   5 main-thread queue (work posted from other threads), background scene loads
//   6 render (when the backend wants a picture), then end-of-frame routines and actions
//   7 destroyed objects are removed; a pending scene switch happens
// Runtime owns the frame's state: routines, delayed calls, queues, the list the frame walks and
// the clocks' bookkeeping; the scenes are SceneManager's. The engine's own classes (objects,
// components, scene loading, held-back callbacks) reach the private part, game code never does.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"

class Component;
class GameObject;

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

 private:
  friend class Component;
  friend class GameObject;
  friend class SceneManager;
  friend class DeferredAwake;

  struct Routine {
    long id = 0;
    Component* owner = nullptr;
    Coroutine::Handle root;
    std::coroutine_handle<> leaf;
    WaitState wait;
    std::string name;
    bool pending = false;  // started on an inactive object; first resume waits for activation
    bool killed = false;
    bool finished = false;
  };
  struct DelayedCall {
    Component* owner;
    double due;
    long frame;
    long seq;
    std::function<void()> fn;
    bool cancelled = false;
  };

  // Any change of the tree or of a component's enabled state: the update list is rebuilt
  // before the next walk.
  static void TreeChanged() { Self().treeVersion_++; }
  // While a scene layout or a DeferredAwake builds, Awake/OnEnable wait for the build's end.
  static bool CallbacksHeld() { return Self().holdCallbacks_ > 0; }
  static long StartRoutine(Component* owner, Coroutine routine, std::string name);
  static void StopRoutine(const Component* owner, long id);
  static void KillRoutinesOf(const Component* owner);
  static void AddDelayedCall(Component* owner, std::function<void()> fn, float seconds);
  static void CancelDelayedCallsOf(const Component* owner);
  static void QueueDestroy(GameObject* obj) { Self().destroyQueue_.push_back(obj); }
  static void QueueDestroy(Component* c) { Self().componentDestroyQueue_.push_back(c); }
  // Frees the objects queued for destruction (top-most first; their queued descendants go with them).
  static void ProcessDestroyQueue();
  static void RebuildUpdateList();
  static void Resume(Routine& r);
  static void CompactRoutines();
  // Counts and logs a routine that ended with an exception, with the routine's name.
  static void ReportRoutineError(Routine& r);
  static Backend& CurrentBackend();

  // The one runtime; its fields are its own members, made on first use (also before main).
  static Runtime& Self() {
    static Runtime runtime;
    return runtime;
  }
  Runtime() = default;

  RuntimeOptions options_;
  std::unique_ptr<Backend> backend_;  // null: the default one, made when first asked for
  std::vector<std::unique_ptr<Routine>> routines_;
  long nextRoutineId_ = 1;
  std::vector<DelayedCall> delayed_;
  long nextDelayedSeq_ = 0;
  std::vector<std::function<void()>> endOfFrame_;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;  // guarded by postMutex_
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  int holdCallbacks_ = 0;
  bool quit_ = false;
  bool applicationPaused_ = false;  // OnApplicationPause(true) was the last call
  int routineErrors_ = 0;
  // Flat list of components for the start and update phases, rebuilt when the tree changes.
  std::vector<Component*> updateList_;
  long treeVersion_ = 1;
  long listVersion_ = 0;
  std::chrono::steady_clock::time_point lastWall_;
  bool wallStarted_ = false;
};
