// The effects layer: a marked root per scene, placed children, timed ends on the real clock.
#include "kit/EffectsLayer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"

namespace {

GameObject* g_root = nullptr;

// Marks the layer's root; the root is forgotten when its scene ends.
class EffectsRoot : public Component {
 public:
  ~EffectsRoot() override {
    if (g_root == gameObject()) g_root = nullptr;
  }
  std::string TypeName() const override { return "EffectsRoot"; }
};

class EndAfterSeconds : public Component {
 public:
  float left = 0;
  std::string TypeName() const override { return "EndAfterSeconds"; }
  void Update() override {
    left -= Time::unscaledDeltaTime;
    if (left <= 0) GameObject::Destroy(gameObject());
  }
};

}  // namespace

namespace EffectsLayer {

GameObject* Root() {
  if (g_root && !g_root->destroyed()) return g_root;
  g_root = GameObject::Create("Effects");
  g_root->transform.Stretch();
  g_root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  g_root->AddComponent<EffectsRoot>();
  return g_root;
}

GameObject* Place(const std::string& name, const ScreenRectF& r) {
  const float k = Screen::scale() > 0 ? Screen::scale() : 1;
  return Layout::Node(Root(), name, {r.x / k, -r.y / k}, {r.w / k, r.h / k}, Layout::kTopLeft);
}

void EndAfter(GameObject* effect, float seconds) {
  if (effect) effect->AddComponent<EndAfterSeconds>()->left = seconds;
}

}  // namespace EffectsLayer
