// Behaviour of the small widgets that does not need the renderer.
#include "platform/ui/Widgets.h"

#include <vector>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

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

void Animator::Sample() {
  if (keys.empty()) return;
  float end = keys.back().time;
  float t = time;
  if (loop && end > 0) t = std::fmod(t, end);
  if (t <= keys.front().time) {
    currentOffset = keys.front().offset;
    currentScale = keys.front().scale;
    currentAlpha = keys.front().alpha;
    return;
  }
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
      currentOffset = Vector3::Lerp(a.offset, b.offset, u);
      currentScale = Vector3::Lerp(a.scale, b.scale, u);
      currentAlpha = a.alpha + (b.alpha - a.alpha) * u;
      return;
    }
  }
  currentOffset = keys.back().offset;
  currentScale = keys.back().scale;
  currentAlpha = keys.back().alpha;
}

void Animator::Update() {
  time += Time::deltaTime;
  Sample();
}

void ParticleEffect::Update() { time += Time::unscaledDeltaTime; }
