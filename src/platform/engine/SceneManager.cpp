// Scene builders by name, immediate and background loads, the switch at the end of a frame (the
// old scene ends before the new one is built, and the new one wakes after its layout returns),
// and the persistent scene.
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Time.h"

// Turns a scene name into a live scene by running its registered builder. LoadScene and a finished
// background load both only fill the single pending slot, which ApplyPendingSwitch later hands to
// SwitchTo; LoadSceneNow calls SwitchTo directly. Background loads queue in order, and only the
// front one advances. The persistent scene is left alone by a switch and emptied only by
// UnloadAll.
void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(name) > 0; }
std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> out;
  for (auto& [k, v] : S().builders) out.push_back(k);
  return out;
}
Scene& SceneManager::ActiveScene() { return *S().active; }
Scene& SceneManager::PersistentScene() { return *S().persistent; }
// While a builder runs this is the scene being built, otherwise the active one.
Scene& SceneManager::TargetScene() { return S().building ? *S().building : *S().active; }

void SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
  S().loadedListeners.push_back(std::move(fn));
}

void SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Debug::LogError("cannot load scene \"" + name + "\": no such scene");
    return;
  }
  // There is one slot, so a second request before the switch replaces the first.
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
    // This operation is never queued, so nothing here will advance or finish it.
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
  SwitchTo(name);
  return true;
}

void SceneManager::ProcessLoads(double realNow) {
  auto& loads = S().loads;
  if (loads.empty()) return;
  auto& op = loads.front();
  // With loadSeconds at 2, one second after the start gives 0.5 and a progress of 0.45. A
  // loadSeconds of 0 or less is complete at once.
  double frac = loadSeconds <= 0 ? 1.0 : (realNow - op->startedAt) / loadSeconds;
  op->progress = static_cast<float>(std::min(0.9, 0.9 * frac));
  // Progress holds at 0.9 until activation is allowed and the slot is free, so a request already
  // waiting is not overwritten.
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
  // Cleared before switching, so a load requested while the new scene is built survives for a
  // later frame.
  S().hasPendingSwitch = false;
  std::shared_ptr<AsyncOperation> op;
  // The front load is matched by name and must be ready; only then does this switch complete it.
  if (!S().loads.empty() && S().loads.front()->sceneName == name && S().loads.front()->allowSceneActivation &&
      S().loads.front()->progress >= 0.9f) {
    op = S().loads.front();
    S().loads.erase(S().loads.begin());
  }
  SwitchTo(name);
  if (op) {
    op->progress = 1;
    op->isDone = true;
  }
}

void SceneManager::SwitchTo(const std::string& name) {
  auto& st = S();
  EngineAccess::ProcessDestroyQueue();
  // The old scene ends first, as a single-scene load does.
  std::vector<GameObject*> roots;
  for (auto& r : st.active->roots) roots.push_back(r.get());
  // Goes through a copy of the pointers, since destroying a root may change the scene's own list.
  for (GameObject* r : roots) EngineAccess::DestroyNow(r);
  st.active = std::make_unique<Scene>();
  st.active->name = name;
  auto it = st.builders.find(name);
  st.building = st.active.get();
  // A counter rather than a flag, so waking waits until the outermost build has ended.
  st.deferAwake++;
  try {
    if (it != st.builders.end()) it->second();
  } catch (const std::exception& e) {
    // After a failed build the switch still completes with whatever objects were made.
    Debug::LogError("building scene \"" + name + "\" failed: " + e.what());
  }
  st.deferAwake--;
  st.building = nullptr;
  TreeChanged();
  if (st.deferAwake == 0) {
    std::vector<GameObject*> fresh;
    for (auto& r : st.active->roots) fresh.push_back(r.get());
    for (GameObject* r : fresh) EngineAccess::Activate(r);
  }
  // Iterating a copy lets a listener register another one, which is first told of the next switch.
  auto listeners = st.loadedListeners;
  for (auto& l : listeners) l(name);
}

void SceneManager::UnloadAll() {
  auto& st = S();
  EngineAccess::ProcessDestroyQueue();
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
