// The object tree, component callbacks, the scheduler of routines and delayed calls, scenes and
// the frame loop. Everything here runs on the main thread; only Runtime::Post is thread-safe.
#include <algorithm>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <unordered_set>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

// ---------------------------------------------------------------------------------------------
// Engine state
// ---------------------------------------------------------------------------------------------

struct RoutineRecord {
  long id = 0;
  Component* owner = nullptr;
  // A bare handle that frees nothing by itself: whoever drops the record must destroy this frame
  // first, as CompactRoutines, Init and Shutdown do.
  Coroutine::Handle root;
  // The innermost routine now suspended. Awaiting a sub-routine moves it down to the child, and
  // the child's end moves it back to the parent.
  std::coroutine_handle<> leaf;
  WaitState wait;
  std::string name;
  bool pending = false;  // started on an inactive object; first resume waits for activation
  // A mark for the scheduler; the frame itself is destroyed in CompactRoutines, not at the moment
  // of the kill.
  bool killed = false;
  bool finished = false;
};

struct DelayedCall {
  Component* owner;
  // Measured on Time::time, so the delay stretches and shrinks with timeScale.
  double due;
  long frame;
  long seq;
  std::function<void()> fn;
  // Also set when Tick takes the call to run it, so that one erase pass drops both kinds.
  bool cancelled = false;
};

struct EngineState {
  RuntimeOptions options;
  std::unique_ptr<Backend> backend = std::make_unique<Backend>();
  // Held by pointer because promises keep addresses inside the records and Tick keeps references
  // across resumes that may grow this vector.
  std::vector<std::unique_ptr<RoutineRecord>> routines;
  long nextRoutineId = 1;
  std::vector<DelayedCall> delayed;
  long nextDelayedSeq = 0;
  std::vector<std::function<void()>> endOfFrame;
  // Guards `posted` alone; the other fields are for the main thread.
  std::mutex postMutex;
  std::vector<std::function<void()>> posted;
  std::vector<GameObject*> destroyQueue;
  std::vector<Component*> componentDestroyQueue;
  // A count and not a flag, because holds nest: a DeferredAwake may live inside a scene build.
  int deferAwake = 0;
  bool quit = false;
  int routineErrors = 0;
  // Flat list of components for the start and update phases, rebuilt when the tree changes.
  std::vector<Component*> updateList;
  // Starts different from listVersion, so the first Tick builds the list.
  long treeVersion = 1;
  long listVersion = 0;
  std::chrono::steady_clock::time_point lastWall = std::chrono::steady_clock::now();
  bool wallStarted = false;

  std::map<std::string, SceneManager::Builder> builders;
  std::unique_ptr<Scene> active = std::make_unique<Scene>();
  std::unique_ptr<Scene> persistent = std::make_unique<Scene>();
  Scene* building = nullptr;
  std::vector<std::shared_ptr<AsyncOperation>> loads;
  // One slot for the next switch: a later LoadScene before the end of the frame replaces the
  // earlier name.
  std::string pendingSwitch;
  bool hasPendingSwitch = false;
  std::vector<std::function<void(const std::string&)>> loadedListeners;
  std::function<bool(const std::string&)> switchGate;
};

static EngineState& S() {
  static EngineState s;
  return s;
}

namespace routine_detail {
double GameTime() { return Time::time; }
double RealTime() { return Time::realtimeSinceStartup; }
long FrameCount() { return Time::frameCount; }
}  // namespace routine_detail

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
};
static void CallEnable(Component* c) { EngineAccess::CallEnable(c); }
static void CallDisable(Component* c) { EngineAccess::CallDisable(c); }
static void ProcessDestroyQueue() { EngineAccess::ProcessDestroyQueue(); }

// Must follow a change to anything RebuildUpdateList reads: the tree, active flags or enabled
// flags. Without it the next frame would walk a stale list.
static void TreeChanged() { S().treeVersion++; }

// ---------------------------------------------------------------------------------------------
// Callbacks
// ---------------------------------------------------------------------------------------------

