// Painting the laid-out frame: plan, find what changed, repaint it.
//
// Why a partial repaint equals a full one: a pixel outside the repainted rectangles is touched
// only by operations that are in both frames, unchanged (same key) and in the same order (the
// longest run of them in order is kept; the rest count as changed), so it composes exactly as
// before. Inside a rectangle everything is drawn again over black, each operation clipped to
// the rectangle. Unscaled blits and fills give the same pixel whatever the clip; SDL's scaled
// blits do not (the clip moves their sampling), so a rectangle that meets a scaled blit grows to
// hold all of it.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/engine/Debug.h"
#include "platform/render/RasterCache.h"
#include "platform/render/RenderChecks.h"
#include "platform/render/RenderStats.h"
#include "platform/render/TextRasters.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"

namespace {
// Halves go up, towards plus infinity, also below zero: 2.5 gives 3 and -2.5 gives -2. Plain
// truncation would round differently on the two sides of the screen's edge, and a picture sliding
// across it would jump.
int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// The alpha scales only the colour's own alpha; red, green and blue stay unmultiplied.
Rgba8 ToRgba(const Color& c, float alpha) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha)}; }
// Drops the colour's alpha and gives an opaque value. LabelRequest puts a label's alpha into the
// tint instead.
uint32_t ToArgb(const Color& c) {
  return 0xff000000u | static_cast<uint32_t>(Byte(c.r)) << 16 | static_cast<uint32_t>(Byte(c.g)) << 8 | Byte(c.b);
}
PixRect ScreenPix() { return {0, 0, Screen::width(), Screen::height()}; }
PixRect ToPix(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
// The whole pixels a rectangle can reach (rounded outwards by one for safety of rounding).
PixRect Cover(const ScreenRectF& r) {
  return {static_cast<int>(std::floor(r.x)) - 1, static_cast<int>(std::floor(r.y)) - 1,
          static_cast<int>(std::ceil(r.x + r.w)) + 1, static_cast<int>(std::ceil(r.y + r.h)) + 1};
}

// The result depends on the order of the calls, so a source and a destination rectangle that swap
// values still give another key.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h * 1099511628211ull;
}
// Each field keeps its low 16 bits, so negative positions wrap (-1 becomes 0xffff) but stay
// distinct as long as coordinates lie within -32768 to 32767.
uint64_t RectBits(const SDL_Rect& r) {
  return static_cast<uint64_t>(static_cast<uint16_t>(r.x)) | static_cast<uint64_t>(static_cast<uint16_t>(r.y)) << 16 |
         static_cast<uint64_t>(static_cast<uint16_t>(r.w)) << 32 | static_cast<uint64_t>(static_cast<uint16_t>(r.h)) << 48;
}
uint64_t PixBits(const PixRect& r) { return RectBits({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}); }

// Looks at the first character alone: unset, empty or starting with 0 means no.
bool FullRepaintAsked() {
  const char* v = std::getenv("DD_FULL_REPAINT");
  return v && *v && *v != '0';
}

// Names one operation across frames: part 0 is an image's picture, 1 a label, and 2 + i the
// particle with index i. FindChanges pairs the new operations with the last frame's by it.
struct OwnerPart {
  const void* owner;
  uint32_t part;
  bool operator==(const OwnerPart&) const = default;
};
struct OwnerPartHash {
  size_t operator()(const OwnerPart& k) const {
    return std::hash<const void*>()(k.owner) * 31 + k.part;
  }
};
}  // namespace

Renderer& Renderer::Instance() {
  static auto* r = new Renderer();  // lives for the process; surfaces outlive SDL_Quit harmlessly
  return *r;
}

Renderer::Renderer() : partial_(!FullRepaintAsked()) {}

bool Renderer::EnsureSurface() {
  if (target_ && target_->w == Screen::width() && target_->h == Screen::height()) return true;
  target_ = MakeSurface(Screen::width(), Screen::height());
  if (!target_) {
    Debug::LogError(std::string("cannot create the screen surface: ") + SDL_GetError());
    return false;
  }
  // A new surface holds nothing of the last frame, so the old traces must go and the next paint
  // must cover everything; comparing against them would leave unpainted areas.
  paintedSignature_ = 0;
  fullRepaint_ = true;
  painted_.clear();
  return true;
}

bool Renderer::Prepare() {
  layout_.Build();
  return refinePending_ || layout_.signature() != paintedSignature_ || !target_ || target_->w != Screen::width() ||
         target_->h != Screen::height();
}

// Tells whether the size of something drawn is still changing, so that callers can scale an
// existing picture rather than make one for each passing size. For labels, h is the font's pixel
// size, not a height.
bool Renderer::Animating(const void* key, int w, int h, bool exact) {
  SizeSeen& s = sizes_[key];
  // Asked again within one paint (planning looks twice): the answer of the first look.
  if (s.serial != serial_) {
    // One skipped paint is forgiven: in paint 10, an entry last seen in paint 8 or 9 counts. After
    // a longer absence a new size is a fresh appearance, not movement.
    bool drawnJustBefore = s.serial >= serial_ - 2;
    if (drawnJustBefore && (s.w != w || s.h != h)) s.changed = serial_;
    // Stays true for kSettlePaints paints counted from the last change of size, so a short pause
    // in an animation does not set off a sharp rasterisation.
    s.moving = drawnJustBefore && serial_ - s.changed < kSettlePaints;
    s.serial = serial_;
    s.w = w;
    s.h = h;
  }
  // exact overrides the answer but not the record, so the tracking carries on correctly in later
  // paints.
  return s.moving && !exact;
}

