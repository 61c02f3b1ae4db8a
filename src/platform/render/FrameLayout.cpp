// The frame walk: anchored rectangles to screen rectangles, in draw order.
// Leans on the engine's tree and the widget components; draws nothing itself.
#include "platform/render/FrameLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

// Disjoint inputs give an inverted rectangle, not a zeroed one: x 0..10 with 20..30 yields x0 =
// 20, x1 = 10. Empty() is then true and Contains() matches no point, so callers need no special
// case.
PixRect PixRect::Intersect(const PixRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// Perspective pulls the mapped point towards the screen's centre. On a screen 800 wide with persp
// 0.5, x = 600 becomes 400 + 200 * 0.5 = 500.
Vector2 NodeFrame::ToScreen(Vector2 p) const {
  Vector2 s = m.Apply(p);
  if (persp == 1) return s;
  Vector2 c{Screen::width() * 0.5f, Screen::height() * 0.5f};
  return c + (s - c) * persp;
}

ScreenRectF NodeFrame::ScreenRect() const {
  // Two opposite corners are enough, as there is no rotation. They are sorted because y flips on
  // the way to the screen and a negative scale mirrors, so width and height never come out
  // negative.
  Vector2 a = ToScreen({x0, y0}), b = ToScreen({x1, y1});
  float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return {left, top, std::max(a.x, b.x) - left, std::max(a.y, b.y) - top};
}

NodeFrame FrameLayout::ScreenFrame() {
  float s = Screen::scale();
  NodeFrame f;
  // The negative y scale plus the height turns y-up into y-down: at height 600 and scale 2, layout
  // y = 0 lands on 600 (the bottom) and y = 300 on 0.
  f.m = {s, -s, 0, static_cast<float>(Screen::height())};
  f.x0 = 0;
  f.y0 = 0;
  f.x1 = Screen::width() / s;
  f.y1 = Screen::height() / s;
  return f;
}

float FrameLayout::CameraFocal() {
  Camera* cam = Camera::main();
  if (!cam || cam->orthographic) return 0;
  // Held at 1 or more, because 0 is the answer that means orthographic.
  return cam->focalLength > 1 ? cam->focalLength : 1;
}

// Animators move, scale and fade their subtree while enabled.
static const Animator* RunningAnimator(const GameObject* o) {
  for (auto& c : o->components())
    if (auto* a = ComponentCast<Animator>(c.get()); a && a->isActiveAndEnabled() && !a->keys.empty()) return a;
  return nullptr;
}

NodeFrame FrameLayout::ChildFrame(const NodeFrame& parent, const GameObject* o, Vector2 shift, float focal) {
  const RectTransform& t = o->transform;
  Vector3 pos = t.localPosition;
  Vector3 scale = t.localScale;
  float alpha = parent.alpha;
  // The animator's values are combined with copies, so the object's own transform stays as it was.
  if (const Animator* a = RunningAnimator(o)) {
    pos = pos + a->currentOffset;
    scale = {scale.x * a->currentScale.x, scale.y * a->currentScale.y, scale.z * a->currentScale.z};
    alpha *= a->currentAlpha;
  }
  // Anchors are fractions of the parent's rectangle and sizeDelta is added to the span between
  // them. Parent 0..400, anchors 0.25 and 0.75, sizeDelta -20: the span is 100..300 and w = 180;
  // with pivot 0.5 and no offset px = 200, so the rectangle runs 110..290.
  float pw = parent.x1 - parent.x0, ph = parent.y1 - parent.y0;
  float ax0 = parent.x0 + pw * t.anchorMin.x, ax1 = parent.x0 + pw * t.anchorMax.x;
  float ay0 = parent.y0 + ph * t.anchorMin.y, ay1 = parent.y0 + ph * t.anchorMax.y;
  float w = ax1 - ax0 + t.sizeDelta.x, h = ay1 - ay0 + t.sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * t.pivot.x + pos.x + shift.x;
  float py = ay0 + (ay1 - ay0) * t.pivot.y + pos.y + shift.y;

  NodeFrame f;
  // The rectangle is stored unscaled; the object's scale goes into the mapping alone, which its
  // children inherit through f.m.
  f.x0 = px - w * t.pivot.x;
  f.y0 = py - h * t.pivot.y;
  f.x1 = f.x0 + w;
  f.y1 = f.y0 + h;
  // Scale about the pivot: q -> P + (q - P) * scale, then the parent's mapping.
  f.m.sx = parent.m.sx * scale.x;
  f.m.sy = parent.m.sy * scale.y;
  // This offset keeps the pivot fixed while scaling. Parent sx = 2, tx = 0, px = 100, scale 1.5:
  // the new sx is 3 and tx = 2 * 100 * -0.5 = -100, so the pivot maps to 300 - 100 = 200, just
  // where the parent puts it.
  f.m.tx = parent.m.sx * px * (1 - scale.x) + parent.m.tx;
  f.m.ty = parent.m.sy * py * (1 - scale.y) + parent.m.ty;
  f.z = parent.z + pos.z;
  f.alpha = alpha;
  // The factor comes from the summed z, not from the parent's factor: focal 1000 at z 1000 gives
  // 0.5. The distance is held at 1 or more, so an object at or behind the camera causes no
  // division by zero and no mirroring.
  if (focal > 0) {
    float d = focal + f.z;
    f.persp = focal / (d < 1 ? 1 : d);
  }
  return f;
}

// Rounds the edges rather than the size, so rectangles sharing an edge share the pixel boundary
// too: x = 10.4, w = 5.3 becomes 10..16.
static PixRect ToPix(const ScreenRectF& r) {
  return {static_cast<int>(std::floor(r.x + 0.5f)), static_cast<int>(std::floor(r.y + 0.5f)),
          static_cast<int>(std::floor(r.x + r.w + 0.5f)), static_cast<int>(std::floor(r.y + r.h + 0.5f))};
}

void FrameLayout::Hash(uint64_t v) {
  // FNV-1a over 64-bit words: cheap and good enough to tell frames apart.
  signature_ ^= v;
  signature_ *= 1099511628211ull;
}

static uint64_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

static uint64_t ColorBits(const Color& c) {
  return (Bits(c.r) << 32 ^ Bits(c.g)) * 31 + (Bits(c.b) << 32 ^ Bits(c.a));
}

void FrameLayout::Build() {
  items_.clear();
  scrolls_.clear();
  // Restarting from the same seed on each walk is what makes signatures of two frames comparable.
  signature_ = 1469598103934665603ull;
  focal_ = CameraFocal();
  Hash(static_cast<uint64_t>(Screen::width()) << 32 | static_cast<uint32_t>(Screen::height()));
  Hash(Bits(focal_));

  struct Root {
    const GameObject* obj;
    int order;
  };
  std::vector<Root> roots;
  for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
    for (auto& r : s->roots) {
      if (r->destroyed() || !r->activeInHierarchy()) continue;
      const Canvas* canvas = r->GetComponent<Canvas>();
      // A root without a Canvas sorts as order 0.
      roots.push_back({r.get(), canvas ? canvas->sortingOrder : 0});
    }
  // The sort must be stable: at equal order the persistent scene's roots stay after the active
  // scene's, and so are drawn on top.
  std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.order < b.order; });

  NodeFrame screen = ScreenFrame();
  PixRect all{0, 0, Screen::width(), Screen::height()};
  for (const Root& r : roots) Visit(r.obj, screen, all, nullptr);
}