void EngineAccess::KillRoutinesOf(Component* c) {
  for (auto& r : S().routines)
    if (r->owner == c) r->killed = true;
}

void EngineAccess::CallEnable(Component* c) {
  GameObject* o = c->gameObject_;
  if (c->destroyed_ || !o->activeInHierarchy_) return;
  // Awake does not depend on enabled_, so a disabled component on an active object still awakes;
  // its OnEnable waits for SetEnabled.
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && o->activeInHierarchy_) {
    // Set before the callback, so that an OnEnable which toggles state and comes back here does
    // not run a second time.
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void EngineAccess::CallDisable(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
}

void EngineAccess::Activate(GameObject* o) {
  if (!o->activeInHierarchy_ || o->destroyed_) return;
  // Callbacks may attach components or create children, which would invalidate iterators, so the
  // walk runs over copied pointers. Components added meanwhile get their callbacks from Attach.
  std::vector<Component*> comps;
  for (auto& c : o->components_) comps.push_back(c.get());
  for (Component* c : comps) CallEnable(c);
  std::vector<GameObject*> kids;
  for (auto& ch : o->children_) kids.push_back(ch.get());
  for (GameObject* k : kids) Activate(k);
}

// Expects ComputeActive to have cleared the flags already. Routines are killed, not paused, so
// reactivating the object does not continue them; delayed calls are left in place and still fire.
void EngineAccess::Deactivate(GameObject* o) {
  if (o->activeInHierarchy_) return;
  std::vector<Component*> comps;
  for (auto& c : o->components_) comps.push_back(c.get());
  for (Component* c : comps) {
    CallDisable(c);
    KillRoutinesOf(c);
  }
  std::vector<GameObject*> kids;
  for (auto& ch : o->children_) kids.push_back(ch.get());
  for (GameObject* k : kids) Deactivate(k);
}

// Updates flags without running callbacks, so the whole subtree is consistent before the first
// OnEnable or OnDisable sees it.
void EngineAccess::ComputeActive(GameObject* o, bool parentActive) {
  bool now = o->activeSelf_ && parentActive && !o->destroyed_;
  // A child's state depends on its own flag and this result, so an unchanged result ends the walk.
  // Example: under a parent being switched off, a child that was already off stays off and its
  // branch is skipped.
  if (now == o->activeInHierarchy_) return;
  o->activeInHierarchy_ = now;
  for (auto& ch : o->children_) ComputeActive(ch.get(), now);
}

static bool ParentActive(const GameObject* o) {
  if (o->parent()) return o->parent()->activeInHierarchy();
  return true;  // roots of a scene being built are flagged active; callbacks wait for the build
}

// ---------------------------------------------------------------------------------------------
// GameObject
// ---------------------------------------------------------------------------------------------

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    raw->scene_ = parent->scene_;
    // The parent's list owns the object from here on; the returned pointer is a borrowed one.
    parent->children_.push_back(std::move(obj));
  } else {
    Scene& scene = SceneManager::TargetScene();
    raw->scene_ = &scene;
    scene.roots.push_back(std::move(obj));
  }
  // Computed after linking, because ParentActive reads parent_.
  raw->activeInHierarchy_ = ParentActive(raw);
  TreeChanged();
  return raw;
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  TreeChanged();
  // Outside a hold, Awake and OnEnable run inside Attach, so fields the caller fills afterwards
  // come too late for them. Code that needs them filled first builds under a DeferredAwake.
  if (S().deferAwake == 0 && activeInHierarchy_) CallEnable(raw);
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  bool before = activeInHierarchy_;
  EngineAccess::ComputeActive(this, ParentActive(this));
  // Under an inactive parent just activeSelf_ changes; the callbacks come when the parent is
  // activated.
  if (before == activeInHierarchy_) return;
  TreeChanged();
  // During a hold, activation is left to the walk at its end, but deactivation goes through now,
  // so components that were already enabled get their OnDisable.
  if (S().deferAwake > 0) {
    if (!activeInHierarchy_) EngineAccess::Deactivate(this);
    return;
  }
  if (activeInHierarchy_)
    EngineAccess::Activate(this);
  else
    EngineAccess::Deactivate(this);
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  std::unique_ptr<GameObject> self;
  // The list that owns this object: the parent's children, or the scene's roots when there is no
  // parent.
  auto& from = parent_ ? parent_->children_ : scene_->roots;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == this) {
      // Ownership is taken out before the erase; erasing the slot while it still held the object
      // would free it.
      self = std::move(*it);
      from.erase(it);
      break;
    }
  if (!self) return;
  parent_ = newParent;
  if (newParent) {
    scene_ = newParent->scene_;
    newParent->children_.push_back(std::move(self));
  } else {
    // An object that loses its parent becomes a root of the scene it was already in.
    scene_->roots.push_back(std::move(self));
  }
  bool before = activeInHierarchy_;
  EngineAccess::ComputeActive(this, ParentActive(this));
  TreeChanged();
  if (before != activeInHierarchy_ && S().deferAwake == 0) {
    if (activeInHierarchy_)
      EngineAccess::Activate(this);
    else
      EngineAccess::Deactivate(this);
  }
}