bool Renderer::Paint(bool exact) {
  // The disk cache writes what this paint rasterises once the paint is over.
  RasterCache::WriteHold hold;
  ++serial_;
  refinePending_ = false;
  reRasterised_ = 0;
  zoomable_.clear();
  MakeMissingRasters(exact);
  if (!EnsureSurface()) return false;  // made while the pool rasterised, when it did
  Plan(exact);

  dirty_.Reset(ScreenPix());
  bool whole = fullRepaint_ || !partial_;
  if (whole) dirty_.AddAll();
  else FindChanges(dirty_);
  // Much of the screen changed: one pass over all of it is cheaper than several rectangles.
  if (!whole && dirty_.Area() * 10 > static_cast<long long>(Screen::width()) * Screen::height() * 7) dirty_.AddAll();
  Execute(dirty_);
  fullRepaint_ = false;
  lastRepainted_ = dirty_.Area();
  if (lastRepainted_ == static_cast<long long>(Screen::width()) * Screen::height()) ++fullRepaints_;
  for (auto& r : dirty_.rects()) changed_.Add(r);
  if (verify_) VerifyAgainstFullRepaint();

  painted_.clear();
  painted_.reserve(ops_.size());
  for (const DrawOp& op : ops_) painted_.push_back({op.owner, op.part, op.key, op.bounds});
  paintedSignature_ = layout_.signature();
  ops_.clear();  // rasters may go from here on
  preplannedOps_.clear();
  preplanned_ = false;
  SpriteRasters::Evict(serial_, rasterBudget);
  if (serial_ % 64 == 0) {
    TextRasters::Evict(serial_);
    // What was made ahead counts as used only when looked at: look again, or the caches let it go.
    aheadDone_ = 0;
    madeAhead_.clear();
    SpriteRasters::ReleaseFreedMemory();
    for (auto i = sizes_.begin(); i != sizes_.end();) i = i->second.serial < serial_ - 3 ? sizes_.erase(i) : std::next(i);
  }
  RasterCache::ReportProblems();
  return true;
}

void Renderer::MakeRoomAhead() {
  static bool made = false;
  if (made) return;
  made = true;
  rasterBudget += kAheadRoomBytes;
}

bool Renderer::WorkAhead(std::chrono::steady_clock::time_point until) {
  // Nothing is shown yet, or what is hidden was made for this same frame.
  if (!target_ || aheadDone_ == paintedSignature_) return true;
  const long long screen = static_cast<long long>(Screen::width()) * Screen::height();
  FrameLayout::BuildHidden(hidden_);
  // One batch at a time, each small enough to end well within a frame's spare time.
  constexpr long long kBatchPixels = 96 * 1024;
  std::vector<Sprite*> bounds;
  std::vector<SpriteRasters::Request> batch;
  struct AheadSize {
    const Sprite* sprite;
    int w, h;
  };
  constexpr long kAheadSizesPerSprite = 2;
  std::vector<AheadSize> aheadSizes;
  long long pixels = 0;
  size_t bytes = Raster::TotalBytes();
  bool all = true;
  bool worked = false;  // something made or gathered in this call
  // A large layer on the screen (the dressed figure) may be zoomed into when a strip opens, and
  // then rasterises only its visible part, which must be learnt first: learnt now, not in the
  // zoom's frames. (The last paint noted them: what it laid out may be gone since.)
  for (const SpritePtr& sprite : zoomable_) {
    bounds.push_back(sprite.get());
    worked = true;
  }
  zoomable_.clear();
  for (const FrameItem& it : hidden_) {
    // Out of time once something is made or gathered (the gathered is still made): look-ups
    // alone go on, or a slice shorter than the look-ups would never get past them.
    if (worked && std::chrono::steady_clock::now() >= until) {
      all = false;
      break;
    }
    if (it.text && !it.clip.Empty()) {
      TextRequest req;
      if (HiddenLabelRequest(it, &req)) {
        // Made when missing, one at a time (a label is small); a made one counts as used now.
        const long before = TextRasters::renders();
        float k = 1;
        TextRasters::Get(it.text, req, false, serial_, &k);
        if (TextRasters::renders() != before) {
          all = false;
          worked = true;
        }
      }
    }
    if (!it.image) continue;
    const Image& img = *it.image;
    Sprite* sprite = img.sprite.get();
    if (!sprite || it.clip.Empty() || !SpriteRasters::Drawable(*sprite)) continue;
    ScreenRectF r = it.rect;
    if (Cover(r).Intersect(it.clip).Empty()) continue;  // scrolled out of its strip
    if (img.preserveAspect) {
      float sw = sprite->width, sh = sprite->height;
      if (sprite->trimmed) {
        if (!sprite->trimKnown) {
          bounds.push_back(sprite);
          worked = true;
          continue;
        }
        if (!SpriteRasters::EnsureTrim(*sprite)) continue;
        sw = sprite->trimW;
        sh = sprite->trimH;
      }
      if (sw > 0 && sh > 0 && r.w > 0 && r.h > 0) {
        float k = std::min(r.w / sw, r.h / sh);
        r.w = sw * k;
        r.h = sh * k;
      }
    }
    const int w = Round(r.w), h = Round(r.h);
    // Only whole pictures of moderate size: what a large one needs depends on where it shows.
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h * 2 >= screen) continue;
    if (SpriteRasters::NeedsBounds(*sprite, w, h)) {
      bounds.push_back(sprite);
      worked = true;
      continue;
    }
    // A sprite keeps pictures of a few sizes only: one drawn at many (a plain panel) is made
    // ahead at its first sizes, or each pass would push out the picture the last one made.
    auto seen = std::find_if(aheadSizes.begin(), aheadSizes.end(),
                             [&](const AheadSize& a) { return a.sprite == sprite && a.w == w && a.h == h; });
    if (seen == aheadSizes.end()) {
      if (std::count_if(aheadSizes.begin(), aheadSizes.end(), [&](const AheadSize& a) { return a.sprite == sprite; }) >=
          kAheadSizesPerSprite)
        continue;
      aheadSizes.push_back({sprite, w, h});
    }
    if (SpriteRasters::Find(*sprite, w, h, serial_)) continue;
    if (madeAhead_.count({sprite, w, h})) continue;
    all = false;
    const size_t size = static_cast<size_t>(w) * h * 4;
    if (bytes + size > rasterBudget) continue;  // never at the cost of what the screen draws
    bytes += size;
    worked = true;
    madeAhead_.insert({sprite, w, h});
    batch.push_back({sprite, w, h, {0, 0, 0, 0}});
    pixels += static_cast<long long>(w) * h;
    if (pixels >= kBatchPixels) {
      SpriteRasters::MakeAll(batch, serial_);
      batch.clear();
      pixels = 0;
    }
  }
  if (!bounds.empty()) {
    SpriteRasters::LearnBounds(bounds);
    all = false;
  }
  if (!batch.empty()) SpriteRasters::MakeAll(batch, serial_);
  if (all) aheadDone_ = paintedSignature_;
  return all;
}