// The drawn parts of one object: its first enabled picture, label, button and particles, and
// the scroll view it may hold. Shared by the frame's walk and the walk of what is hidden.
static ScrollRect* TakeParts(const GameObject* o, const NodeFrame& f, const PixRect& clip, FrameItem& item) {
  item.obj = o;
  item.frame = f;
  item.rect = f.ScreenRect();
  item.clip = clip;
  ScrollRect* scroll = nullptr;
  for (auto& c : o->components()) {
    Component* comp = c.get();
    // A disabled component does not use up its slot; a later enabled one of the same kind can
    // still fill it.
    if (!comp->enabled()) continue;
    if (!item.image)
      if (auto* i = ComponentCast<Image>(comp)) {
        item.image = i;
        continue;
      }
    if (!item.text)
      if (auto* t = ComponentCast<Text>(comp)) {
        item.text = t;
        continue;
      }
    if (!item.button)
      if (auto* b = ComponentCast<Button>(comp)) {
        item.button = b;
        continue;
      }
    if (!item.particles)
      if (auto* p = ComponentCast<ParticleEffect>(comp)) {
        item.particles = p;
        continue;
      }
    if (!scroll)
      if (auto* sr = ComponentCast<ScrollRect>(comp)) scroll = sr;
  }
  return scroll;
}