GameObject* GameObject::Find(const std::string& path) const {
  const GameObject* cur = this;
  size_t start = 0;
  // `<=` lets a trailing slash be searched as an empty name. For "A/B" the loop takes "A" from 0,
  // then "B" from 2, finds no further slash and stops. A missing step makes cur null, and null is
  // returned.
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (!ch->destroyed_ && ch->name == part) {
        next = ch.get();
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

void GameObject::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  // Children go with the parent; flag them so that walks skip them from now on.
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Flags the whole subtree now, but queues just its top. OnDisable, OnDestroy and the freeing
    // wait for ProcessDestroyQueue.
    o->destroyed_ = true;
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  S().destroyQueue.push_back(obj);
  TreeChanged();
}

void GameObject::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  S().componentDestroyQueue.push_back(c);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  while (obj->parent_) obj = obj->parent_;
  // The climb above has reached the root, so the complete tree moves, not just the object passed
  // in.
  Scene* from = obj->scene_;
  Scene* to = S().persistent.get();
  if (from == to) return;
  for (auto it = from->roots.begin(); it != from->roots.end(); ++it)
    if (it->get() == obj) {
      auto owned = std::move(*it);
      from->roots.erase(it);
      std::vector<GameObject*> stack{owned.get()};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Descendants carry their own scene pointer, so it is rewritten throughout the subtree. No
        // callbacks run for the move.
        o->scene_ = to;
        for (auto& ch : o->children_) stack.push_back(ch.get());
      }
      to->roots.push_back(std::move(owned));
      TreeChanged();
      return;
    }
}

// Runs OnDisable/OnDestroy for a subtree and frees it at once.
void EngineAccess::DestroyNow(GameObject* o) {
  std::vector<GameObject*> order;  // parents first
  std::vector<GameObject*> stack{o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Set before any callback, so a Destroy call on a member of this subtree from OnDisable or
    // OnDestroy returns without queueing it again.
    g->destroyed_ = true;
    order.push_back(g);
    // Pushed in reverse so that they are popped in sibling order.
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  // OnDisable runs for the whole subtree before the first OnDestroy, while every object in it
  // still exists.
  for (GameObject* g : order)
    for (auto& c : g->components_) CallDisable(c.get());
  // Children end before their parents.
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    for (auto& c : (*it)->components_) {
      Component* comp = c.get();
      // Routine records and delayed calls hold a raw owner pointer, so both are marked before the
      // component is freed.
      KillRoutinesOf(comp);
      for (auto& d : S().delayed)
        if (d.owner == comp) d.cancelled = true;
      if (!comp->destroyed_) {
        comp->destroyed_ = true;
        // A component that never awoke, for example under an object that was never active, gets no
        // OnDestroy.
        if (comp->awoken_) comp->OnDestroy();
      }
    }
  auto& from = o->parent_ ? o->parent_->children_ : o->scene_->roots;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == o) {
      // Moved out first, so that the object is freed after the owning list is whole again.
      auto owned = std::move(*it);
      from.erase(it);
      owned.reset();
      break;
    }
  TreeChanged();
}