// Hands over the region and starts a new one, so each change is reported once.
std::vector<PixRect> Renderer::TakeChangedRegion() {
  std::vector<PixRect> out = changed_.rects();
  changed_.Reset(ScreenPix());
  return out;
}

// ---- Planning ----

void Renderer::MakeMissingRasters(bool exact) {
  // Visible parts first (they decide sizes and what to rasterise), then the pictures, in one
  // batch; a few rounds at most, since each round only learns what the last one asked for.
  bool labelsDone = false;
  preplanned_ = false;
  for (int round = 0; round < 4; ++round) {
    Needs needs;
    // The first round also keeps each picture's operation: when nothing is missing (most
    // frames), planning takes them as they are instead of working them out again.
    const bool keep = round == 0;
    if (keep) {
      ops_.clear();
      imageOp_.assign(layout_.items().size(), -1);
    }
    for (size_t i = 0; i < layout_.items().size(); ++i) {
      const FrameItem& it = layout_.items()[i];
      if (!it.image || it.clip.Empty()) continue;
      const size_t before = ops_.size();
      PlanImage(it, exact, &needs, keep);
      if (keep && ops_.size() > before) imageOp_[i] = static_cast<int>(before);
    }
    if (keep && needs.bounds.empty() && needs.rasters.empty()) {
      preplanned_ = true;
      preplannedOps_.swap(ops_);
      ops_.clear();
      return;
    }
    if (keep) ops_.clear();
    if (!needs.bounds.empty()) {
      SpriteRasters::LearnBounds(needs.bounds);
      continue;
    }
    if (needs.rasters.empty()) return;
    // Room for what is about to be made, before it is made.
    size_t incoming = 0;
    for (const auto& r : needs.rasters)
      incoming += static_cast<size_t>(r.window.w > 0 ? r.window.w : r.w) * (r.window.w > 0 ? r.window.h : r.h) * 4;
    SpriteRasters::Evict(serial_, rasterBudget, incoming);
    // While the pool rasterises: the labels, in the same pool, and meanwhile a new screen
    // surface (zeroing megabytes of fresh pages takes a while).
    SpriteRasters::MakeAll(needs.rasters, serial_, [&] {
      if (labelsDone) return;
      labelsDone = true;
      MakeMissingLabels(exact, [&] { EnsureSurface(); });
    });
  }
}

void Renderer::Plan(bool exact) {
  ops_.clear();
  for (size_t i = 0; i < layout_.items().size(); ++i) {
    const FrameItem& it = layout_.items()[i];
    if (it.clip.Empty()) continue;
    if (it.image) {
      if (!preplanned_) PlanImage(it, exact, nullptr);
      else if (imageOp_[i] >= 0) ops_.push_back(preplannedOps_[static_cast<size_t>(imageOp_[i])]);
    }
    if (it.text) PlanText(it, exact);
    if (it.particles) PlanParticles(it);
  }
}

// Picks the part of a w x h picture worth rasterising, in the picture's own pixels. An all-zero
// rectangle means the whole picture.
SDL_Rect Renderer::Window(int x0, int y0, int w, int h, const PixRect& clip) {
  PixRect shown = PixRect{x0, y0, x0 + w, y0 + h}.Intersect(clip).Intersect(ScreenPix());
  long long full = static_cast<long long>(w) * h;
  long long part = static_cast<long long>(shown.x1 - shown.x0) * (shown.y1 - shown.y0);
  long long screen = static_cast<long long>(Screen::width()) * Screen::height();
  // On a 720x1280 screen (921,600 pixels), a picture under 460,800 pixels is made whole, and so is
  // one with at least 70% showing. A 2000x2000 picture filling that screen shows about 23% and
  // gets a window.
  if (shown.Empty() || full * 2 < screen || part * 10 >= full * 7) return {0, 0, 0, 0};
  // On a grid, so that a picture that moves a little keeps its raster.
  auto down = [](int v) { return v / kWindowGrid * kWindowGrid; };
  // Rounding outwards keeps the visible part inside the window: with a grid of 64, a visible span
  // of 70 to 130 becomes 64 to 192. Integer division suffices in both helpers, as the visible part
  // never starts before the picture does.
  auto up = [](int v) { return (v + kWindowGrid - 1) / kWindowGrid * kWindowGrid; };
  int wx0 = std::max(0, down(shown.x0 - x0)), wy0 = std::max(0, down(shown.y0 - y0));
  // The picture's far edge need not lie on the grid, so the window is cut back to it.
  int wx1 = std::min(w, up(shown.x1 - x0)), wy1 = std::min(h, up(shown.y1 - y0));
  return {wx0, wy0, wx1 - wx0, wy1 - wy0};
}

