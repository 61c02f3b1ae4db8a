// Walks of the loaded scenes in the order the driver promises: active scene, then persistent;
// roots in order; parents before children.
#include "platform/automation/SceneQuery.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace SceneQuery {
namespace {

// Returning early drops the whole subtree, so nothing below a destroyed object is listed, whatever
// its own state.
void Collect(GameObject* o, bool activeOnly, std::vector<GameObject*>& out) {
  if (o->destroyed() || (activeOnly && !o->activeInHierarchy())) return;
  out.push_back(o);
  for (auto& ch : o->children()) Collect(ch.get(), activeOnly, out);
}

bool Answers(const Component& c, const std::string& type) { return c.TypeName() == type || c.FamilyName() == type; }

}  // namespace

GameObject* FindObject(const std::string& path) {
  if (path.empty()) return nullptr;
  // A destroyed match in the active scene does not end the search; the persistent scene is still
  // asked.
  for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
    if (GameObject* o = s->Find(path); o && !o->destroyed()) return o;
  return nullptr;
}

std::vector<GameObject*> AllObjects(bool activeOnly) {
  std::vector<GameObject*> out;
  for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
    for (auto& r : s->roots) Collect(r.get(), activeOnly, out);
  return out;
}

Component* FindComponent(const std::string& type) {
  // The list is complete before any component is looked at, and the first match in walk order wins
  // when several exist.
  for (GameObject* o : AllObjects(true))
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && Answers(*c, type)) return c.get();
  return nullptr;
}

bool ExistsInactive(const std::string& type) {
  // Passing false keeps inactive objects in the walk; components that are active and enabled are
  // then passed over.
  for (GameObject* o : AllObjects(false))
    for (auto& c : o->components())
      if (!c->isActiveAndEnabled() && Answers(*c, type)) return true;
  return false;
}

}  // namespace SceneQuery
