// ScreenRectOf: the frame chain from the screen down to one object.
// Leans on FrameLayout's frame rules so the answer matches what is drawn.
#include "platform/render/ScreenRect.h"

#include <vector>

#include "platform/render/FrameLayout.h"
#include "platform/ui/ScrollRect.h"

ScreenRectF ScreenRectOf(const GameObject* obj) {
  if (!obj) return {};
  std::vector<const GameObject*> chain;
  for (const GameObject* o = obj; o; o = o->parent()) chain.push_back(o);
  float focal = FrameLayout::CameraFocal();
  NodeFrame f = FrameLayout::ScreenFrame();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject* o = *it;
    Vector2 shift{0, 0};
    for (const GameObject* a = o->parent(); a; a = a->parent())
      if (auto* sr = a->GetComponent<ScrollRect>(); sr && sr->content == o) {
        shift = sr->horizontal ? Vector2{-sr->offset, 0} : Vector2{0, sr->offset};
        break;
      }
    f = FrameLayout::ChildFrame(f, o, shift, focal);
  }
  return f.ScreenRect();
}
