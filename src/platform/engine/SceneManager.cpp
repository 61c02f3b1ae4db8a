// Scene builders by name, immediate and background loads, the switch at the end of a frame (the
// old scene ends before the new one is built, and the new one wakes after its layout returns),
// and the persistent scene.
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

std::map<std::string, SceneManager::Builder> SceneManager::builders_;
std::unique_ptr<Scene> SceneManager::active_;
std::unique_ptr<Scene> SceneManager::persistent_;
Scene* SceneManager::building_ = nullptr;
std::vector<std::shared_ptr<AsyncOperation>> SceneManager::loads_;
std::string SceneManager::pendingSwitch_;
bool SceneManager::hasPendingSwitch_ = false;
std::vector<std::function<void(const std::string&)>> SceneManager::loadedListeners_;
std::function<bool(const std::string&)> SceneManager::switchGate_;

void SceneManager::EnsureScenes() {
  if (!active_) active_ = std::make_unique<Scene>();
  if (!persistent_) {
    persistent_ = std::make_unique<Scene>();
    persistent_->name = "DontDestroyOnLoad";
  }
}

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return builders_.count(name) > 0; }
std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> out;
  for (auto& [k, v] : builders_) out.push_back(k);
  return out;
}
Scene& SceneManager::ActiveScene() {
  if (!active_) EnsureScenes();
  return *active_;
}
Scene& SceneManager::PersistentScene() {
  if (!persistent_) EnsureScenes();
  return *persistent_;
}
Scene& SceneManager::TargetScene() { return building_ ? *building_ : ActiveScene(); }

void SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
  loadedListeners_.push_back(std::move(fn));
}

void SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Debug::LogError("cannot load scene \"" + name + "\": no such scene");
    return;
  }
  pendingSwitch_ = name;
  hasPendingSwitch_ = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  op->startedAt = Time::realtimeSinceStartup;
  if (!IsRegistered(name)) {
    // The caller's loading screen stays up; the game stays usable through the log and back keys.
    Debug::LogError("cannot load scene \"" + name + "\": no such scene");
    return op;
  }
  loads_.push_back(op);
  return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  if (!IsRegistered(name)) {
    Debug::LogError("cannot load scene \"" + name + "\": no such scene");
    return false;
  }
  SwitchTo(name);
  return true;
}

void SceneManager::ProcessLoads(double realNow) {
  auto& loads = loads_;
  if (loads.empty()) return;
  auto& op = loads.front();
  double frac = loadSeconds <= 0 ? 1.0 : (realNow - op->startedAt) / loadSeconds;
  op->progress = static_cast<float>(std::min(0.9, 0.9 * frac));
  if (op->progress >= 0.9f && op->allowSceneActivation && !hasPendingSwitch_) {
    pendingSwitch_ = op->sceneName;
    hasPendingSwitch_ = true;
  }
}

void SceneManager::SetSwitchGate(std::function<bool(const std::string&)> gate) { switchGate_ = std::move(gate); }

void SceneManager::ApplyPendingSwitch() {
  if (!hasPendingSwitch_) return;
  if (switchGate_ && !switchGate_(pendingSwitch_)) return;  // held; asked again next frame
  std::string name = pendingSwitch_;
  hasPendingSwitch_ = false;
  std::shared_ptr<AsyncOperation> op;
  if (!loads_.empty() && loads_.front()->sceneName == name && loads_.front()->allowSceneActivation &&
      loads_.front()->progress >= 0.9f) {
    op = loads_.front();
    loads_.erase(loads_.begin());
  }
  SwitchTo(name);
  if (op) {
    op->progress = 1;
    op->isDone = true;
  }
}

void SceneManager::SwitchTo(const std::string& name) {
  Runtime::ProcessDestroyQueue();
  // The old scene ends first, as a single-scene load does.
  std::vector<GameObject*> roots;
  for (auto& r : ActiveScene().roots) roots.push_back(r.get());
  for (GameObject* r : roots) GameObject::DestroyNow(r);
  active_ = std::make_unique<Scene>();
  active_->name = name;
  auto it = builders_.find(name);
  building_ = active_.get();
  Runtime::holdCallbacks_++;
  try {
    if (it != builders_.end()) it->second();
  } catch (const std::exception& e) {
    Debug::LogError("building scene \"" + name + "\" failed: " + e.what());
  }
  Runtime::holdCallbacks_--;
  building_ = nullptr;
  Runtime::TreeChanged();
  if (!Runtime::CallbacksHeld()) {
    std::vector<GameObject*> fresh;
    for (auto& r : active_->roots) fresh.push_back(r.get());
    for (GameObject* r : fresh) r->ActivateTree();
  }
  auto listeners = loadedListeners_;
  for (auto& l : listeners) l(name);
}

void SceneManager::UnloadAll() {
  Runtime::ProcessDestroyQueue();
  for (Scene* s : {&ActiveScene(), &PersistentScene()}) {
    std::vector<GameObject*> roots;
    for (auto& r : s->roots) roots.push_back(r.get());
    for (GameObject* r : roots) GameObject::DestroyNow(r);
  }
  active_.reset();
  persistent_.reset();
  EnsureScenes();
  loads_.clear();
  hasPendingSwitch_ = false;
}
