// Painting the laid-out frame.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SpriteRasters.h"
#include "platform/render/TextRasters.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace {
int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
Rgba8 ToRgba(const Color& c, float alpha) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha)}; }
uint32_t ToArgb(const Color& c) {
  return 0xff000000u | static_cast<uint32_t>(Byte(c.r)) << 16 | static_cast<uint32_t>(Byte(c.g)) << 8 | Byte(c.b);
}
}  // namespace

Renderer& Renderer::Instance() {
  static auto* r = new Renderer();  // lives for the process; surfaces outlive SDL_Quit harmlessly
  return *r;
}

bool Renderer::EnsureSurface() {
  if (target_ && target_->w == Screen::width() && target_->h == Screen::height()) return true;
  target_ = MakeSurface(Screen::width(), Screen::height());
  if (!target_) {
    Debug::LogError(std::string("cannot create the screen surface: ") + SDL_GetError());
    return false;
  }
  paintedSignature_ = 0;
  return true;
}

bool Renderer::Prepare() {
  layout_.Build();
  return refinePending_ || layout_.signature() != paintedSignature_ || !target_ || target_->w != Screen::width() ||
         target_->h != Screen::height();
}

bool Renderer::Animating(const void* key, int w, int h, bool exact) {
  SizeSeen& s = sizes_[key];
  bool moving = s.serial == serial_ - 1 && (s.w != w || s.h != h);
  s = {w, h, serial_};
  return moving && !exact;
}

bool Renderer::Paint(bool exact) {
  if (!EnsureSurface()) return false;
  ++serial_;
  rasterMs_ = 0;
  refinePending_ = false;
  painter_.Begin(target_.get());
  painter_.Clear({0, 0, 0, 255});
  for (const FrameItem& it : layout_.items()) {
    if (it.clip.Empty()) continue;
    painter_.SetClip(it.clip);
    if (it.image) DrawImage(it, exact);
    if (it.text) DrawText(it, exact);
    if (it.particles) DrawParticles(it);
  }
  paintedSignature_ = layout_.signature();
  SpriteRasters::Evict(serial_, rasterBudget);
  if (serial_ % 64 == 0) {
    TextRasters::Evict(serial_);
    for (auto i = sizes_.begin(); i != sizes_.end();) i = i->second.serial < serial_ - 2 ? sizes_.erase(i) : std::next(i);
  }
  return true;
}

