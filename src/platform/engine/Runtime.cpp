// The frame loop (phases as Runtime.h numbers them), the clocks, the scheduler of routines and
// delayed calls, and the queue of work posted from other threads. Everything here runs on the main
// thread; only Runtime::Post is thread-safe.
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <unordered_set>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace routine_detail {
double GameTime() { return Time::time; }
double RealTime() { return Time::realtimeSinceStartup; }
long FrameCount() { return Time::frameCount; }
}  // namespace routine_detail

void Runtime::Init(const RuntimeOptions& options) {
  Runtime& self = Self();
  SceneManager::UnloadAll();
  self.options_ = options;
  // A coroutine handle does not free its frame when it goes away, so each frame is destroyed by
  // hand before the list is cleared.
  for (auto& r : self.routines_)
    if (r->root) r->root.destroy();
  self.routines_.clear();
  self.delayed_.clear();
  self.endOfFrame_.clear();
  {
    std::lock_guard<std::mutex> lock(self.postMutex_);
    self.posted_.clear();
  }
  self.destroyQueue_.clear();
  self.componentDestroyQueue_.clear();
  self.quit_ = false;
  self.applicationPaused_ = false;
  self.routineErrors_ = 0;
  self.updateList_.clear();
  self.listVersion_ = 0;
  // Makes the first wall-clock Tick use the nominal step instead of measuring from a stale
  // `lastWall_`.
  self.wallStarted_ = false;
  SceneManager::Self().loadedListeners_.clear();
  Time::deltaTime = 0;
  Time::unscaledDeltaTime = 0;
  Time::timeScale = 1;
  Time::time = 0;
  Time::realtimeSinceStartup = 0;
  Time::frameCount = 0;
  Input::Forget();
  Random::InitState(options.seed);
}

void Runtime::Shutdown() {
  Runtime& self = Self();
  // Comes before the unload, while the components still exist to hear it. If the application is
  // already paused, nobody is told twice.
  NotifyApplicationPause(true);
  SceneManager::UnloadAll();
  for (auto& r : self.routines_)
    if (r->root) r->root.destroy();
  self.routines_.clear();
  self.delayed_.clear();
  self.backend_.reset();
}

const RuntimeOptions& Runtime::options() { return Self().options_; }
void Runtime::SetBackend(std::unique_ptr<Backend> backend) { Self().backend_ = std::move(backend); }
Backend& Runtime::backend() { return CurrentBackend(); }
// Creates a plain Backend on first need, so callers always get a usable reference. SetBackend
// frees the previous backend, so don't keep the reference across it.
Backend& Runtime::CurrentBackend() {
  Runtime& self = Self();
  if (!self.backend_) self.backend_ = std::make_unique<Backend>();
  return *self.backend_;
}
void Runtime::RequestQuit() { Self().quit_ = true; }
bool Runtime::quitRequested() { return Self().quit_ || CurrentBackend().WantsQuit(); }
int Runtime::routineErrors() { return Self().routineErrors_; }
void Runtime::SetNeverSleep(bool) {}
void Runtime::ResyncWallClock() { Self().wallStarted_ = false; }

// The lock covers only the append; the function itself runs later on the main thread, in phase 5
// of a Tick.
void Runtime::Post(std::function<void()> fn) {
  Runtime& self = Self();
  std::lock_guard<std::mutex> lock(self.postMutex_);
  self.posted_.push_back(std::move(fn));
}

void Runtime::AtEndOfFrame(std::function<void()> fn) { Self().endOfFrame_.push_back(std::move(fn)); }

