// Unlock bursts: gold stars spraying out and a few white sparkles, from the widget's centre.
#include "kit/UnlockBurst.h"

#include <algorithm>

#include "kit/EffectsLayer.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Sprite.h"

namespace UnlockBurst {

// Sizes a one-shot particle burst from the widget's on-screen rectangle and hangs it under one
// object placed in the effects layer. An empty rectangle, or one that merely touches a screen
// edge, returns before anything is created. Otherwise each table row becomes a child object with
// its own emitter.
void At(const GameObject* widget) {
  ScreenRectF r = ScreenRectOf(widget);
  if (r.w <= 0 || r.h <= 0 || r.x + r.w <= 0 || r.y + r.h <= 0 || r.x >= Screen::width() || r.y >= Screen::height())
    return;
  GameObject* burst = EffectsLayer::Place("UnlockBurst", r);
  // The floor of 0.01 keeps a zero scale from dividing. A 400-wide widget at scale 2 gives a reach
  // of 200, so sparkles get speed 180 and stars 440.
  const float reach = std::clamp(std::max(r.w, r.h) / std::max(Screen::scale(), 0.01f), 120.0f, 300.0f);
  struct Spray {
    const char* name;
    const char* sprite;
    Color color;
    int count;
    float size, speed;
    unsigned seed;
  };
  const Spray sprays[] = {{"Sparkles", "art/ui/sparkle.svg", Color::White(), 10, 64, reach * 0.9f, 19},
                          {"Stars", "art/ui/star.svg", Color(1, 0.86f, 0.32f), 16, 42, reach * 2.2f, 7}};
  for (const Spray& s : sprays) {
    GameObject* o = GameObject::Create(s.name, burst);
    o->transform.Stretch();
    auto* p = o->AddComponent<ParticleEffect>();
    p->sprite = Sprite::Load(s.sprite);
    p->color = s.color;
    p->count = s.count;
    p->lifetime = kSeconds;
    p->speed = s.speed;
    p->size = s.size;
    p->loop = false;
    p->seed = s.seed;
  }
  // Shares kSeconds with the particle lifetime above, so both change together.
  EffectsLayer::EndAfter(burst, kSeconds);
}

}  // namespace UnlockBurst