Raster* Renderer::ChooseRaster(Sprite& sprite, int w, int h, const SDL_Rect& window, bool animating, bool exact,
                               Needs* needs) {
  if (Raster* r = SpriteRasters::Find(sprite, w, h, serial_, window)) return r;
  bool standIn = animating || (!exact && reRasterised_ > kReRasterPixels);
  if (standIn)
    if (Raster* r = SpriteRasters::Closest(sprite, w, h, serial_)) {
      refinePending_ = true;
      return r;
    }
  if (needs) {
    if (SpriteRasters::Closest(sprite, w, h, serial_))
      reRasterised_ += window.w > 0 ? static_cast<long long>(window.w) * window.h : static_cast<long long>(w) * h;
    needs->rasters.push_back({&sprite, w, h, window});
    return nullptr;
  }
  // Could not be made: the nearest picture there is, if any.
  Raster* r = SpriteRasters::Closest(sprite, w, h, serial_);
  if (r) refinePending_ = true;
  return r;
}

void Renderer::PlanImage(const FrameItem& it, bool exact, Needs* needs, bool keep) {
  const Image& img = *it.image;
  Color c = img.color;
  if (it.button && it.button->targetGraphic == &img) {
    // A button's own tint of its picture: darker while pressed, faded while not interactable.
    if (!it.button->interactable) c = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
    else if (it.button->pressedFeedback > 0) c = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
  }
  Rgba8 tint = ToRgba(c, it.frame.alpha);
  if (tint.a == 0) return;
  ScreenRectF r = it.rect;
  // Nothing of it can show: never look at its pixels.
  if (Cover(r).Intersect(it.clip).Intersect(ScreenPix()).Empty()) return;
  Sprite* sprite = img.sprite.get();
  if (sprite && !SpriteRasters::Drawable(*sprite)) return;
  if (sprite && img.preserveAspect) {
    float sw = sprite->width, sh = sprite->height;
    if (sprite->trimmed) {
      if (!sprite->trimKnown && needs) {
        needs->bounds.push_back(sprite);
        return;
      }
      if (!SpriteRasters::EnsureTrim(*sprite)) return;
      sw = sprite->trimW;
      sh = sprite->trimH;
    }
    if (sw > 0 && sh > 0 && r.w > 0 && r.h > 0) {
      float k = std::min(r.w / sw, r.h / sh);
      float w = sw * k, h = sh * k;
      r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
  }
  int x0 = Round(r.x), y0 = Round(r.y), w = Round(r.w), h = Round(r.h);
  if (w <= 0 || h <= 0) return;
  float fill = img.type == Image::Type::Filled ? std::clamp(img.fillAmount, 0.0f, 1.0f) : 1.0f;
  int fw = fill >= 1 ? w : Round(w * fill);
  if (fw <= 0) return;
  if (!sprite) {
    if (!needs || keep) AddFill(it, {x0, y0, x0 + fw, y0 + h}, tint);
    return;
  }
  if (needs && SpriteRasters::NeedsBounds(*sprite, w, h)) {
    needs->bounds.push_back(sprite);
    return;
  }
  if (!sprite->trimmed && static_cast<long long>(w) * h * 8 >= static_cast<long long>(Screen::width()) * Screen::height() &&
      SpriteRasters::NeedsBounds(*sprite, w * kZoomAhead, h * kZoomAhead) &&
      std::find(zoomable_.begin(), zoomable_.end(), img.sprite) == zoomable_.end())
    zoomable_.push_back(img.sprite);
  bool animating = Animating(&img, w, h, exact);
  Raster* raster = ChooseRaster(*sprite, w, h, Window(x0, y0, w, h, it.clip), animating, exact, needs);
  if (!raster || (needs && !keep)) return;
  // The kept (visible) part of the full picture, cut at the fill line, mapped onto the rectangle.
  float kx = static_cast<float>(w) / raster->fullW, ky = static_cast<float>(h) / raster->fullH;
  int cut = fw == w ? raster->fullW : Round(raster->fullW * fill);
  int ix0 = raster->offX, ix1 = std::min(raster->offX + raster->w(), cut);
  if (ix1 <= ix0) return;
  int dx0 = x0 + Round(ix0 * kx), dx1 = x0 + Round(ix1 * kx);
  int dy0 = y0 + Round(raster->offY * ky), dy1 = y0 + Round((raster->offY + raster->h()) * ky);
  AddBlit(it, 0, raster, {0, 0, ix1 - ix0, raster->h()}, {dx0, dy0, dx1 - dx0, dy1 - dy0}, tint, it.clip);
}

namespace {
// What the label of an item asks the label cache for, wherever the item is.
bool LabelOf(const FrameItem& it, TextRequest* req) {
  const Text& t = *it.text;
  if (t.text.empty()) return false;
  float unit = std::fabs(it.frame.m.sy) * it.frame.persp;
  req->pixelSize = Round(t.fontSize * unit);
  req->boxW = Round(it.rect.w);
  req->boxH = Round(it.rect.h);
  req->outline = t.outline > 0 ? std::max(1, Round(t.outline * unit)) : 0;
  if (req->pixelSize <= 0 || req->boxW <= 0 || req->boxH <= 0) return false;
  req->text = t.text;
  req->color = ToArgb(t.color);
  req->outlineColor = ToArgb(t.outlineColor);
  req->bold = t.bold;
  req->align = t.alignment == Text::Align::Left ? 0 : t.alignment == Text::Align::Right ? 2 : 1;
  return true;
}
}  // namespace

bool Renderer::LabelRequest(const FrameItem& it, TextRequest* req, PixRect* clip, Rgba8* tint) const {
  const Text& t = *it.text;
  if (!LabelOf(it, req)) return false;
  *tint = {255, 255, 255, Byte(t.color.a * it.frame.alpha)};
  if (tint->a == 0) return false;
  int x0 = Round(it.rect.x), y0 = Round(it.rect.y);
  // Labels stay inside their rectangle (an outline may reach just past it).
  int m = req->outline + 1;
  *clip = it.clip.Intersect({x0 - m, y0 - m, x0 + req->boxW + m, y0 + req->boxH + m}).Intersect(ScreenPix());
  return !clip->Empty();  // off screen: not rendered at all
}

bool Renderer::HiddenLabelRequest(const FrameItem& it, TextRequest* req) {
  // A hidden strip may wait off the screen, or faded out, for the animation that brings it in:
  // only its own strip cuts it.
  if (it.text->color.a <= 0 || Cover(it.rect).Intersect(it.clip).Empty()) return false;
  return LabelOf(it, req);
}

void Renderer::MakeMissingLabels(bool exact, const std::function<void()>& meanwhile) {
  std::vector<TextRasters::Request> requests;
  for (const FrameItem& it : layout_.items()) {
    if (!it.text || it.clip.Empty()) continue;
    TextRasters::Request r;
    PixRect clip;
    Rgba8 tint;
    if (!LabelRequest(it, &r.req, &clip, &tint)) continue;
    r.label = it.text;
    // Must pass the same key and sizes as PlanText. The first call in a paint settles the answer,
    // and PlanText then gets the same one.
    r.approximate = Animating(it.text, r.req.boxW, r.req.pixelSize, exact);
    requests.push_back(std::move(r));
  }
  TextRasters::MakeAll(requests, serial_, meanwhile);
}

void Renderer::PlanText(const FrameItem& it, bool exact) {
  const Text& t = *it.text;
  TextRequest req;
  PixRect clip;
  Rgba8 tint;
  if (!LabelRequest(it, &req, &clip, &tint)) return;
  float k = 1;
  Raster* raster = TextRasters::Get(&t, req, Animating(&t, req.boxW, req.pixelSize, exact), serial_, &k);
  if (!raster) return;
  if (k != 1) refinePending_ = true;
  int w = Round(raster->w() * k), h = Round(raster->h() * k);
  int x0 = Round(it.rect.x), y0 = Round(it.rect.y);
  // In a box 100 wide, a label 40 wide starts at 0, 60 or 30 for left, right or centre. One wider
  // than its box sticks out and is trimmed by clip.
  int x = req.align == 0 ? x0 : req.align == 2 ? x0 + req.boxW - w : x0 + (req.boxW - w) / 2;
  int y = t.verticalAlignment == Text::VAlign::Top      ? y0
          : t.verticalAlignment == Text::VAlign::Bottom ? y0 + req.boxH - h
                                                        : y0 + (req.boxH - h) / 2;
  AddBlit(it, 1, raster, {0, 0, raster->w(), raster->h()}, {x, y, w, h}, tint, clip);
}

// A white disc, made once for each size and coloured by the tint when drawn. Sizes above 512 share
// the largest disc, which the blit then scales up.
Raster* Renderer::Dot(int size) {
  size = std::clamp(size, 1, 512);
  auto& slot = dots_[size];
  if (slot) return slot.get();
  SurfacePtr s = MakeSurface(size, size);
  float r = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      // Solid out to 60% of the radius, then fading evenly to nothing at the rim: at d = 0.8 the
      // alpha is 0.5.
      float a = std::clamp((1 - d) * 2.5f, 0.0f, 1.0f);
      row[x] = static_cast<uint32_t>(a * 255 + 0.5f) << 24 | 0xffffff;
    }
  }
  slot = std::make_unique<Raster>(std::move(s));
  return slot.get();
}

