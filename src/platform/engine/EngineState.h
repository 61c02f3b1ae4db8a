// The engine's shared state and its private walks of the object tree: one instance, reached by
// S(), shared by the engine's own files (GameObject, Component, DeferredAwake, SceneManager,
// Runtime). Internal to platform/engine: nothing outside those files includes it. Everything
// here runs on the main thread; only the posted-work queue is guarded by its mutex.
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

struct RoutineRecord {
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

struct EngineState {
  RuntimeOptions options;
  std::unique_ptr<Backend> backend = std::make_unique<Backend>();
  std::vector<std::unique_ptr<RoutineRecord>> routines;
  long nextRoutineId = 1;
  std::vector<DelayedCall> delayed;
  long nextDelayedSeq = 0;
  std::vector<std::function<void()>> endOfFrame;
  std::mutex postMutex;
  std::vector<std::function<void()>> posted;
  std::vector<GameObject*> destroyQueue;
  std::vector<Component*> componentDestroyQueue;
  int deferAwake = 0;
  bool quit = false;
  bool applicationPaused = false;  // OnApplicationPause(true) was the last call
  int routineErrors = 0;
  // Flat list of components for the start and update phases, rebuilt when the tree changes.
  std::vector<Component*> updateList;
  long treeVersion = 1;
  long listVersion = 0;
  std::chrono::steady_clock::time_point lastWall = std::chrono::steady_clock::now();
  bool wallStarted = false;

  std::map<std::string, SceneManager::Builder> builders;
  std::unique_ptr<Scene> active = std::make_unique<Scene>();
  std::unique_ptr<Scene> persistent = std::make_unique<Scene>();
  Scene* building = nullptr;
  std::vector<std::shared_ptr<AsyncOperation>> loads;
  std::string pendingSwitch;
  bool hasPendingSwitch = false;
  std::vector<std::function<void(const std::string&)>> loadedListeners;
  std::function<bool(const std::string&)> switchGate;
};

inline EngineState& S() {
  static EngineState s;
  return s;
}

// Access to the private parts of objects and components for the engine's own walks.
struct EngineAccess {
  static void Activate(GameObject* o);
  static void Deactivate(GameObject* o);
  static void KillRoutinesOf(Component* c);
  static void DestroyNow(GameObject* o);
  static void ComputeActive(GameObject* o, bool parentActive);
  static void CallEnable(Component* c);
  static void CallDisable(Component* c);
  static void ProcessDestroyQueue();
  // Counts and logs a routine that ended with an exception, with the routine's name.
  static void ReportRoutineError(RoutineRecord& r);
  // Component::isActiveAndEnabled, inline here for the frame loop, which asks it of every
  // component in every frame.
  static bool ActiveAndEnabled(const Component* c) {
    return c->enabled_ && !c->destroyed_ && c->gameObject_ && c->gameObject_->activeInHierarchy();
  }
  // Whether the frame's walk still has something to call: Start, or an Update of its own. Most
  // components (pictures, labels, buttons) have neither once started.
  static bool InFrameWalk(const Component* c) { return !c->started_ || !c->updateless_; }
};

// Any change of the tree or of a component's enabled state: the update list is rebuilt before
// the next walk.
inline void TreeChanged() { S().treeVersion++; }
