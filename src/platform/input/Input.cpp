// Hit tests, clicks, drags and wheel scrolling over the frame geometry.
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/input/BackAction.h"
#include "platform/render/FrameLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"

namespace {

struct Pointer {
  bool down = false;
  bool dragging = false;
  float startX = 0, startY = 0, lastX = 0, lastY = 0;
  Button* pressed = nullptr;        // compared only, never dereferenced after the frame changed
  ScrollRect* scroll = nullptr;     // checked against the live layout before use
};
Pointer g_pointer;

// The Button that handles a click on this object: its own, or its nearest ancestor's.
Button* HandlerOf(const GameObject* o) {
  for (; o; o = o->parent())
    if (Button* b = o->GetComponent<Button>(); b && b->enabled()) return b;
  return nullptr;
}

Button* HitButton(const FrameLayout& layout, float x, float y) {
  int i = layout.HitTest(x, y);
  if (i < 0) return nullptr;
  return HandlerOf(layout.items()[i].obj);
}

const ScrollInfo* ScrollAt(const FrameLayout& layout, float x, float y) {
  int i = layout.HitTest(x, y);
  if (i >= 0)
    for (const GameObject* o = layout.items()[i].obj; o; o = o->parent())
      if (auto* sr = o->GetComponent<ScrollRect>())
        for (auto& s : layout.scrolls())
          if (s.scroll == sr) return &s;
  for (auto it = layout.scrolls().rbegin(); it != layout.scrolls().rend(); ++it) {
    const ScreenRectF& v = it->view;
    if (x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h) return &*it;
  }
  return nullptr;
}

const ScrollInfo* Live(const FrameLayout& layout, const ScrollRect* sr) {
  for (auto& s : layout.scrolls())
    if (s.scroll == sr) return &s;
  return nullptr;
}

void ScrollBy(const ScrollInfo& s, float logical) {
  s.scroll->offset = std::clamp(s.scroll->offset - logical / s.pixelsPerUnit, 0.0f, s.maxOffset);
}

}  // namespace

Button* Input::ButtonAt(float x, float y) {
  FrameLayout layout;
  layout.Build();
  Button* b = HitButton(layout, x, y);
  return b && b->interactable && b->isActiveAndEnabled() ? b : nullptr;
}

bool Input::TapAt(float x, float y) {
  FrameLayout layout;
  layout.Build();
  Button* b = HitButton(layout, x, y);
  return b && b->Click();
}

bool Input::PressBack() {
  FrameLayout layout;
  layout.Build();
  const auto& items = layout.items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* back = it->obj->GetComponent<BackAction>();
    if (!back || !back->enabled()) continue;
    Button* b = it->button ? it->button : HandlerOf(it->obj);
    if (!b || !b->interactable || !b->isActiveAndEnabled()) continue;
    // Only a button a finger could press: one under a popup's veil or a full-screen advert is
    // out of reach, so the key never acts on the screen behind them.
    const ScreenRectF& r = it->rect;
    if (HitButton(layout, r.x + r.w / 2, r.y + r.h / 2) != b) continue;
    return b->Click();
  }
  return false;
}

void Input::PointerDown(float x, float y) {
  FrameLayout layout;
  layout.Build();
  g_pointer = {};
  g_pointer.down = true;
  g_pointer.startX = g_pointer.lastX = x;
  g_pointer.startY = g_pointer.lastY = y;
  Button* b = HitButton(layout, x, y);
  if (b && b->interactable && b->isActiveAndEnabled()) {
    g_pointer.pressed = b;
    b->pressedFeedback = 0.25f;
  }
  if (const ScrollInfo* s = ScrollAt(layout, x, y)) g_pointer.scroll = s->scroll;
}

void Input::PointerMove(float x, float y) {
  if (!g_pointer.down) return;
  float dx = x - g_pointer.lastX, dy = y - g_pointer.lastY;
  g_pointer.lastX = x;
  g_pointer.lastY = y;
  if (!g_pointer.dragging) {
    if (std::hypot(x - g_pointer.startX, y - g_pointer.startY) < dragThreshold) return;
    g_pointer.dragging = true;
    g_pointer.pressed = nullptr;  // a drag is not a click
    dx = x - g_pointer.startX;
    dy = y - g_pointer.startY;
  }
  if (!g_pointer.scroll) return;
  FrameLayout layout;
  layout.Build();
  if (const ScrollInfo* s = Live(layout, g_pointer.scroll)) ScrollBy(*s, s->scroll->horizontal ? dx : dy);
}

bool Input::PointerUp(float x, float y) {
  if (!g_pointer.down) return false;
  PointerMove(x, y);
  Pointer p = g_pointer;
  g_pointer = {};
  if (p.dragging || !p.pressed) return false;
  FrameLayout layout;
  layout.Build();
  Button* b = HitButton(layout, x, y);
  return b && b == p.pressed && b->Click();
}

void Input::PointerCancel() { g_pointer = {}; }

bool Input::Wheel(float x, float y, float dx, float dy) {
  FrameLayout layout;
  layout.Build();
  const ScrollInfo* s = ScrollAt(layout, x, y);
  if (!s) return false;
  float steps = s->scroll->horizontal && dx != 0 ? -dx : dy;
  // Wheel away from the user goes back toward the start of the strip.
  s->scroll->offset = std::clamp(s->scroll->offset - steps * wheelStep, 0.0f, s->maxOffset);
  return true;
}
