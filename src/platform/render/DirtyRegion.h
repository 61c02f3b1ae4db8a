// The part of the screen to repaint: a few disjoint rectangles. A rectangle that meets another
// (overlapping or touching) is merged with it into their bounding box, and past kMaxRects the two
// whose merge adds the least area are merged, so a repaint never visits a pixel twice and a frame
// costs few passes over its drawing list. Leans on PixRect only.
#pragma once
#include <vector>

#include "platform/render/FrameLayout.h"

class DirtyRegion {
 public:
  static constexpr int kMaxRects = 8;

  // Rectangles are kept inside `limit` (the screen).
  void Reset(const PixRect& limit);
  void Add(const PixRect& r);
  void AddAll() { Add(limit_); }
  bool Empty() const { return rects_.empty(); }
  const std::vector<PixRect>& rects() const { return rects_; }
  // True when r shares a pixel with the region / lies inside one of its rectangles.
  bool Intersects(const PixRect& r) const;
  bool Covers(const PixRect& r) const;
  long long Area() const;

 private:
  PixRect limit_;
  std::vector<PixRect> rects_;
};