DeferredAwake::DeferredAwake() { S().deferAwake++; }
DeferredAwake::~DeferredAwake() {
  // Just the last hold to end activates. Inside a scene builder SwitchTo's own hold keeps the
  // count above zero, so activation is left to SwitchTo.
  if (--S().deferAwake > 0) return;
  for (Scene* s : {S().active.get(), S().persistent.get()}) {
    std::vector<GameObject*> roots;
    for (auto& r : s->roots) roots.push_back(r.get());
    // Walks whole trees, old objects included; awoken_ and enabledCalled_ keep components that
    // already had their callbacks from getting them twice.
    for (GameObject* r : roots) EngineAccess::Activate(r);
  }
}

// ---------------------------------------------------------------------------------------------
// Component
// ---------------------------------------------------------------------------------------------

RectTransform& Component::transform() const { return gameObject_->transform; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The update list leaves out disabled components, so it has to be rebuilt.
  TreeChanged();
  if (!gameObject_ || S().deferAwake > 0) return;
  if (on)
    CallEnable(this);
  else
    CallDisable(this);
}

long Component::StartCoroutine(Coroutine routine, std::string name) {
  // 0 means that nothing was started; real ids begin at 1.
  if (!routine.valid() || destroyed_) return 0;
  auto rec = std::make_unique<RoutineRecord>();
  rec->id = S().nextRoutineId++;
  rec->owner = this;
  // The record takes over the frame, which the parameter's destructor would otherwise destroy on
  // return.
  rec->root = routine.Release();
  rec->leaf = rec->root;
  rec->name = name.empty() ? TypeName() + " routine" : TypeName() + "." + name;
  // Awaiters reach the scheduler through these two pointers; sub-routines copy them from their
  // parent, so the whole chain shares one wait and one leaf.
  rec->root.promise().wait = &rec->wait;
  rec->root.promise().leaf = &rec->leaf;
  RoutineRecord* raw = rec.get();
  long id = raw->id;
  S().routines.push_back(std::move(rec));
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    // Nothing has run yet: Tick makes the first resume once the object is active.
    raw->pending = true;
    raw->wait.frame = Time::frameCount;
    return id;
  }
  raw->wait.frame = Time::frameCount;
  raw->leaf.resume();
  // A routine that ends without waiting is finished here. Its exception was caught in the promise,
  // so it is logged and counted instead of reaching the caller.
  if (raw->root.done()) {
    raw->finished = true;
    if (raw->root.promise().error) {
      S().routineErrors++;
      try {
        std::rethrow_exception(raw->root.promise().error);
      } catch (const std::exception& e) {
        Debug::LogError("routine " + raw->name + " failed: " + e.what());
      } catch (...) {
        Debug::LogError("routine " + raw->name + " failed with an unknown exception");
      }
    }
  }
  return id;
}

void Component::StopCoroutine(long id) {
  for (auto& r : S().routines)
    if (r->id == id && r->owner == this) r->killed = true;
}

void Component::StopAllCoroutines() { EngineAccess::KillRoutinesOf(this); }

void Component::Invoke(std::function<void()> fn, float seconds) {
  // Being stamped with this frame, a call with zero seconds runs in the next frame at the
  // earliest.
  S().delayed.push_back({this, Time::time + seconds, Time::frameCount, S().nextDelayedSeq++, std::move(fn)});
}

void Component::CancelInvoke() {
  for (auto& d : S().delayed)
    if (d.owner == this) d.cancelled = true;
}

// ---------------------------------------------------------------------------------------------
// OpTable parsing
// ---------------------------------------------------------------------------------------------