// Particles keep no state between frames. Each one's place, size and alpha are worked out from the
// effect's time, its seed and the particle's index, so the same time gives the same picture.
void Renderer::PlanParticles(const FrameItem& it) {
  const ParticleEffect& p = *it.particles;
  if (p.count <= 0 || p.lifetime <= 0) return;
  const NodeFrame& f = it.frame;
  Vector2 centre{(f.x0 + f.x1) / 2, (f.y0 + f.y1) / 2};
  float unit = std::fabs(f.m.sy) * f.persp;
  for (int i = 0; i < p.count; ++i) {
    // A looping effect spreads its births over one lifetime: 4 particles living 2 seconds start at
    // 0, 0.5, 1 and 1.5. Otherwise all start together.
    float birth = p.loop ? p.lifetime * i / p.count : 0;
    if (p.time < birth) continue;
    float age = p.loop ? std::fmod(p.time - birth, p.lifetime) : p.time;
    if (age >= p.lifetime) continue;
    float u = age / p.lifetime;
    // A fixed spray per particle, from the effect's seed.
    uint32_t h = (p.seed * 2654435761u) ^ (static_cast<uint32_t>(i) * 40503u + 0x9e3779b9u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // The low 16 bits choose a direction over the full turn, and the next 8 choose a speed between
    // 45% and 100% of the effect's, so the two vary independently.
    float angle = (h & 0xffff) / 65536.0f * 6.2831853f;
    float speed = p.speed * (0.45f + 0.55f * ((h >> 16) & 0xff) / 255.0f);
    Vector2 pos = centre + Vector2{std::cos(angle), std::sin(angle)} * (speed * age) +
                  Vector2{0, -0.5f * p.speed * 0.8f * age * age};
    Vector2 s = f.ToScreen(pos);
    // Shrinks to 60% of the starting size over the particle's life, while the alpha below falls to
    // zero, so it does not pop out at the end.
    int size = Round(p.size * (1 - 0.4f * u) * unit);
    if (size <= 0) continue;
    Rgba8 tint = ToRgba(p.color, f.alpha * (1 - u));
    if (tint.a == 0) continue;
    SDL_Rect dst{Round(s.x) - size / 2, Round(s.y) - size / 2, size, size};
    if (ToPix(dst).Intersect(it.clip).Intersect(ScreenPix()).Empty()) continue;
    // Particles shrink every frame: they always scale a cached picture.
    Raster* raster = p.sprite ? SpriteRasters::Get(*p.sprite, size, size, true, serial_) : Dot(size);
    if (!raster) continue;
    AddBlit(it, 2 + static_cast<uint32_t>(i), raster, {0, 0, raster->w(), raster->h()}, dst, tint, it.clip);
  }
}

void Renderer::AddBlit(const FrameItem& it, uint32_t part, Raster* raster, const SDL_Rect& src, const SDL_Rect& dst,
                       Rgba8 tint, const PixRect& clip) {
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0 || tint.a == 0) return;
  DrawOp op;
  op.owner = part == 1 ? static_cast<const void*>(it.text) : part == 0 ? static_cast<const void*>(it.image)
                                                                     : static_cast<const void*>(it.particles);
  op.part = part;
  // FindChanges relies on this flag to repaint a scaled blit whole.
  op.scaled = src.w != dst.w || src.h != dst.h;
  op.color = tint;
  op.clip = clip.Intersect(ScreenPix());
  op.src = src;
  op.dst = dst;
  op.raster = raster;
  op.rasterId = raster->id;
  op.bounds = ToPix(dst).Intersect(op.clip);
  if (op.bounds.Empty()) return;
  // The key takes in everything that decides the pixels: raster, source, destination, clip and
  // tint. Anything new that affects drawing must be mixed in too, or a partial repaint will miss
  // its changes. The raster's id is used because an address can be reused by a later raster.
  uint64_t k = Mix(raster->id, RectBits(src));
  k = Mix(k, RectBits(dst));
  k = Mix(k, PixBits(op.clip));
  // Bit 40 marks a blit and bit 41 a fill, which keeps the two kinds of key apart.
  op.key = Mix(k, static_cast<uint64_t>(tint.r) | tint.g << 8 | tint.b << 16 | static_cast<uint64_t>(tint.a) << 24 | 1ull << 40);
  ops_.push_back(op);
}