void Renderer::DrawImage(const FrameItem& it, bool exact) {
  const Image& img = *it.image;
  Color c = img.color;
  if (it.button && it.button->targetGraphic == &img) {
    // The phone engine's colour tint: darker while pressed, faded while not interactable.
    if (!it.button->interactable) c = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
    else if (it.button->pressedFeedback > 0) c = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
  }
  Rgba8 tint = ToRgba(c, it.frame.alpha);
  if (tint.a == 0) return;
  ScreenRectF r = it.rect;
  Sprite* sprite = img.sprite.get();
  if (sprite && img.preserveAspect) {
    float sw = sprite->width, sh = sprite->height;
    if (sprite->trimmed && SpriteRasters::EnsureTrim(*sprite)) {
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
    painter_.Fill({x0, y0, x0 + fw, y0 + h}, tint);
    return;
  }
  Raster* raster = SpriteRaster(*sprite, w, h, Animating(&img, w, h, exact), exact);
  if (!raster) return;
  // The kept (visible) part of the full picture, cut at the fill line, mapped onto the rectangle.
  float kx = static_cast<float>(w) / raster->fullW, ky = static_cast<float>(h) / raster->fullH;
  int cut = fw == w ? raster->fullW : Round(raster->fullW * fill);
  int ix0 = raster->offX, ix1 = std::min(raster->offX + raster->w(), cut);
  if (ix1 <= ix0) return;
  int dx0 = x0 + Round(ix0 * kx), dx1 = x0 + Round(ix1 * kx);
  int dy0 = y0 + Round(raster->offY * ky), dy1 = y0 + Round((raster->offY + raster->h()) * ky);
  painter_.Blit(*raster, {0, 0, ix1 - ix0, raster->h()}, {dx0, dy0, dx1 - dx0, dy1 - dy0}, tint);
}

Raster* Renderer::SpriteRaster(Sprite& sprite, int w, int h, bool animating, bool exact) {
  // Past this frame's rasterising budget, sizes already cached at another size are scaled
  // instead; the next frames rasterise them (refinePending_ keeps a window painting).
  bool approximate = animating || (!exact && rasterMs_ > kRasterBudgetMs);
  long before = RenderStats::rasterisations();
  auto t0 = std::chrono::steady_clock::now();
  Raster* raster = SpriteRasters::Get(sprite, w, h, approximate, serial_);
  if (RenderStats::rasterisations() != before)
    rasterMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (raster && (raster->fullW != w || raster->fullH != h)) refinePending_ = true;
  return raster;
}

void Renderer::DrawText(const FrameItem& it, bool exact) {
  const Text& t = *it.text;
  if (t.text.empty()) return;
  float unit = std::fabs(it.frame.m.sy) * it.frame.persp;
  TextRequest req;
  req.text = t.text;
  req.pixelSize = Round(t.fontSize * unit);
  req.boxW = Round(it.rect.w);
  req.boxH = Round(it.rect.h);
  req.color = ToArgb(t.color);
  req.outline = t.outline > 0 ? std::max(1, Round(t.outline * unit)) : 0;
  req.outlineColor = ToArgb(t.outlineColor);
  req.bold = t.bold;
  req.align = t.alignment == Text::Align::Left ? 0 : t.alignment == Text::Align::Right ? 2 : 1;
  if (req.pixelSize <= 0 || req.boxW <= 0 || req.boxH <= 0) return;
  Rgba8 tint{255, 255, 255, Byte(t.color.a * it.frame.alpha)};
  if (tint.a == 0) return;
  float k = 1;
  Raster* raster = TextRasters::Get(&t, req, Animating(&t, req.boxW, req.pixelSize, exact), serial_, &k);
  if (!raster) return;
  if (k != 1) refinePending_ = true;
  int w = Round(raster->w() * k), h = Round(raster->h() * k);
  int x0 = Round(it.rect.x), y0 = Round(it.rect.y);
  int x = req.align == 0 ? x0 : req.align == 2 ? x0 + req.boxW - w : x0 + (req.boxW - w) / 2;
  int y = t.verticalAlignment == Text::VAlign::Top      ? y0
          : t.verticalAlignment == Text::VAlign::Bottom ? y0 + req.boxH - h
                                                        : y0 + (req.boxH - h) / 2;
  // Labels stay inside their rectangle (an outline may reach just past it).
  int m = req.outline + 1;
  painter_.SetClip(it.clip.Intersect({x0 - m, y0 - m, x0 + req.boxW + m, y0 + req.boxH + m}));
  painter_.Blit(*raster, {0, 0, raster->w(), raster->h()}, {x, y, w, h}, tint);
  painter_.SetClip(it.clip);
}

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
      float a = std::clamp((1 - d) * 2.5f, 0.0f, 1.0f);
      row[x] = static_cast<uint32_t>(a * 255 + 0.5f) << 24 | 0xffffff;
    }
  }
  slot = std::make_unique<Raster>(std::move(s));
  return slot.get();
}

void Renderer::DrawParticles(const FrameItem& it) {
  const ParticleEffect& p = *it.particles;
  if (p.count <= 0 || p.lifetime <= 0) return;
  const NodeFrame& f = it.frame;
  Vector2 centre{(f.x0 + f.x1) / 2, (f.y0 + f.y1) / 2};
  float unit = std::fabs(f.m.sy) * f.persp;
  for (int i = 0; i < p.count; ++i) {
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
    float angle = (h & 0xffff) / 65536.0f * 6.2831853f;
    float speed = p.speed * (0.45f + 0.55f * ((h >> 16) & 0xff) / 255.0f);
    Vector2 pos = centre + Vector2{std::cos(angle), std::sin(angle)} * (speed * age) +
                  Vector2{0, -0.5f * p.speed * 0.8f * age * age};
    Vector2 s = f.ToScreen(pos);
    int size = Round(p.size * (1 - 0.4f * u) * unit);
    if (size <= 0) continue;
    Rgba8 tint = ToRgba(p.color, f.alpha * (1 - u));
    if (tint.a == 0) continue;
    // Particles shrink every frame: they always scale a cached picture.
    Raster* raster = p.sprite ? SpriteRasters::Get(*p.sprite, size, size, true, serial_) : Dot(size);
    if (!raster) continue;
    painter_.Blit(*raster, {0, 0, raster->w(), raster->h()}, {Round(s.x) - size / 2, Round(s.y) - size / 2, size, size},
                  tint);
  }
}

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

long RenderStats::paints() { return Renderer::Instance().paints(); }
