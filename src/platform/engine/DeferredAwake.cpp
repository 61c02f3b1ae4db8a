// Holding back Awake/OnEnable: objects created while a DeferredAwake lives are activated, in
// scene order, when the last one ends.
#include "platform/engine/DeferredAwake.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

DeferredAwake::DeferredAwake() { Runtime::Self().holdCallbacks_++; }
DeferredAwake::~DeferredAwake() {
  if (--Runtime::Self().holdCallbacks_ > 0) return;
  for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
    std::vector<GameObject*> roots;
    for (auto& r : s->roots) roots.push_back(r.get());
    for (GameObject* r : roots) r->ActivateTree();
  }
}