// Names no raster, which is how Draw tells a plain fill from a blit.
void Renderer::AddFill(const FrameItem& it, const PixRect& rect, Rgba8 color) {
  DrawOp op;
  op.owner = it.image;
  op.color = color;
  op.clip = it.clip.Intersect(ScreenPix());
  op.dst = {rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0};
  op.bounds = rect.Intersect(op.clip);
  if (op.bounds.Empty()) return;
  uint64_t k = Mix(RectBits(op.dst), PixBits(op.clip));
  op.key = Mix(k, static_cast<uint64_t>(color.r) | color.g << 8 | color.b << 16 | static_cast<uint64_t>(color.a) << 24 | 2ull << 40);
  ops_.push_back(op);
}

// ---- What changed ----

void Renderer::FindChanges(DirtyRegion& dirty) {
  // Most frames draw the same operations in the same order as the last one (a widget draws one
  // operation of each part): then only those whose key changed differ, with nothing to match.
  bool sameList = ops_.size() == painted_.size();
  for (size_t i = 0; sameList && i < ops_.size(); ++i)
    sameList = ops_[i].owner == painted_[i].owner && ops_[i].part == painted_[i].part;
  if (sameList) {
    for (size_t i = 0; i < ops_.size(); ++i)
      if (ops_[i].key != painted_[i].key) {
        dirty.Add(ops_[i].bounds);
        dirty.Add(painted_[i].bounds);
      }
    GrowAroundScaledBlits(dirty);
    return;
  }
  std::unordered_map<OwnerPart, size_t, OwnerPartHash> before;
  before.reserve(painted_.size() * 2);
  for (size_t j = 0; j < painted_.size(); ++j) before.emplace(OwnerPart{painted_[j].owner, painted_[j].part}, j);
  std::vector<char> kept(painted_.size(), 0);
  // Operations present and unchanged in both frames, with their index in the last frame.
  std::vector<size_t> same, at;
  for (size_t i = 0; i < ops_.size(); ++i) {
    const DrawOp& op = ops_[i];
    auto f = before.find({op.owner, op.part});
    if (f == before.end()) {
      dirty.Add(op.bounds);
      continue;
    }
    const Trace& old = painted_[f->second];
    kept[f->second] = 1;
    if (old.key != op.key) {
      dirty.Add(op.bounds);
      dirty.Add(old.bounds);
      continue;
    }
    same.push_back(i);
    at.push_back(f->second);
  }
  for (size_t j = 0; j < painted_.size(); ++j)
    if (!kept[j]) dirty.Add(painted_[j].bounds);
  // Of the unchanged ones, the longest run still in the old order stays; the others moved.
  std::vector<size_t> tails, tailIdx, prev(at.size(), SIZE_MAX);
  for (size_t i = 0; i < at.size(); ++i) {
    size_t pos = std::lower_bound(tails.begin(), tails.end(), at[i]) - tails.begin();
    if (pos == tails.size()) {
      tails.push_back(at[i]);
      tailIdx.push_back(i);
    } else {
      tails[pos] = at[i];
      tailIdx[pos] = i;
    }
    prev[i] = pos > 0 ? tailIdx[pos - 1] : SIZE_MAX;
  }
  std::vector<char> inOrder(at.size(), 0);
  for (size_t i = tailIdx.empty() ? SIZE_MAX : tailIdx.back(); i != SIZE_MAX; i = prev[i]) inOrder[i] = 1;
  for (size_t i = 0; i < at.size(); ++i)
    if (!inOrder[i]) {
      dirty.Add(ops_[same[i]].bounds);
      dirty.Add(painted_[at[i]].bounds);
    }
  GrowAroundScaledBlits(dirty);
}

