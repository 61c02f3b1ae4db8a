// Holding back Awake/OnEnable: objects created while a DeferredAwake lives are activated, in
// scene order, when the last one ends.
#include "platform/engine/DeferredAwake.h"

#include "platform/engine/EngineState.h"

DeferredAwake::DeferredAwake() { S().deferAwake++; }
DeferredAwake::~DeferredAwake() {
  if (--S().deferAwake > 0) return;
  for (Scene* s : {S().active.get(), S().persistent.get()}) {
    std::vector<GameObject*> roots;
    for (auto& r : s->roots) roots.push_back(r.get());
    for (GameObject* r : roots) EngineAccess::Activate(r);
  }
}