int OpTable::ParseInt(const std::string& a) {
  size_t used = 0;
  long v = 0;
  try {
    v = std::stol(a, &used);
  } catch (...) {
    used = 0;
  }
  // stol stops at the first character it cannot use: "12x" gives used 2 against size 3 and is
  // refused. The range is tested separately because long may be wider than int.
  if (used == 0 || used != a.size() || v < INT32_MIN || v > INT32_MAX)
    throw std::invalid_argument("expected a whole number, got \"" + a + "\"");
  return static_cast<int>(v);
}

float OpTable::ParseFloat(const std::string& a) {
  size_t used = 0;
  float v = 0;
  try {
    v = std::stof(a, &used);
  } catch (...) {
    used = 0;
  }
  // Text left over after the number is refused, as in "1.5s" with used 3 and size 4. Empty and
  // out-of-range input make stof throw, which leaves used at 0.
  if (used == 0 || used != a.size()) throw std::invalid_argument("expected a number, got \"" + a + "\"");
  return v;
}

void EngineAccess::ProcessDestroyQueue() {
  auto& st = S();
  // OnDisable and OnDestroy may destroy more objects; the swap collects those for another round
  // while this batch is worked through.
  while (!st.destroyQueue.empty()) {
    std::vector<GameObject*> queue;
    queue.swap(st.destroyQueue);
    // Free only the top-most queued objects; their queued descendants go with them.
    std::unordered_set<GameObject*> queued(queue.begin(), queue.end());
    std::vector<GameObject*> tops;
    for (GameObject* o : queue) {
      // If a child and then its parent were queued, the child is covered: freeing the parent frees
      // it, and a DestroyNow of its own would touch freed memory.
      bool covered = false;
      for (GameObject* p = o->parent_; p; p = p->parent_)
        if (queued.count(p)) {
          covered = true;
          break;
        }
      if (!covered && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
    }
    for (GameObject* o : tops) EngineAccess::DestroyNow(o);
  }
}

// ---------------------------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------------------------

GameObject* Scene::FindRoot(const std::string& rootName) const {
  for (auto& r : roots)
    if (!r->destroyed() && r->name == rootName) return r.get();
  return nullptr;
}

GameObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  GameObject* root = FindRoot(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  // For "Canvas/Panel/Title" the root is "Canvas" and the rest, "Panel/Title", is looked up from
  // there.
  return root->Find(path.substr(slash + 1));
}

void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(name) > 0; }
std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> out;
  for (auto& [k, v] : S().builders) out.push_back(k);
  return out;
}
Scene& SceneManager::ActiveScene() { return *S().active; }
Scene& SceneManager::PersistentScene() { return *S().persistent; }
// While a builder runs, objects created without a parent join the scene being built; otherwise
// they join the active scene.
Scene& SceneManager::TargetScene() { return S().building ? *S().building : *S().active; }

void SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
  S().loadedListeners.push_back(std::move(fn));
}

void SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Debug::LogError("cannot load scene \"" + name + "\": no such scene");
    return;
  }
  // Just a request: the switch comes at the end of Tick, so the caller finishes its frame in the
  // old scene.
  S().pendingSwitch = name;
  S().hasPendingSwitch = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  op->startedAt = Time::realtimeSinceStartup;
  if (!IsRegistered(name)) {
    // The caller's loading screen stays up; the game stays usable through the log and back keys.
    Debug::LogError("cannot load scene \"" + name + "\": no such scene");
    // This operation never enters the queue, so its isDone stays false.
    return op;
  }
  S().loads.push_back(op);
  return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  if (!IsRegistered(name)) {
    Debug::LogError("cannot load scene \"" + name + "\": no such scene");
    return false;
  }
  // Unlike LoadScene, this frees the old scene's objects before it returns, so pointers into that
  // scene are dead afterwards.
  SwitchTo(name);
  return true;
}