void Renderer::GrowAroundScaledBlits(DirtyRegion& dirty) const {
  if (dirty.Empty()) return;
  // A scaled blit is drawn whole or not at all.
  for (bool grew = true; grew;) {
    grew = false;
    for (const DrawOp& op : ops_)
      if (op.scaled && dirty.Intersects(op.bounds) && !dirty.Covers(op.bounds)) {
        dirty.Add(op.bounds);
        grew = true;
      }
  }
}

// ---- Drawing ----

void Renderer::Draw(const DrawOp& op) {
  if (!op.raster) painter_.Fill({op.dst.x, op.dst.y, op.dst.x + op.dst.w, op.dst.y + op.dst.h}, op.color);
  else painter_.Blit(*op.raster, op.src, op.dst, op.color);
}

// Everything that decides an operation's pixels.
uint64_t Renderer::OpSignature(uint64_t h, const DrawOp& op) {
  h = Mix(h, op.key);
  h = Mix(h, op.scaled);
  h = Mix(h, (uint64_t(op.color.r) << 24) | (uint64_t(op.color.g) << 16) | (uint64_t(op.color.b) << 8) | op.color.a);
  for (int v : {op.clip.x0, op.clip.y0, op.clip.x1, op.clip.y1, op.bounds.x0, op.bounds.y0, op.bounds.x1, op.bounds.y1,
                op.src.x, op.src.y, op.src.w, op.src.h, op.dst.x, op.dst.y, op.dst.w, op.dst.h})
    h = Mix(h, static_cast<uint32_t>(v));
  return h;
}

namespace {

long long AreaOf(const PixRect& r) { return r.Empty() ? 0 : static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0); }

bool Inside(const PixRect& inner, const PixRect& outer) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

void CopyOut(const SDL_Surface* s, const PixRect& r, std::vector<uint32_t>& px) {
  const int w = r.x1 - r.x0;
  px.resize(static_cast<size_t>(w) * (r.y1 - r.y0));
  for (int y = r.y0; y < r.y1; ++y)
    std::memcpy(&px[static_cast<size_t>(y - r.y0) * w], static_cast<const uint8_t*>(s->pixels) + y * s->pitch + r.x0 * 4,
                static_cast<size_t>(w) * 4);
}

// Copies the part `area` of a saved rectangle `r` back to the screen.
void CopyIn(SDL_Surface* s, const PixRect& r, const std::vector<uint32_t>& px, const PixRect& area) {
  const int w = r.x1 - r.x0;
  for (int y = area.y0; y < area.y1; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + area.x0 * 4,
                &px[static_cast<size_t>(y - r.y0) * w + (area.x0 - r.x0)], static_cast<size_t>(area.x1 - area.x0) * 4);
}

}  // namespace

// Draws, inside `area`, the operations order[from...] (indices into ops_) that touch it.
void Renderer::DrawArea(const PixRect& area, size_t from, const std::vector<size_t>& order) {
  for (size_t j = from; j < order.size(); ++j) {
    const DrawOp& op = ops_[order[j]];
    const PixRect touched = op.bounds.Intersect(area);
    if (touched.Empty()) continue;
    if (op.raster) lastBlit_ += AreaOf(touched);
    painter_.SetClip(op.clip.Intersect(area));
    Draw(op);
  }
}

// A small repaint under a moving picture (a pulsing button): the layers below it are the same
// every frame, so they are drawn once into a rectangle a little larger than the repaint and
// copied back from there; only the moving picture and what lies above it are drawn again. The
// pixels are those of drawing every layer: the saved ones were drawn by the same operations.
bool Renderer::RepaintFromBackdrop(const PixRect& area) {
  // Not for small ones (a spark): drawing them whole costs less than keeping a picture.
  const long long screen = static_cast<long long>(Screen::width()) * Screen::height();
  if (AreaOf(area) * 16 > screen || AreaOf(area) < kBackdropMinPixels) return false;
  auto touching = [&](const PixRect& r) {
    std::vector<size_t> order;
    for (size_t i = 0; i < ops_.size(); ++i)
      if (!ops_[i].bounds.Intersect(r).Empty()) order.push_back(i);
    return order;
  };
  for (Backdrop& b : backdrops_) {
    if (!Inside(area, b.rect)) continue;
    std::vector<size_t> order = touching(b.rect);
    if (order.size() < b.count) continue;
    uint64_t sig = 0;
    for (size_t j = 0; j < b.count; ++j) sig = OpSignature(sig, ops_[order[j]]);
    if (sig != b.signature) continue;
    b.used = serial_;
    CopyIn(target_.get(), b.rect, b.px, area);
    DrawArea(area, b.count, order);
    ++backdropRepaints_;
    return true;
  }
  // A new one: around the repaint, where the layers below the first operation that changed since
  // the last paint are still.
  const int mx = (area.x1 - area.x0) / 4 + 8, my = (area.y1 - area.y0) / 4 + 8;
  PixRect rect = PixRect{area.x0 - mx, area.y0 - my, area.x1 + mx, area.y1 + my}.Intersect(ScreenPix());
  if (AreaOf(rect) * 8 > screen) return false;
  std::unordered_map<const void*, std::vector<const Trace*>> before;
  for (const Trace& t : painted_) before[t.owner].push_back(&t);
  std::vector<size_t> order = touching(rect);
  size_t still = 0;
  for (; still < order.size(); ++still) {
    const DrawOp& op = ops_[order[still]];
    bool same = false;
    if (auto it = before.find(op.owner); it != before.end())
      for (const Trace* t : it->second)
        same = same || (t->part == op.part && t->key == op.key && t->bounds.x0 == op.bounds.x0 && t->bounds.y0 == op.bounds.y0 &&
                        t->bounds.x1 == op.bounds.x1 && t->bounds.y1 == op.bounds.y1);
    if (!same) break;
  }
  if (still == 0 || still == order.size()) return false;
  Backdrop b;
  b.rect = rect;
  b.count = still;
  b.used = serial_;
  for (size_t j = 0; j < still; ++j) b.signature = OpSignature(b.signature, ops_[order[j]]);
  // The rectangle beyond `area` shows the last frame and must keep it.
  std::vector<uint32_t> shown;
  CopyOut(target_.get(), rect, shown);
  painter_.SetClip(rect);
  painter_.Fill(rect, {0, 0, 0, 255});
  long long blit = lastBlit_;
  DrawArea(rect, 0, std::vector<size_t>(order.begin(), order.begin() + static_cast<long>(still)));
  lastBlit_ = blit;
  CopyOut(target_.get(), rect, b.px);
  CopyIn(target_.get(), rect, shown, rect);
  CopyIn(target_.get(), rect, b.px, area);
  DrawArea(area, still, order);
  if (backdrops_.size() >= kBackdrops)
    backdrops_.erase(std::min_element(backdrops_.begin(), backdrops_.end(), [](auto& x, auto& y) { return x.used < y.used; }));
  backdrops_.push_back(std::move(b));
  return true;
}

