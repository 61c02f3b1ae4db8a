// Hit tests, clicks, drags and wheel scrolling over the frame geometry.
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/BackAction.h"
#include "platform/render/FrameLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace {

struct Pointer {
  bool down = false;
  bool dragging = false;
  float startX = 0, startY = 0, lastX = 0, lastY = 0;
  Button* pressed = nullptr;        // compared only, never dereferenced after the frame changed
  ScrollRect* scroll = nullptr;     // checked against the live layout before use
};
Pointer g_pointer;
double g_lastTouchTime = -1e9;
long g_lastTouchFrame = -1;

void NoteTouch() {
  g_lastTouchTime = Time::realtimeSinceStartup;
  g_lastTouchFrame = Time::frameCount;
}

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

// Draw-order index of the strip's own object, or -1.
int IndexOf(const FrameLayout& layout, const ScrollRect* sr) {
  const auto& items = layout.items();
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k].obj == sr->gameObject()) return static_cast<int>(k);
  return -1;
}

const ScrollInfo* ScrollAt(const FrameLayout& layout, float x, float y) {
  int i = layout.HitTest(x, y);
  if (i >= 0)
    for (const GameObject* o = layout.items()[i].obj; o; o = o->parent())
      if (auto* sr = o->GetComponent<ScrollRect>())
        for (auto& s : layout.scrolls())
          if (s.scroll == sr) return &s;
  // A gap between a strip's items still scrolls it, unless something drawn above the strip takes
  // the point (a popup's veil, an advert, the share sheet): a drag never reaches what lies beneath.
  for (auto it = layout.scrolls().rbegin(); it != layout.scrolls().rend(); ++it) {
    const ScreenRectF& v = it->view;
    if (x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h && (i < 0 || IndexOf(layout, it->scroll) > i))
      return &*it;
  }
  return nullptr;
}

const ScrollInfo* Live(const FrameLayout& layout, const ScrollRect* sr) {
  for (auto& s : layout.scrolls())
    if (s.scroll == sr) return &s;
  return nullptr;
}

// The part of an item a finger can see: its rectangle inside its clip and the screen.
ScreenRectF VisiblePart(const FrameItem& it) {
  float x0 = std::max({it.rect.x, static_cast<float>(it.clip.x0)});
  float y0 = std::max({it.rect.y, static_cast<float>(it.clip.y0)});
  float x1 = std::min({it.rect.x + it.rect.w, static_cast<float>(it.clip.x1)});
  float y1 = std::min({it.rect.y + it.rect.h, static_cast<float>(it.clip.y1)});
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

const FrameItem* ItemOf(const FrameLayout& layout, const GameObject* o) {
  for (const FrameItem& it : layout.items())
    if (it.obj == o) return &it;
  return nullptr;
}

// Scrolls the nearest strip holding `o` so that rect `r` lies inside its view; false when no strip
// holds it or the strip cannot move further.
bool ScrollIntoView(const FrameLayout& layout, const GameObject* o, const ScreenRectF& r) {
  for (const GameObject* p = o->parent(); p; p = p->parent()) {
    auto* sr = p->GetComponent<ScrollRect>();
    if (!sr) continue;
    const ScrollInfo* s = Live(layout, sr);
    if (!s) return false;
    float start = sr->horizontal ? s->view.x : s->view.y, end = start + (sr->horizontal ? s->view.w : s->view.h);
    float a = sr->horizontal ? r.x : r.y, b = a + (sr->horizontal ? r.w : r.h);
    float shift = b > end ? std::min(b - end, a - start) : a < start ? a - start : 0;  // screen units
    float offset = std::clamp(sr->offset + shift / s->pixelsPerUnit, 0.0f, s->maxOffset);
    if (std::fabs(offset - sr->offset) < 1e-4f) return false;
    sr->offset = offset;
    return true;
  }
  return false;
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

// A touch "later" than now belongs to an earlier runtime whose clock has been restarted (tests).
void Input::Forget() {
  g_pointer = Pointer{};
  g_lastTouchTime = -1e9;
  g_lastTouchFrame = -1;
}

double Input::lastTouchTime() { return g_lastTouchTime > Time::realtimeSinceStartup ? -1e9 : g_lastTouchTime; }
long Input::lastTouchFrame() { return g_lastTouchTime > Time::realtimeSinceStartup ? -1 : g_lastTouchFrame; }
bool Input::touching() { return g_pointer.down; }

bool Input::TapAt(float x, float y) {
  NoteTouch();
  FrameLayout layout;
  layout.Build();
  Button* b = HitButton(layout, x, y);
  return b && b->Click();
}

bool Input::TapButton(Button* button, std::string* why) {
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  if (!button || !button->gameObject()) return fail("there is no button");
  const GameObject* o = button->gameObject();
  // Two strips at most stand between a button and the screen (a strip inside a scrolling panel).
  for (int pass = 0; pass < 3; ++pass) {
    FrameLayout layout;
    layout.Build();
    const FrameItem* item = ItemOf(layout, o);
    if (!item) return fail("it is not on the screen");
    ScreenRectF v = VisiblePart(*item);
    if (v.w < 1 || v.h < 1) {
      if (ScrollIntoView(layout, o, item->rect)) continue;
      return fail("it is not on the screen (outside the screen or its strip)");
    }
    // The centre first, then a grid over the visible part: any spot where the button is on top.
    for (int k = 0; k < 26; ++k) {
      float fx = k == 0 ? 0.5f : 0.1f + 0.2f * ((k - 1) % 5), fy = k == 0 ? 0.5f : 0.1f + 0.2f * ((k - 1) / 5);
      float x = v.x + v.w * fx, y = v.y + v.h * fy;
      if (HitButton(layout, x, y) == button) return TapAt(x, y) || fail("it did not take the tap");
    }
    int top = layout.HitTest(v.x + v.w / 2, v.y + v.h / 2);
    if (top < 0) return fail("no part of it takes a tap (its picture lets taps through)");
    return fail("it is covered by \"" + layout.items()[top].obj->Path() +
                "\" (an advert or a popup is on top of it)");
  }
  return fail("it is not on the screen (its strip does not scroll far enough)");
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
  NoteTouch();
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
  NoteTouch();
  PointerMove(x, y);
  Pointer p = g_pointer;
  g_pointer = {};
  if (p.dragging || !p.pressed) return false;
  FrameLayout layout;
  layout.Build();
  Button* b = HitButton(layout, x, y);
  return b && b == p.pressed && b->Click();
}

void Input::PointerCancel() {
  if (g_pointer.down) NoteTouch();
  g_pointer = {};
}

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
