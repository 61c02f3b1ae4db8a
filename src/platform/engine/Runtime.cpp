// The frame loop (phases as Runtime.h numbers them), the clocks, the scheduler of routines and
// delayed calls, and the queue of work posted from other threads. Everything here runs on the main
// thread; only Runtime::Post is thread-safe.
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace routine_detail {
double GameTime() { return Time::time; }
double RealTime() { return Time::realtimeSinceStartup; }
long FrameCount() { return Time::frameCount; }
}  // namespace routine_detail

void Runtime::Init(const RuntimeOptions& options) {
  auto& st = S();
  SceneManager::UnloadAll();
  st.options = options;
  for (auto& r : st.routines)
    if (r->root) r->root.destroy();
  st.routines.clear();
  st.delayed.clear();
  st.endOfFrame.clear();
  {
    std::lock_guard<std::mutex> lock(st.postMutex);
    st.posted.clear();
  }
  st.destroyQueue.clear();
  st.componentDestroyQueue.clear();
  st.quit = false;
  st.applicationPaused = false;
  st.routineErrors = 0;
  st.updateList.clear();
  st.listVersion = 0;
  st.wallStarted = false;
  st.loadedListeners.clear();
  Time::deltaTime = 0;
  Time::unscaledDeltaTime = 0;
  Time::timeScale = 1;
  Time::time = 0;
  Time::realtimeSinceStartup = 0;
  Time::frameCount = 0;
  Random::InitState(options.seed);
}

void Runtime::Shutdown() {
  NotifyApplicationPause(true);
  SceneManager::UnloadAll();
  auto& st = S();
  for (auto& r : st.routines)
    if (r->root) r->root.destroy();
  st.routines.clear();
  st.delayed.clear();
  st.backend = std::make_unique<Backend>();
}

const RuntimeOptions& Runtime::options() { return S().options; }
void Runtime::SetBackend(std::unique_ptr<Backend> backend) {
  S().backend = backend ? std::move(backend) : std::make_unique<Backend>();
}
Backend& Runtime::backend() { return *S().backend; }
void Runtime::RequestQuit() { S().quit = true; }
bool Runtime::quitRequested() { return S().quit || S().backend->WantsQuit(); }
int Runtime::routineErrors() { return S().routineErrors; }
void Runtime::SetNeverSleep(bool) {}
void Runtime::ResyncWallClock() { S().wallStarted = false; }

void Runtime::Post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(S().postMutex);
  S().posted.push_back(std::move(fn));
}

void Runtime::AtEndOfFrame(std::function<void()> fn) { S().endOfFrame.push_back(std::move(fn)); }

static void RebuildUpdateList() {
  auto& st = S();
  if (st.listVersion == st.treeVersion) return;
  st.updateList.clear();
  std::vector<GameObject*> stack;
  for (Scene* s : {st.active.get(), st.persistent.get()})
    for (auto it = s->roots.rbegin(); it != s->roots.rend(); ++it) stack.push_back(it->get());
  // Depth first, parent before children, scene order kept.
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy() || o->destroyed()) continue;
    for (auto& c : o->components())
      if (c->enabled() && EngineAccess::InFrameWalk(c.get())) st.updateList.push_back(c.get());
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  st.listVersion = st.treeVersion;
}

void Runtime::NotifyApplicationPause(bool paused) {
  auto& st = S();
  if (st.applicationPaused == paused) return;
  st.applicationPaused = paused;
  // A copy: a callback may change the tree (its changes apply as usual, after the walk).
  std::vector<Component*> list;
  std::vector<GameObject*> stack;
  for (Scene* s : {st.active.get(), st.persistent.get()})
    for (auto it = s->roots.rbegin(); it != s->roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy() || o->destroyed()) continue;
    for (auto& c : o->components())
      if (c->enabled()) list.push_back(c.get());
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  for (Component* c : list) {
    // Disabled or destroyed by an earlier callback of this walk (destruction waits for the
    // frame's end, so the pointer is still good): skipped.
    GameObject* o = c->gameObject();
    if (!c->enabled() || !o->activeInHierarchy() || o->destroyed()) continue;
    c->OnApplicationPause(paused);
  }
}

bool Runtime::applicationPaused() { return S().applicationPaused; }

void EngineAccess::ReportRoutineError(RoutineRecord& r) {
  S().routineErrors++;
  try {
    std::rethrow_exception(r.root.promise().error);
  } catch (const std::exception& e) {
    Debug::LogError("routine " + r.name + " failed: " + e.what());
  } catch (...) {
    Debug::LogError("routine " + r.name + " failed with an unknown exception");
  }
}

static bool WaitOver(const RoutineRecord& r) {
  const WaitState& w = r.wait;
  if (w.frame >= Time::frameCount) return false;  // never in the frame the wait began
  switch (w.kind) {
    case WaitState::GameTime: return Time::time >= w.until - 1e-9;
    case WaitState::RealTime: return Time::realtimeSinceStartup >= w.until - 1e-9;
    case WaitState::Until: return !w.pred || w.pred();
    case WaitState::EndOfFrame: return false;
    case WaitState::None:
    case WaitState::NextFrame: return true;
  }
  return true;
}

static void Resume(RoutineRecord& r) {
  r.wait.kind = WaitState::None;
  r.wait.pred = nullptr;
  r.leaf.resume();
  if (r.root.done()) {
    r.finished = true;
    if (r.root.promise().error) EngineAccess::ReportRoutineError(r);
  }
}