// The enabled components of active objects that `keep` accepts, depth first, parent before
// children, scene order kept (the objects that survive scene loads first).
static std::vector<Component*> ActiveComponents(bool (*keep)(const Component&)) {
  std::vector<Component*> list;
  std::vector<GameObject*> stack;
  // The stack pops in reverse, so everything is pushed back to front. With active roots A, B and
  // persistent root P, the pushes are B, A, P and the visits P, A, B.
  for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
    for (auto it = s->roots.rbegin(); it != s->roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Children are pushed only after this test, so an inactive or destroyed object hides its whole
    // subtree.
    if (!o->activeInHierarchy() || o->destroyed()) continue;
    for (auto& c : o->components())
      if (c->enabled() && keep(*c)) list.push_back(c.get());
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  return list;
}

// The walk over both scenes is repeated only when `treeVersion_` has moved since the last build;
// otherwise the cached list serves again.
void Runtime::RebuildUpdateList() {
  Runtime& self = Self();
  if (self.listVersion_ == self.treeVersion_) return;
  self.updateList_ = ActiveComponents([](const Component& c) { return c.InFrameWalk(); });
  self.listVersion_ = self.treeVersion_;
}

void Runtime::NotifyApplicationPause(bool paused) {
  Runtime& self = Self();
  if (self.applicationPaused_ == paused) return;
  // Set before the callbacks, so a callback that reports the same state again returns at once
  // instead of starting a second walk.
  self.applicationPaused_ = paused;
  // A copy: a callback may change the tree (its changes apply as usual, after the walk).
  for (Component* c : ActiveComponents([](const Component&) { return true; })) {
    // Disabled or destroyed by an earlier callback of this walk (destruction waits for the
    // frame's end, so the pointer is still good): skipped.
    GameObject* o = c->gameObject();
    if (!c->enabled() || !o->activeInHierarchy() || o->destroyed()) continue;
    c->OnApplicationPause(paused);
  }
}

bool Runtime::applicationPaused() { return Self().applicationPaused_; }

// Needs a stored error, which both callers test for, since rethrowing a null exception_ptr is
// undefined. The failure is counted and logged, and the frame goes on.
void Runtime::ReportRoutineError(Routine& r) {
  Self().routineErrors_++;
  try {
    std::rethrow_exception(r.root.promise().error);
  } catch (const std::exception& e) {
    Debug::LogError("routine " + r.name + " failed: " + e.what());
  } catch (...) {
    Debug::LogError("routine " + r.name + " failed with an unknown exception");
  }
}

static bool WaitOver(const WaitState& w) {
  if (w.frame >= Time::frameCount) return false;  // never in the frame the wait began
  switch (w.kind) {
    // The tolerance keeps a rounding error in the summed clock from costing an extra frame.
    case WaitState::GameTime: return Time::time >= w.until - 1e-9;
    case WaitState::RealTime: return Time::realtimeSinceStartup >= w.until - 1e-9;
    case WaitState::Until: return !w.pred || w.pred();
    // Phase 6 of Tick resumes these itself, after the picture, so the phase 4 pass must leave them
    // alone.
    case WaitState::EndOfFrame: return false;
    case WaitState::None:
    case WaitState::NextFrame: return true;
  }
  return true;
}

void Runtime::Resume(Routine& r) {
  // The old wait is cleared before resuming, because the routine records its next wait in this
  // same record while it runs; clearing afterwards would wipe that out.
  r.wait.kind = WaitState::None;
  r.wait.pred = nullptr;
  r.leaf.resume();
  if (r.root.done()) {
    r.finished = true;
    if (r.root.promise().error) ReportRoutineError(r);
  }
}

// Killing only sets a flag, and frames are freed here, outside the passes over the list. A routine
// may be stopped while it is running, and destroying a coroutine that is not suspended is
// undefined.
void Runtime::CompactRoutines() {
  auto& rs = Self().routines_;
  for (auto& r : rs)
    if ((r->killed || r->finished) && r->root) {
      r->root.destroy();
      r->root = {};
    }
  rs.erase(std::remove_if(rs.begin(), rs.end(), [](auto& r) { return !r->root; }), rs.end());
}

// Runs the routine at once up to its first wait if the owner is active in the hierarchy. Otherwise
// the routine stays pending, and phase 4 starts it in the first frame that finds the owner active.
long Runtime::StartRoutine(Component* owner, Coroutine routine, std::string name) {
  auto rec = std::make_unique<Routine>();
  rec->id = Self().nextRoutineId_++;
  rec->owner = owner;
  rec->root = routine.Release();
  rec->leaf = rec->root;
  rec->name = std::move(name);
  // The promise keeps pointers into the record. They stay good when `routines_` grows, because the
  // records are allocated one by one and only their unique_ptrs move.
  rec->root.promise().wait = &rec->wait;
  rec->root.promise().leaf = &rec->leaf;
  Routine* raw = rec.get();
  long id = raw->id;
  Self().routines_.push_back(std::move(rec));
  raw->wait.frame = Time::frameCount;
  GameObject* o = owner->gameObject();
  if (!o || !o->activeInHierarchy()) {
    raw->pending = true;
    return id;
  }
  raw->leaf.resume();
  if (raw->root.done()) {
    raw->finished = true;
    if (raw->root.promise().error) ReportRoutineError(*raw);
  }
  return id;
}

// Both id and owner must match, so a component cannot stop another's routine. An unknown id does
// nothing.
void Runtime::StopRoutine(const Component* owner, long id) {
  for (auto& r : Self().routines_)
    if (r->id == id && r->owner == owner) r->killed = true;
}

void Runtime::KillRoutinesOf(const Component* owner) {
  for (auto& r : Self().routines_)
    if (r->owner == owner) r->killed = true;
}

// Due in game time, so a time scale of 0 holds the call back. The frame stamp keeps it out of the
// current frame: with a delay of 0, a call added in frame 10 runs in frame 11 at the earliest.
void Runtime::AddDelayedCall(Component* owner, std::function<void()> fn, float seconds) {
  Self().delayed_.push_back({owner, Time::time + seconds, Time::frameCount, Self().nextDelayedSeq_++, std::move(fn)});
}

void Runtime::CancelDelayedCallsOf(const Component* owner) {
  for (auto& d : Self().delayed_)
    if (d.owner == owner) d.cancelled = true;
}

void Runtime::ProcessDestroyQueue() {
  // Repeats because callbacks run by DestroyNow may queue further objects; the swap lets them fill
  // a fresh queue while this batch is handled.
  while (!Self().destroyQueue_.empty()) {
    std::vector<GameObject*> queue;
    queue.swap(Self().destroyQueue_);
    // Free only the top-most queued objects; their queued descendants go with them.
    std::unordered_set<GameObject*> queued(queue.begin(), queue.end());
    std::vector<GameObject*> tops;
    // With P, its child C and P again in the queue, C is covered by P and the second P is already
    // in `tops`, so DestroyNow runs once. Freeing C separately after P would use a dangling
    // pointer.
    for (GameObject* o : queue) {
      bool covered = false;
      for (GameObject* p = o->parent_; p; p = p->parent_)
        if (queued.count(p)) {
          covered = true;
          break;
        }
      if (!covered && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
    }
    for (GameObject* o : tops) GameObject::DestroyNow(o);
  }
}

void Runtime::Tick() {
  Runtime& self = Self();
  // 1. Clocks.
  double step;
  if (self.options_.headless || CurrentBackend().IsHeadless()) {
    // Headless frames have a fixed length whatever the machine's speed: 50 fps gives 0.02 s. An
    // fps below 1 counts as 1, which avoids dividing by zero.
    step = 1.0 / std::max(1, self.options_.fps);
  } else {
    auto now = std::chrono::steady_clock::now();
    step = self.wallStarted_ ? std::chrono::duration<double>(now - self.lastWall_).count() : 1.0 / std::max(1, self.options_.fps);
    // A stall of 3 s advances the clocks by only 0.1 s, so the game slows down rather than jumps.
    step = std::clamp(step, 0.0, 0.1);
    self.lastWall_ = now;
    self.wallStarted_ = true;
  }
  Time::frameCount++;
  Time::unscaledDeltaTime = static_cast<float>(step);
  // Only game time is scaled: a step of 0.02 at scale 0.5 adds 0.01 to `time` but 0.02 to
  // `realtimeSinceStartup`.
  Time::deltaTime = static_cast<float>(step * Time::timeScale);
  Time::time += Time::deltaTime;
  Time::realtimeSinceStartup += step;

  // 2. Input.
  CurrentBackend().PollEvents();

  // 3. Start, then Update.
  RebuildUpdateList();
  // A component created by a Start or Update below is not in this copy, so its own turn comes in a
  // later frame.
  std::vector<Component*> list = self.updateList_;
  for (Component* c : list) {
    if (self.listVersion_ != self.treeVersion_) {
      // Something was destroyed or deactivated: only call components still in the tree.
      if (c->destroyed_ || !c->ActiveAndEnabledNow()) continue;
    }
    if (!c->started_ && c->awoken_ && c->ActiveAndEnabledNow()) {
      c->started_ = true;
      c->Start();
    }
  }
  // A second loop, so that the Starts of this frame are all done before the first Update. A
  // component that missed its Start is skipped.
  for (Component* c : list) {
    if (c->destroyed_ || !c->started_ || !c->ActiveAndEnabledNow()) continue;
    c->Update();
  }
  // Drops components whose InFrameWalk answer has changed since the build. If the tree changed,
  // the next rebuild filters them anyway.
  if (self.listVersion_ == self.treeVersion_)
    std::erase_if(self.updateList_, [](Component* c) { return !c->InFrameWalk(); });

  // 4. Delayed calls, then routines.
  {
    std::vector<DelayedCall> due;
    for (auto& d : self.delayed_)
      if (!d.cancelled && d.frame < Time::frameCount && Time::time >= d.due - 1e-9) {
        // The calls run from copies because they may add delayed calls, which can reallocate
        // `delayed_`. The mark on the original lets the erase below remove it.
        due.push_back(d);
        d.cancelled = true;
      }
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due < b.due; });
    for (auto& d : due)
      if (!d.owner->destroyed_) d.fn();
    self.delayed_.erase(std::remove_if(self.delayed_.begin(), self.delayed_.end(), [](auto& d) { return d.cancelled; }),
                     self.delayed_.end());
  }
  {
    // The count is fixed first, so routines started during this pass wait for the next one.
    // Indexing stays valid when the vector grows.
    size_t n = self.routines_.size();
    for (size_t i = 0; i < n; ++i) {
      Routine& r = *self.routines_[i];
      if (r.killed || r.finished) continue;
      if (r.pending) {
        if (!r.owner->gameObject() || !r.owner->gameObject()->activeInHierarchy()) continue;
        r.pending = false;
        Resume(r);
        continue;
      }
      if (WaitOver(r.wait)) Resume(r);
    }
    CompactRoutines();
  }

  // 5. Work from other threads, background loads.
  {
    std::vector<std::function<void()>> posted;
    {
      std::lock_guard<std::mutex> lock(self.postMutex_);
      // Taken out under the lock but run without it, since a function that calls Post would
      // otherwise lock the same mutex twice. What it posts runs next frame.
      posted.swap(self.posted_);
    }
    for (auto& fn : posted) fn();
  }
  SceneManager::ProcessLoads(Time::realtimeSinceStartup);

  // 6. Picture, then the end of the frame.
  CurrentBackend().Render();
  {
    // Collected before any is resumed, so a routine that waits for the end of the frame again is
    // not resumed twice in one frame.
    std::vector<Routine*> eof;
    for (auto& r : self.routines_)
      if (!r->killed && !r->finished && !r->pending && r->wait.kind == WaitState::EndOfFrame) eof.push_back(r.get());
    for (Routine* r : eof)
      if (!r->killed) Resume(*r);
    // Moved out first, so an action that calls AtEndOfFrame adds to the emptied list and runs at
    // the end of the next frame.
    auto actions = std::move(self.endOfFrame_);
    self.endOfFrame_.clear();
    for (auto& a : actions) a();
    CompactRoutines();
  }

  // 7. Removals and the scene switch.
  for (size_t i = 0; i < self.componentDestroyQueue_.size(); ++i) {
    // Read by index on each round, as the callbacks below may append to the queue; such additions
    // are handled in this same loop.
    Component* c = self.componentDestroyQueue_[i];
    GameObject* o = c->gameObject_;
    if (c->destroyed_ || !o) continue;
    c->RunDisable();
    // Routines and delayed calls hold the owner as a raw pointer, so they are marked dead before
    // the erase below frees it.
    KillRoutinesOf(c);
    CancelDelayedCallsOf(c);
    // Set before OnDestroy, so component searches made from that callback no longer return this
    // component.
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    auto& comps = o->components_;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; }), comps.end());
    TreeChanged();
  }
  self.componentDestroyQueue_.clear();
  // Objects go after single components: freeing an object frees its components too, which would
  // leave pointers in the component queue dangling.
  ProcessDestroyQueue();
  self.delayed_.erase(std::remove_if(self.delayed_.begin(), self.delayed_.end(), [](auto& d) { return d.cancelled; }),
                   self.delayed_.end());
  CompactRoutines();
  SceneManager::ApplyPendingSwitch();
}

void Runtime::RunFrames(long frames) {
  for (long i = 0; i < frames && !quitRequested(); ++i) Tick();
}

void Runtime::RunFor(double seconds) {
  // The margin absorbs rounding in the summed clock, so 1 s at a fixed 50 fps takes 50 frames and
  // not 51.
  double end = Time::realtimeSinceStartup + seconds - 1e-9;
  while (Time::realtimeSinceStartup < end && !quitRequested()) Tick();
}

bool Runtime::RunUntil(const std::function<bool()>& pred, double timeoutSeconds) {
  double end = Time::realtimeSinceStartup + timeoutSeconds;
  // Tested before the first Tick, so a condition that already holds runs no frame. On timeout or
  // quit it is asked once more, and that answer is returned.
  while (!pred()) {
    if (Time::realtimeSinceStartup >= end || quitRequested()) return pred();
    Tick();
  }
  return true;
}
