// Geometry of one frame: every active screen object's on-screen rectangle, clip, alpha and
// widgets, in draw order. Drawing, hit tests, scroll limits and the driver's rectangles all read
// this one walk, so what is clicked is exactly what is seen. Leans on the engine's object tree.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/ScreenRect.h"

class Image;
class Text;
class Button;
class ParticleEffect;
class ScrollRect;

// Maps an object's layout units (y up) to logical screen units (y down), before perspective.
struct Affine {
  float sx = 1, sy = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
};

// Whole-pixel rectangle [x0, x1) x [y0, y1) on the logical screen.
struct PixRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  PixRect Intersect(const PixRect& o) const;
  bool Contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// One object's frame: its rectangle in its own layout space and how that space reaches the screen.
struct NodeFrame {
  Affine m;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the object's rectangle (layout units, y up)
  float z = 0;                            // summed local z down the chain
  float persp = 1;                        // perspective factor f / (f + z); 1 when orthographic
  float alpha = 1;                        // inherited from animators
  // Logical screen point of a layout-space point, perspective included.
  Vector2 ToScreen(Vector2 p) const;
  ScreenRectF ScreenRect() const;
};

struct FrameItem {
  const GameObject* obj = nullptr;
  NodeFrame frame;
  ScreenRectF rect;  // on-screen rectangle
  PixRect clip;      // scroll strips clip their content
  Image* image = nullptr;
  Text* text = nullptr;
  ParticleEffect* particles = nullptr;
  Button* button = nullptr;
  bool raycast = false;  // blocks or takes clicks
};

struct ScrollInfo {
  ScrollRect* scroll = nullptr;
  float maxOffset = 0;        // layout units
  float pixelsPerUnit = 1;    // logical screen units per unit of offset
  ScreenRectF view;
};

class FrameLayout {
 public:
  // Walks the loaded scenes: roots by Canvas sortingOrder, then scene order (active scene, then
  // the persistent one), parent before children. Clamps scroll offsets into their strips.
  void Build();
  const std::vector<FrameItem>& items() const { return items_; }
  const std::vector<ScrollInfo>& scrolls() const { return scrolls_; }
  // A hash of everything that shows; equal signatures draw equal pictures.
  uint64_t signature() const { return signature_; }
  // The pictures of hidden parts of the loaded scenes (an object switched off under a shown
  // parent: a strip before it opens), laid out where they would be if switched on, scroll
  // strips at their current offsets. Nothing of the shown frame (items, scroll limits) changes.
  static void BuildHidden(std::vector<FrameItem>& out);
  // Index of the top-most click-taking item under the point, or -1.
  int HitTest(float x, float y) const;

  // The frame of the screen itself (parent of every root).
  static NodeFrame ScreenFrame();
  // The frame of object o inside its parent's frame; `shift` moves it (scroll offsets).
  // focal > 0: a perspective camera with that focal length; 0: orthographic.
  static NodeFrame ChildFrame(const NodeFrame& parent, const GameObject* o, Vector2 shift, float focal);
  // The main camera's focal length when it is in perspective, else 0.
  static float CameraFocal();

 private:
  void Visit(const GameObject* o, const NodeFrame& parent, const PixRect& clip, const ScrollRect* pending);
  static void VisitHidden(const GameObject* o, const NodeFrame& parent, const PixRect& clip, const ScrollRect* pending,
                          bool hidden, float focal, std::vector<FrameItem>& out);
  void Hash(uint64_t v);

  std::vector<FrameItem> items_;
  std::vector<ScrollInfo> scrolls_;
  uint64_t signature_ = 0;
  float focal_ = 0;
};