void SceneManager::ProcessLoads(double realNow) {
  auto& loads = S().loads;
  if (loads.empty()) return;
  // Just the front load advances; later ones wait until it has switched.
  auto& op = loads.front();
  double frac = loadSeconds <= 0 ? 1.0 : (realNow - op->startedAt) / loadSeconds;
  // Progress follows the clock: with loadSeconds 2 and 1 second gone, frac is 0.5 and progress
  // 0.45. It stops at 0.9 until the switch itself sets 1.
  op->progress = static_cast<float>(std::min(0.9, 0.9 * frac));
  // A switch already waiting, perhaps held by the gate, is not overwritten; this load asks again
  // next frame.
  if (op->progress >= 0.9f && op->allowSceneActivation && !S().hasPendingSwitch) {
    S().pendingSwitch = op->sceneName;
    S().hasPendingSwitch = true;
  }
}

void SceneManager::SetSwitchGate(std::function<bool(const std::string&)> gate) { S().switchGate = std::move(gate); }

void SceneManager::ApplyPendingSwitch() {
  if (!S().hasPendingSwitch) return;
  if (S().switchGate && !S().switchGate(S().pendingSwitch)) return;  // held; asked again next frame
  std::string name = S().pendingSwitch;
  // Cleared before the switch, so that a LoadScene from the new scene's callbacks survives as the
  // next request.
  S().hasPendingSwitch = false;
  std::shared_ptr<AsyncOperation> op;
  // Tells a finished async load from a plain LoadScene of the same name, which must not complete
  // an operation that is still loading or not yet allowed to activate.
  if (!S().loads.empty() && S().loads.front()->sceneName == name && S().loads.front()->allowSceneActivation &&
      S().loads.front()->progress >= 0.9f) {
    op = S().loads.front();
    S().loads.erase(S().loads.begin());
  }
  SwitchTo(name);
  // Marked done after the new scene is active and the listeners have run, so a routine waiting on
  // isDone finds the scene ready.
  if (op) {
    op->progress = 1;
    op->isDone = true;
  }
}

void SceneManager::SwitchTo(const std::string& name) {
  auto& st = S();
  // The queue holds raw pointers, some perhaps into the scene about to be freed, so it is emptied
  // first.
  ProcessDestroyQueue();
  // The old scene ends first, as a single-scene load does.
  std::vector<GameObject*> roots;
  for (auto& r : st.active->roots) roots.push_back(r.get());
  for (GameObject* r : roots) EngineAccess::DestroyNow(r);
  st.active = std::make_unique<Scene>();
  st.active->name = name;
  auto it = st.builders.find(name);
  st.building = st.active.get();
  // Holds back Awake until the builder has filled every field; without it Attach would awake each
  // component half set up.
  st.deferAwake++;
  try {
    if (it != st.builders.end()) it->second();
  } catch (const std::exception& e) {
    Debug::LogError("building scene \"" + name + "\" failed: " + e.what());
  }
  // Reached after a caught failure as well, so the hold ends and whatever was built before the
  // exception is still activated.
  st.deferAwake--;
  st.building = nullptr;
  TreeChanged();
  // If an outer DeferredAwake is alive, its end does this activation instead.
  if (st.deferAwake == 0) {
    std::vector<GameObject*> fresh;
    for (auto& r : st.active->roots) fresh.push_back(r.get());
    for (GameObject* r : fresh) EngineAccess::Activate(r);
  }
  // Copied so that a listener may add another one during the loop.
  auto listeners = st.loadedListeners;
  for (auto& l : listeners) l(name);
}

void SceneManager::UnloadAll() {
  auto& st = S();
  ProcessDestroyQueue();
  for (Scene* s : {st.active.get(), st.persistent.get()}) {
    std::vector<GameObject*> roots;
    for (auto& r : s->roots) roots.push_back(r.get());
    for (GameObject* r : roots) EngineAccess::DestroyNow(r);
  }
  st.active = std::make_unique<Scene>();
  st.persistent = std::make_unique<Scene>();
  st.persistent->name = "DontDestroyOnLoad";
  st.loads.clear();
  st.hasPendingSwitch = false;
}