static void CompactRoutines() {
  auto& rs = S().routines;
  for (auto& r : rs)
    if ((r->killed || r->finished) && r->root) {
      r->root.destroy();
      r->root = {};
    }
  rs.erase(std::remove_if(rs.begin(), rs.end(), [](auto& r) { return !r->root; }), rs.end());
}

void Runtime::Tick() {
  auto& st = S();
  // 1. Clocks.
  double step;
  if (st.options.headless || st.backend->IsHeadless()) {
    step = 1.0 / std::max(1, st.options.fps);
  } else {
    auto now = std::chrono::steady_clock::now();
    step = st.wallStarted ? std::chrono::duration<double>(now - st.lastWall).count() : 1.0 / std::max(1, st.options.fps);
    step = std::clamp(step, 0.0, 0.1);
    st.lastWall = now;
    st.wallStarted = true;
  }
  Time::frameCount++;
  Time::unscaledDeltaTime = static_cast<float>(step);
  Time::deltaTime = static_cast<float>(step * Time::timeScale);
  Time::time += Time::deltaTime;
  Time::realtimeSinceStartup += step;

  // 2. Input.
  st.backend->PollEvents();

  // 3. Start, then Update.
  RebuildUpdateList();
  std::vector<Component*> list = st.updateList;
  for (Component* c : list) {
    if (st.listVersion != st.treeVersion) {
      // Something was destroyed or deactivated: only call components still in the tree.
      if (c->destroyed_ || !EngineAccess::ActiveAndEnabled(c)) continue;
    }
    if (!c->started_ && c->awoken_ && EngineAccess::ActiveAndEnabled(c)) {
      c->started_ = true;
      c->Start();
    }
  }
  for (Component* c : list) {
    if (c->destroyed_ || !c->started_ || !EngineAccess::ActiveAndEnabled(c)) continue;
    c->Update();
  }
  if (st.listVersion == st.treeVersion)
    std::erase_if(st.updateList, [](Component* c) { return !EngineAccess::InFrameWalk(c); });

  // 4. Delayed calls, then routines.
  {
    std::vector<DelayedCall> due;
    for (auto& d : st.delayed)
      if (!d.cancelled && d.frame < Time::frameCount && Time::time >= d.due - 1e-9) {
        due.push_back(d);
        d.cancelled = true;
      }
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due < b.due; });
    for (auto& d : due)
      if (!d.owner->destroyed_) d.fn();
    st.delayed.erase(std::remove_if(st.delayed.begin(), st.delayed.end(), [](auto& d) { return d.cancelled; }),
                     st.delayed.end());
  }
  {
    size_t n = st.routines.size();
    for (size_t i = 0; i < n; ++i) {
      RoutineRecord& r = *st.routines[i];
      if (r.killed || r.finished) continue;
      if (r.pending) {
        if (!r.owner->gameObject() || !r.owner->gameObject()->activeInHierarchy()) continue;
        r.pending = false;
        Resume(r);
        continue;
      }
      if (WaitOver(r)) Resume(r);
    }
    CompactRoutines();
  }

  // 5. Work from other threads, background loads.
  {
    std::vector<std::function<void()>> posted;
    {
      std::lock_guard<std::mutex> lock(st.postMutex);
      posted.swap(st.posted);
    }
    for (auto& fn : posted) fn();
  }
  SceneManager::ProcessLoads(Time::realtimeSinceStartup);

  // 6. Picture, then the end of the frame.
  st.backend->Render();
  {
    std::vector<RoutineRecord*> eof;
    for (auto& r : st.routines)
      if (!r->killed && !r->finished && !r->pending && r->wait.kind == WaitState::EndOfFrame) eof.push_back(r.get());
    for (RoutineRecord* r : eof)
      if (!r->killed) Resume(*r);
    auto actions = std::move(st.endOfFrame);
    st.endOfFrame.clear();
    for (auto& a : actions) a();
    CompactRoutines();
  }

  // 7. Removals and the scene switch.
  for (size_t i = 0; i < st.componentDestroyQueue.size(); ++i) {
    Component* c = st.componentDestroyQueue[i];
    GameObject* o = c->gameObject_;
    if (c->destroyed_ || !o) continue;
    EngineAccess::CallDisable(c);
    EngineAccess::KillRoutinesOf(c);
    for (auto& d : st.delayed)
      if (d.owner == c) d.cancelled = true;
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    auto& comps = o->components_;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; }), comps.end());
    TreeChanged();
  }
  st.componentDestroyQueue.clear();
  EngineAccess::ProcessDestroyQueue();
  st.delayed.erase(std::remove_if(st.delayed.begin(), st.delayed.end(), [](auto& d) { return d.cancelled; }),
                   st.delayed.end());
  CompactRoutines();
  SceneManager::ApplyPendingSwitch();
}

void Runtime::RunFrames(long frames) {
  for (long i = 0; i < frames && !quitRequested(); ++i) Tick();
}

void Runtime::RunFor(double seconds) {
  double end = Time::realtimeSinceStartup + seconds - 1e-9;
  while (Time::realtimeSinceStartup < end && !quitRequested()) Tick();
}

bool Runtime::RunUntil(const std::function<bool()>& pred, double timeoutSeconds) {
  double end = Time::realtimeSinceStartup + timeoutSeconds;
  while (!pred()) {
    if (Time::realtimeSinceStartup >= end || quitRequested()) return pred();
    Tick();
  }
  return true;
}
