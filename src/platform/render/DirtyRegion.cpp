// Merging rectangles of the dirty region.
#include "platform/render/DirtyRegion.h"

#include <algorithm>

namespace {
PixRect Union(const PixRect& a, const PixRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
// Widened before the multiplication, so the product of two int sides cannot overflow.
long long AreaOf(const PixRect& r) { return r.Empty() ? 0 : static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0); }
// The comparisons are inclusive, so rectangles that only share an edge or corner meet: one ending
// at x1 = 10 meets one starting at x0 = 10.
bool Meet(const PixRect& a, const PixRect& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }
}  // namespace

void DirtyRegion::Reset(const PixRect& limit) {
  limit_ = limit;
  rects_.clear();
}

void DirtyRegion::Add(const PixRect& in) {
  PixRect r = in.Intersect(limit_);
  if (r.Empty()) return;
  // Swallow every rectangle it meets; the grown rectangle may meet more, so look again.
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t i = 0; i < rects_.size(); ++i)
      if (Meet(rects_[i], r)) {
        r = Union(r, rects_[i]);
        rects_.erase(rects_.begin() + static_cast<long>(i));
        grew = true;
        break;
      }
  }
  // Here r meets nothing left in the list, which keeps the stored rectangles disjoint.
  rects_.push_back(r);
  while (static_cast<int>(rects_.size()) > kMaxRects) {
    size_t bi = 0, bj = 1;
    // Disjoint rectangles never make extra negative, so -1 can mean that no pair has been tried
    // yet.
    long long best = -1;
    for (size_t i = 0; i < rects_.size(); ++i)
      for (size_t j = i + 1; j < rects_.size(); ++j) {
        long long extra = AreaOf(Union(rects_[i], rects_[j])) - AreaOf(rects_[i]) - AreaOf(rects_[j]);
        if (best < 0 || extra < best) {
          best = extra;
          bi = i;
          bj = j;
        }
      }
    PixRect merged = Union(rects_[bi], rects_[bj]);
    // bj is greater than bi, so erasing it first leaves index bi valid.
    rects_.erase(rects_.begin() + static_cast<long>(bj));
    rects_.erase(rects_.begin() + static_cast<long>(bi));
    // The recursion ends because the list is now two shorter: nine rectangles drop to seven, and
    // this adds one at most.
    Add(merged);  // it may now meet others
  }
}

bool DirtyRegion::Intersects(const PixRect& r) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const PixRect& d) { return !d.Intersect(r).Empty(); });
}

bool DirtyRegion::Covers(const PixRect& r) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const PixRect& d) {
    return d.x0 <= r.x0 && d.y0 <= r.y0 && d.x1 >= r.x1 && d.y1 >= r.y1;
  });
}

// A plain sum is exact because the rectangles never overlap.
long long DirtyRegion::Area() const {
  long long a = 0;
  for (auto& r : rects_) a += AreaOf(r);
  return a;
}