bool Renderer::HiddenByFirstOp(const PixRect& area) {
  for (const DrawOp& op : ops_) {
    if (op.bounds.Intersect(area).Empty()) continue;
    // An opaque RGBA picture drawn as it is over all of the area (the backdrop) sets every pixel
    // whatever was there: the black under it would never show.
    return op.raster && !op.scaled && op.color.IsWhiteOpaque() && Inside(area, op.bounds) && !op.raster->runLength() &&
           op.raster->plain && op.raster->plain->format->format == kSvgFormat && op.raster->Opaque();
  }
  return false;
}

void Renderer::Execute(const DirtyRegion& dirty) {
  painter_.Begin(target_.get());
  lastBlit_ = 0;
  const bool backdrops = !dirty.rects().empty() && !verifying_;
  for (const PixRect& area : dirty.rects()) {
    if (backdrops && RepaintFromBackdrop(area)) continue;
    painter_.SetClip(area);
    if (!HiddenByFirstOp(area)) painter_.Fill(area, {0, 0, 0, 255});
    for (const DrawOp& op : ops_) {
      PixRect clip = op.clip.Intersect(area);
      const PixRect touched = op.bounds.Intersect(area);
      if (touched.Empty()) continue;
      if (op.raster) lastBlit_ += static_cast<long long>(touched.x1 - touched.x0) * (touched.y1 - touched.y0);
      painter_.SetClip(clip);
      Draw(op);
    }
  }
  painter_.SetClip(ScreenPix());
  // Kept while they serve: one not used for a few paints shows something else by now.
  backdrops_.erase(std::remove_if(backdrops_.begin(), backdrops_.end(), [&](const Backdrop& b) { return b.used < serial_ - 2; }),
                   backdrops_.end());
}

void Renderer::VerifyAgainstFullRepaint() {
  SDL_Surface* s = target_.get();
  const size_t rowWords = static_cast<size_t>(s->w);
  verifyCopy_.resize(rowWords * s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&verifyCopy_[y * rowWords], static_cast<uint8_t*>(s->pixels) + y * s->pitch, rowWords * 4);
  DirtyRegion all;
  all.Reset(ScreenPix());
  all.AddAll();
  verifying_ = true;
  Execute(all);
  verifying_ = false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] != verifyCopy_[y * rowWords + x]) {
        if (mismatches_++ == 0)
          Debug::LogError("partial repaint differs from a full repaint at (" + std::to_string(x) + ", " +
                          std::to_string(y) + ") in paint " + std::to_string(serial_));
        return;
      }
  }
}

// Copies the last painted frame as packed red, green, blue bytes without alpha or row padding:
// 720x1280 gives 2,764,800 bytes. Returns false while no surface exists.
bool Renderer::ReadPixels(RgbImage& out) const {
  if (!target_) return false;
  out.width = target_->w;
  out.height = target_->h;
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  uint8_t* dst = out.rgb.data();
  for (int y = 0; y < target_->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target_->pixels) + y * target_->pitch);
    for (int x = 0; x < target_->w; ++x) {
      uint32_t p = row[x];
      *dst++ = static_cast<uint8_t>(p >> 16);
      *dst++ = static_cast<uint8_t>(p >> 8);
      *dst++ = static_cast<uint8_t>(p);
    }
  }
  return true;
}

std::vector<RenderChecks::Rect> RenderChecks::lastRepaintedRects() {
  std::vector<Rect> out;
  for (const PixRect& r : Renderer::Instance().lastRepaintedRects()) out.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
  return out;
}
long long RenderChecks::lastBlitPixels() { return Renderer::Instance().lastBlitPixels(); }

void RenderChecks::SetPartialRepaint(bool on) { Renderer::Instance().SetPartialRepaint(on); }
void RenderChecks::SetOwnBlitters(bool on) { Painter::SetOwnBlitters(on); }
void RenderChecks::SetVerifyPartialRepaint(bool on) { Renderer::Instance().SetVerifyPartialRepaint(on); }
long RenderChecks::partialMismatches() { return Renderer::Instance().partialMismatches(); }
long long RenderChecks::lastRepaintedPixels() { return Renderer::Instance().lastRepaintedPixels(); }
long RenderChecks::fullRepaints() { return Renderer::Instance().fullRepaints(); }
long RenderChecks::backdropRepaints() { return Renderer::Instance().backdropRepaints(); }
void RenderChecks::Invalidate() { Renderer::Instance().Invalidate(); }
void RenderChecks::ForgetPictures() {
  SpriteRasters::ForgetAll();
  Renderer::Instance().ForgetWorkAhead();
  Renderer::Instance().Invalidate();
}
