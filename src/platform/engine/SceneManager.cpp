// Scene builders by name, immediate and background loads, the switch at the end of a frame (the
// old scene ends before the new one is built, and the new one wakes after its layout returns),
// and the persistent scene.
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

// Fills in only the scene that is missing, so a repeated call leaves existing ones alone. The
// fresh active scene has an empty name until SwitchTo replaces it.
void SceneManager::EnsureScenes() {
  SceneManager& self = Self();
  if (!self.active_) self.active_ = std::make_unique<Scene>();
  if (!self.persistent_) {
    self.persistent_ = std::make_unique<Scene>();
    self.persistent_->name = "DontDestroyOnLoad";
  }
}

// Registering a name a second time replaces its builder.
void SceneManager::Register(const std::string& name, Builder builder) { Self().builders_[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return Self().builders_.count(name) > 0; }
std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> out;
  for (auto& [k, v] : Self().builders_) out.push_back(k);
  return out;
}
Scene& SceneManager::ActiveScene() {
  SceneManager& self = Self();
  if (!self.active_) EnsureScenes();
  return *self.active_;
}
Scene& SceneManager::PersistentScene() {
  SceneManager& self = Self();
  if (!self.persistent_) EnsureScenes();
  return *self.persistent_;
}
// building_ is set only while SwitchTo runs a builder; at that point it is the same scene as
// active_.
Scene& SceneManager::TargetScene() { return Self().building_ ? *Self().building_ : ActiveScene(); }

void SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
  Self().loadedListeners_.push_back(std::move(fn));
}

// Only notes the name; ApplyPendingSwitch does the work. A second call before then overwrites the
// first, so the last name wins.
void SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Debug::LogError("cannot load scene \"" + name + "\": no such scene");
    return;
  }
  Self().pendingSwitch_ = name;
  Self().hasPendingSwitch_ = true;
}

// The result is never null. For an unknown name the operation isn't queued, so its progress stays
// 0 and isDone stays false.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  op->startedAt = Time::realtimeSinceStartup;
  if (!IsRegistered(name)) {
    // The caller's loading screen stays up; the game stays usable through the log and back keys.
    Debug::LogError("cannot load scene \"" + name + "\": no such scene");
    return op;
  }
  Self().loads_.push_back(op);
  return op;
}

// Goes past the switch gate and leaves a pending switch in place, which can still follow later.
bool SceneManager::LoadSceneNow(const std::string& name) {
  if (!IsRegistered(name)) {
    Debug::LogError("cannot load scene \"" + name + "\": no such scene");
    return false;
  }
  SwitchTo(name);
  return true;
}

// Only the front load advances; those behind it keep progress 0. Their time counts from the
// request, though, so one that waited longer than loadSeconds jumps straight to 0.9 on reaching
// the front.
void SceneManager::ProcessLoads(double realNow) {
  SceneManager& self = Self();
  auto& loads = self.loads_;
  if (loads.empty()) return;
  auto& op = loads.front();
  double frac = loadSeconds <= 0 ? 1.0 : (realNow - op->startedAt) / loadSeconds;
  // With loadSeconds 0.1, a load asked for 0.05 s ago has frac 0.5 and progress 0.45.
  op->progress = static_cast<float>(std::min(0.9, 0.9 * frac));
  // A switch already pending, perhaps held by the gate, is not overwritten; this load stays queued
  // and tries again on the next call.
  if (op->progress >= 0.9f && op->allowSceneActivation && !self.hasPendingSwitch_) {
    self.pendingSwitch_ = op->sceneName;
    self.hasPendingSwitch_ = true;
  }
}

void SceneManager::SetSwitchGate(std::function<bool(const std::string&)> gate) { Self().switchGate_ = std::move(gate); }

void SceneManager::ApplyPendingSwitch() {
  SceneManager& self = Self();
  if (!self.hasPendingSwitch_) return;
  if (self.switchGate_ && !self.switchGate_(self.pendingSwitch_)) return;  // held; asked again next frame
  // Name and flag are settled before SwitchTo, whose callbacks may call LoadScene: that new
  // request then survives for the next call.
  std::string name = self.pendingSwitch_;
  self.hasPendingSwitch_ = false;
  std::shared_ptr<AsyncOperation> op;
  // A plain LoadScene of another scene leaves the background load queued.
  if (!self.loads_.empty() && self.loads_.front()->sceneName == name && self.loads_.front()->allowSceneActivation &&
      self.loads_.front()->progress >= 0.9f) {
    op = self.loads_.front();
    self.loads_.erase(self.loads_.begin());
  }
  SwitchTo(name);
  // Set after SwitchTo, so Awake code and loaded listeners still see isDone false.
  if (op) {
    op->progress = 1;
    op->isDone = true;
  }
}

void SceneManager::SwitchTo(const std::string& name) {
  SceneManager& self = Self();
  // Emptied first, so the queue holds no pointers to objects destroyed below.
  Runtime::ProcessDestroyQueue();
  // The old scene ends first, as a single-scene load does.
  std::vector<GameObject*> roots;
  for (auto& r : ActiveScene().roots) roots.push_back(r.get());
  for (GameObject* r : roots) GameObject::DestroyNow(r);
  self.active_ = std::make_unique<Scene>();
  self.active_->name = name;
  auto it = self.builders_.find(name);
  self.building_ = self.active_.get();
  Runtime::Self().holdCallbacks_++;
  try {
    // After a std::exception the partly built scene stays active and is still woken below.
    if (it != self.builders_.end()) it->second();
  } catch (const std::exception& e) {
    Debug::LogError("building scene \"" + name + "\" failed: " + e.what());
  }
  Runtime::Self().holdCallbacks_--;
  self.building_ = nullptr;
  Runtime::TreeChanged();
  if (!Runtime::CallbacksHeld()) {
    // Copied because Awake code may add root objects to this scene, which would invalidate a walk
    // over roots.
    std::vector<GameObject*> fresh;
    for (auto& r : self.active_->roots) fresh.push_back(r.get());
    for (GameObject* r : fresh) r->ActivateTree();
  }
  // A listener added during this loop is first called at the next switch.
  auto listeners = self.loadedListeners_;
  for (auto& l : listeners) l(name);
}

// Builders, listeners and the gate are kept. Operations dropped from the queue never become done.
void SceneManager::UnloadAll() {
  SceneManager& self = Self();
  Runtime::ProcessDestroyQueue();
  for (Scene* s : {&ActiveScene(), &PersistentScene()}) {
    std::vector<GameObject*> roots;
    for (auto& r : s->roots) roots.push_back(r.get());
    for (GameObject* r : roots) GameObject::DestroyNow(r);
  }
  self.active_.reset();
  self.persistent_.reset();
  EnsureScenes();
  self.loads_.clear();
  self.hasPendingSwitch_ = false;
}