// ---------------------------------------------------------------------------------------------
// Runtime
// ---------------------------------------------------------------------------------------------

void Runtime::Init(const RuntimeOptions& options) {
  auto& st = S();
  // Runs first, so that OnDisable and OnDestroy of the old objects still find the engine's lists
  // and clocks intact. Registered builders, the switch gate and the backend are kept.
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
  st.routineErrors = 0;
  st.updateList.clear();
  // treeVersion is at least 1, so this forces a rebuild on the next Tick.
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
  SceneManager::UnloadAll();
  auto& st = S();
  for (auto& r : st.routines)
    if (r->root) r->root.destroy();
  st.routines.clear();
  st.delayed.clear();
  // Replaced by a plain Backend and not by null, because backend() dereferences it without a test.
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
// Makes the next Tick take a nominal step of 1/fps instead of measuring the time since the last
// frame.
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
  // The persistent scene is pushed last and so popped first: its components come before the active
  // scene's in the Start and Update phases.
  for (Scene* s : {st.active.get(), st.persistent.get()})
    for (auto it = s->roots.rbegin(); it != s->roots.rend(); ++it) stack.push_back(it->get());
  // Depth first, parent before children, scene order kept.
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Skipping an inactive object skips its whole subtree, since its children are not pushed.
    if (!o->activeInHierarchy() || o->destroyed()) continue;
    for (auto& c : o->components())
      if (c->enabled()) st.updateList.push_back(c.get());
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  st.listVersion = st.treeVersion;
}

static void ReportRoutineError(RoutineRecord& r) {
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
    // The tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, and a
    // one-second wait would otherwise take an extra frame.
    case WaitState::RealTime: return Time::realtimeSinceStartup >= w.until - 1e-9;
    case WaitState::Until: return !w.pred || w.pred();
    // Tick resumes these itself after Render.
    case WaitState::EndOfFrame: return false;
    case WaitState::None:
    case WaitState::NextFrame: return true;
  }
  return true;
}

static void Resume(RoutineRecord& r) {
  // Cleared before resuming, because the routine writes its next wait into this same record;
  // clearing afterwards would erase it.
  r.wait.kind = WaitState::None;
  r.wait.pred = nullptr;
  r.leaf.resume();
  // A sub-routine's end carries on in its parent within the same resume, so just the root's end
  // finishes the record.
  if (r.root.done()) {
    r.finished = true;
    if (r.root.promise().error) ReportRoutineError(r);
  }
}

