// Scenes by name. Each scene is built by a registered builder function (its layout), which
// creates the objects, adds components and fills their fields; Awake/OnEnable run after the
// builder returns. LoadScene switches at the end of the frame; LoadSceneAsync "loads in the
// background" (progress rises to 0.9 over `loadSeconds` of real time) and activates once
// allowSceneActivation is true. Objects marked DontDestroyOnLoad live in a scene of their own.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

class AsyncOperation {
 public:
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  double startedAt = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  static std::vector<std::string> RegisteredNames();

  // Replaces the active scene at the end of this frame. An unknown name is logged and ignored.
  static void LoadScene(const std::string& name);
  // Starts a background load; the returned operation reports progress and completion.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Switches at once (tests and start-up).
  static bool LoadSceneNow(const std::string& name);

  static Scene& ActiveScene();
  static Scene& PersistentScene();
  static const std::string& ActiveSceneName() { return ActiveScene().name; }
  // The scene new root objects go to: the one being built, else the active one.
  static Scene& TargetScene();
  // Simulated background load time in real seconds (headless default 0.1).
  static inline double loadSeconds = 0.1;

  // Called by the runtime each frame: advances background loads and performs pending switches.
  static void ProcessLoads(double realNow);
  static void ApplyPendingSwitch();
  // Destroys every scene, including the persistent one (tests, shutdown).
  static void UnloadAll();

  // A switch waits, frame after frame, while the gate answers false for its scene (the page
  // holds a scene until the art it shows has arrived). Null: no gate.
  static void SetSwitchGate(std::function<bool(const std::string& name)> gate);

  // Raised after a scene has been built and activated, with its name.
  static void AddLoadedListener(std::function<void(const std::string&)> fn);

 private:
  friend class Runtime;
  static void SwitchTo(const std::string& name);
  // Makes the two scenes when first asked for (a fresh, empty active scene and the persistent one).
  static void EnsureScenes();

  // The one scene manager; its fields are its own members, made on first use (also before main).
  static SceneManager& Self() {
    static SceneManager manager;
    return manager;
  }
  SceneManager() = default;

  std::map<std::string, Builder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* building_ = nullptr;  // the scene whose layout runs now, else null
  std::vector<std::shared_ptr<AsyncOperation>> loads_;
  std::string pendingSwitch_;
  bool hasPendingSwitch_ = false;
  std::vector<std::function<void(const std::string&)>> loadedListeners_;
  std::function<bool(const std::string&)> switchGate_;
};

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
    for (auto& r : s->roots) {
      if (r->destroyed()) continue;
      auto found = r->template GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    }
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  // The walk stops at the first match (screens ask for their controller every frame).
  for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
    for (auto& r : s->roots) {
      if (r->destroyed()) continue;
      if (T* found = r->template GetComponentInChildren<T>(includeInactive)) return found;
    }
  return nullptr;
}