// `pending` is the nearest strip above whose content object has not been reached yet. It is handed
// down through the objects in between until the content turns up.
void FrameLayout::Visit(const GameObject* o, const NodeFrame& parent, const PixRect& clip, const ScrollRect* pending) {
  if (o->destroyed() || !o->activeInHierarchy()) return;
  NodeFrame f;
  const ScrollRect* childPending = pending;
  if (pending && pending->content == o) {
    // The strip's content: measure it unshifted, clamp the offset, then shift it.
    NodeFrame unshifted = ChildFrame(parent, o, {0, 0}, focal_);
    // Measuring without the shift keeps the limit independent of the current offset. Only the
    // content and its direct, switched-on children count, by their right and bottom edges.
    ScreenRectF b = unshifted.ScreenRect();
    float bx1 = b.x + b.w, by1 = b.y + b.h;
    for (auto& ch : o->children()) {
      if (ch->destroyed() || !ch->activeSelf()) continue;
      ScreenRectF c = ChildFrame(unshifted, ch.get(), {0, 0}, focal_).ScreenRect();
      bx1 = std::max(bx1, c.x + c.w);
      by1 = std::max(by1, c.y + c.h);
    }
    ScrollInfo* info = nullptr;
    for (auto& s : scrolls_)
      if (s.scroll == pending) info = &s;
    if (info) {
      float unit = pending->horizontal ? std::fabs(parent.m.sx) * unshifted.persp : std::fabs(parent.m.sy) * unshifted.persp;
      float viewEnd = pending->horizontal ? info->view.x + info->view.w : info->view.y + info->view.h;
      float extra = (pending->horizontal ? bx1 : by1) - viewEnd;
      info->pixelsPerUnit = unit > 0 ? unit : 1;
      // Overhang in screen units is turned back into layout units: content ending at 900, view at
      // 600 and 2 pixels per unit give 300 / 2 = 150. Content that fits gives 0.
      info->maxOffset = extra > 0 ? extra / info->pixelsPerUnit : 0;
      auto* sr = const_cast<ScrollRect*>(pending);
      // Writes to the live component, before the shift below reads the offset, so the frame is
      // laid out with the clamped value.
      sr->offset = std::clamp(sr->offset, 0.0f, info->maxOffset);
    }
    // A growing offset moves content left, or up, since layout y points up.
    Vector2 shift = pending->horizontal ? Vector2{-pending->offset, 0} : Vector2{0, pending->offset};
    f = ChildFrame(parent, o, shift, focal_);
    childPending = nullptr;
  } else {
    f = ChildFrame(parent, o, {0, 0}, focal_);
  }

  FrameItem item;
  ScrollRect* scroll = TakeParts(o, f, clip, item);
  // An image on a button decides by its own raycastTarget; a button with no image takes clicks
  // over its whole rectangle.
  item.raycast = (item.image && item.image->raycastTarget) || (item.text && item.text->raycastTarget) ||
                 (item.button && !item.image);

  Hash(reinterpret_cast<uintptr_t>(o));
  Hash(Bits(item.rect.x) << 32 ^ Bits(item.rect.y));
  Hash(Bits(item.rect.w) << 32 ^ Bits(item.rect.h));
  Hash(Bits(f.alpha) ^ static_cast<uint64_t>(clip.x0 + clip.y0 * 7 + clip.x1 * 31 + clip.y1 * 131) << 32);
  if (item.image) {
    const Image* i = item.image;
    Hash(reinterpret_cast<uintptr_t>(i->sprite.get()));
    Hash(ColorBits(i->color));
    Hash(Bits(i->fillAmount) << 8 ^ static_cast<uint64_t>(i->type) << 2 ^ (i->preserveAspect ? 1 : 0));
    // Only whether feedback is running counts here, not its exact value, and only for the graphic
    // the button targets.
    if (item.button && item.button->targetGraphic == i)
      Hash((item.button->pressedFeedback > 0 ? 1 : 0) | (item.button->interactable ? 2 : 0));
  }
  if (item.text) {
    const Text* t = item.text;
    Hash(std::hash<std::string>{}(t->text));
    Hash(static_cast<uint64_t>(t->fontSize) << 8 ^ static_cast<uint64_t>(t->alignment) << 4 ^ (t->bold ? 1 : 0) ^
         static_cast<uint64_t>(t->outline) << 40 ^ static_cast<uint64_t>(t->verticalAlignment) << 2);
    Hash(ColorBits(t->color) ^ ColorBits(t->outlineColor) * 3);
  }
  if (item.particles) Hash(Bits(item.particles->time));
  // Added before the children are visited, so parents lie beneath them; HitTest depends on this
  // order.
  items_.push_back(item);

  PixRect childClip = clip;
  if (scroll && scroll->content) {
    // The strip itself keeps the outer clip; only its descendants are cut, and nested strips
    // narrow the clip further.
    childClip = clip.Intersect(ToPix(item.rect));
    // Must be recorded before the children are visited: the content looks this entry up to fill in
    // its limit and unit.
    scrolls_.push_back({scroll, 0, 1, item.rect});
    childPending = scroll;
  }
  for (auto& ch : o->children()) Visit(ch.get(), f, childClip, childPending);
}