static void CompactRoutines() {
  auto& rs = S().routines;
  for (auto& r : rs)
    if ((r->killed || r->finished) && r->root) {
      // Destroying the root also destroys sub-routines it is awaiting, since their Coroutine
      // objects live in its frame. Must not run while a routine is executing.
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
    // Headless frames take a fixed step whatever the wall clock says: at 50 fps, 0.02 seconds.
    step = 1.0 / std::max(1, st.options.fps);
  } else {
    auto now = std::chrono::steady_clock::now();
    step = st.wallStarted ? std::chrono::duration<double>(now - st.lastWall).count() : 1.0 / std::max(1, st.options.fps);
    // A 3-second stall counts as 0.1, so game clocks fall behind the wall clock instead of
    // jumping.
    step = std::clamp(step, 0.0, 0.1);
    st.lastWall = now;
    st.wallStarted = true;
  }
  // Advanced before any callback, since waits and delayed calls compare their stamp with this
  // number.
  Time::frameCount++;
  Time::unscaledDeltaTime = static_cast<float>(step);
  Time::deltaTime = static_cast<float>(step * Time::timeScale);
  Time::time += Time::deltaTime;
  Time::realtimeSinceStartup += step;

  // 2. Input.
  st.backend->PollEvents();

  // 3. Start, then Update.
  RebuildUpdateList();
  // A copy, so components created by the callbacks below do not join this frame; they start in the
  // next one.
  std::vector<Component*> list = st.updateList;
  for (Component* c : list) {
    if (st.listVersion != st.treeVersion) {
      // Something was destroyed or deactivated: only call components still in the tree.
      if (c->destroyed_ || !c->isActiveAndEnabled()) continue;
    }
    // awoken_ is tested because a component still held back by a DeferredAwake must not start
    // before its Awake.
    if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  // A second loop, so that the Starts of this frame are over before its first Update.
  for (Component* c : list) {
    if (c->destroyed_ || !c->started_ || !c->isActiveAndEnabled()) continue;
    c->Update();
  }

  // 4. Delayed calls, then routines.
  {
    // Due calls are copied out because running one may Invoke again and reallocate `delayed`.
    std::vector<DelayedCall> due;
    for (auto& d : st.delayed)
      if (!d.cancelled && d.frame < Time::frameCount && Time::time >= d.due - 1e-9) {
        due.push_back(d);
        d.cancelled = true;
      }
    // Stable, so calls due at the same time run in the order they were requested.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due < b.due; });
    for (auto& d : due)
      if (!d.owner->destroyed_) d.fn();
    st.delayed.erase(std::remove_if(st.delayed.begin(), st.delayed.end(), [](auto& d) { return d.cancelled; }),
                     st.delayed.end());
  }
  {
    // The count is fixed up front: routines started by a resume are appended and have already run
    // to their first wait. Indexing stays valid when the vector grows.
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
      // Swapped out under the lock and run outside it, so posted work may Post again without
      // deadlock; that new work runs next frame.
      posted.swap(st.posted);
    }
    for (auto& fn : posted) fn();
  }
  SceneManager::ProcessLoads(Time::realtimeSinceStartup);

  // 6. Picture, then the end of the frame.
  st.backend->Render();
  {
    // Collected before any is resumed, so a routine that awaits EndOfFrame again waits for the
    // next frame.
    std::vector<RoutineRecord*> eof;
    for (auto& r : st.routines)
      if (!r->killed && !r->finished && !r->pending && r->wait.kind == WaitState::EndOfFrame) eof.push_back(r.get());
    for (RoutineRecord* r : eof)
      if (!r->killed) Resume(*r);
    // Moved out first, so that an action which queues another one defers it to the next frame.
    auto actions = std::move(st.endOfFrame);
    st.endOfFrame.clear();
    for (auto& a : actions) a();
    CompactRoutines();
  }

  // 7. Removals and the scene switch.
  for (size_t i = 0; i < st.componentDestroyQueue.size(); ++i) {
    // Walked by index because OnDisable and OnDestroy may queue more components, which this same
    // pass then handles.
    Component* c = st.componentDestroyQueue[i];
    GameObject* o = c->gameObject_;
    if (c->destroyed_ || !o) continue;
    CallDisable(c);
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
  // Runs after the component removals, because it may free objects together with components that
  // queue still pointed to.
  ProcessDestroyQueue();
  st.delayed.erase(std::remove_if(st.delayed.begin(), st.delayed.end(), [](auto& d) { return d.cancelled; }),
                   st.delayed.end());
  CompactRoutines();
  // Comes last, when none of Tick's walks still holds pointers into the old scene.
  SceneManager::ApplyPendingSwitch();
}

void Runtime::RunFrames(long frames) {
  for (long i = 0; i < frames && !quitRequested(); ++i) Tick();
}

void Runtime::RunFor(double seconds) {
  // The small allowance keeps rounding in the summed steps from costing one more Tick.
  double end = Time::realtimeSinceStartup + seconds - 1e-9;
  while (Time::realtimeSinceStartup < end && !quitRequested()) Tick();
}

bool Runtime::RunUntil(const std::function<bool()>& pred, double timeoutSeconds) {
  double end = Time::realtimeSinceStartup + timeoutSeconds;
  while (!pred()) {
    // On timeout or quit the condition is asked one last time, and that answer is returned.
    if (Time::realtimeSinceStartup >= end || quitRequested()) return pred();
    Tick();
  }
  return true;
}
