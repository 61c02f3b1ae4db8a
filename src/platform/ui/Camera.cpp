// The live list of cameras and the choice of the main one.
#include "platform/ui/Camera.h"

#include <vector>

#include "platform/engine/SceneManager.h"

namespace {
// Every camera alive, so that finding the main one need not walk every object of the scenes
// (it is asked every frame, by the renderer and by stage behaviours).
std::vector<Camera*>& Cameras() {
  static auto* cameras = new std::vector<Camera*>();
  return *cameras;
}

// Whether a walk of the loaded scenes would find this camera enabled.
bool LoadedAndEnabled(const Camera* c) {
  if (!c->isActiveAndEnabled()) return false;
  const GameObject* o = c->gameObject();
  for (; o->parent(); o = o->parent())
    if (o->destroyed() || !o->activeInHierarchy()) return false;
  if (o->destroyed() || !o->activeInHierarchy()) return false;
  return o->scene() == &SceneManager::ActiveScene() || o->scene() == &SceneManager::PersistentScene();
}
}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() { std::erase(Cameras(), this); }

Camera* Camera::main() {
  Camera* found = nullptr;
  for (Camera* c : Cameras()) {
    if (!LoadedAndEnabled(c)) continue;
    if (found) {
      // More than one: the first in the scenes' order wins.
      for (Camera* w : FindObjectsOfType<Camera>())
        if (w->enabled()) return w;
      return nullptr;
    }
    found = c;
  }
  return found;
}