void FrameLayout::BuildHidden(std::vector<FrameItem>& out) {
  out.clear();
  const float focal = CameraFocal();
  NodeFrame screen = ScreenFrame();
  // Not cut to the screen: a hidden strip may wait off the screen for the animation that
  // brings it in. Scroll strips still cut their content.
  constexpr int kFar = 1 << 24;
  PixRect all{-kFar, -kFar, kFar, kFar};
  for (Scene* s : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
    for (auto& r : s->roots)
      if (!r->destroyed() && r->activeInHierarchy()) VisitHidden(r.get(), screen, all, nullptr, false, focal, out);
}

void FrameLayout::VisitHidden(const GameObject* o, const NodeFrame& parent, const PixRect& clip, const ScrollRect* pending,
                              bool hidden, float focal, std::vector<FrameItem>& out) {
  // Below a switched-off object activeInHierarchy no longer tells objects apart, so each one's own
  // switch is tested.
  if (o->destroyed() || (hidden && !o->activeSelf())) return;
  // The first switched-off object on the way down starts a hidden part; below it, objects that
  // are switched off themselves stay out.
  if (!hidden && !o->activeSelf()) hidden = true;
  Vector2 shift{0, 0};
  const ScrollRect* childPending = pending;
  if (pending && pending->content == o) {
    // Only the lower bound is applied, to a local copy: this walk measures no limit and leaves the
    // component unchanged.
    const float offset = std::max(0.0f, pending->offset);
    shift = pending->horizontal ? Vector2{-offset, 0} : Vector2{0, offset};
    childPending = nullptr;
  }
  NodeFrame f = ChildFrame(parent, o, shift, focal);
  FrameItem item;
  ScrollRect* scroll = TakeParts(o, f, clip, item);
  // Objects without picture or label are not listed, yet their frame and clip still shape what
  // lies below them.
  if (hidden && (item.image || item.text)) out.push_back(item);
  PixRect childClip = clip;
  if (scroll && scroll->content) {
    childClip = clip.Intersect(ToPix(item.rect));
    childPending = scroll;
  }
  for (auto& ch : o->children()) VisitHidden(ch.get(), f, childClip, childPending, hidden, focal, out);
}

// Reads the items of the last Build, and the index holds only until the next one. Going backwards
// finds the last drawn first; edges are half-open, so neighbours sharing an edge do not both claim
// it.
int FrameLayout::HitTest(float x, float y) const {
  for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
    const FrameItem& it = items_[i];
    if (!it.raycast || !it.clip.Contains(x, y)) continue;
    if (x >= it.rect.x && x < it.rect.x + it.rect.w && y >= it.rect.y && y < it.rect.y + it.rect.h) return i;
  }
  return -1;
}
