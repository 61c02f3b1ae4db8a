// Painter: the few drawing operations the renderer needs, on SDL surfaces.
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The four-pixel helpers stay inside their loops even in a build for size (the page's).
#define DD_INLINE [[gnu::always_inline]] inline

namespace {

bool g_ownBlitters = true;

// x / 255, exactly, for every x up to 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// One pixel of SDL's colour- and alpha-modulated blend (its generated blitters), exactly:
// the source is modulated, premultiplied, then laid over the destination, alpha included.
// kRedShift: where red sits in a source pixel (0 for RGBA32 bytes, 16 for ARGB8888).
template <int kRedShift>
inline uint32_t TintPixel(uint32_t p, uint32_t q, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
  uint32_t sr = (p >> kRedShift) & 0xff, sg = (p >> 8) & 0xff, sb = (p >> (16 - kRedShift)) & 0xff, sa = p >> 24;
  sa = Div255(sa * ma);
  sr = Div255(Div255(sr * mr) * sa);
  sg = Div255(Div255(sg * mg) * sa);
  sb = Div255(Div255(sb * mb) * sa);
  const uint32_t ia = 255 - sa;
  return (sa + Div255(ia * (q >> 24))) << 24 | (sr + Div255(ia * ((q >> 16) & 0xff))) << 16 |
         (sg + Div255(ia * ((q >> 8) & 0xff))) << 8 | (sb + Div255(ia * (q & 0xff)));
}

#if defined(__SSE2__)
// The same for two pixels widened to 16-bit lanes (b, g, r, a each, the screen's order).
DD_INLINE __m128i Div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
template <bool kSwapRedBlue>
DD_INLINE __m128i TintTwo(__m128i s, __m128i d, __m128i mod) {
  if (kSwapRedBlue) {
    s = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
    s = _mm_shufflehi_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
  }
  s = Div255x8(_mm_mullo_epi16(s, mod));
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  // Colours are premultiplied by the alpha, the alpha itself is kept (times 255 / 255).
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  __m128i k = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
  s = Div255x8(_mm_mullo_epi16(s, k));
  return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(_mm_sub_epi16(_mm_set1_epi16(255), a), d)));
}
#endif

template <int kRedShift>
void TintRows(const SDL_Surface* src, int sx, int sy, SDL_Surface* dst, int dx, int dy, int w, int h, Rgba8 tint) {
  const uint32_t mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
#if defined(__SSE2__)
  const __m128i mod = _mm_set_epi16(ma, mr, mg, mb, ma, mr, mg, mb);
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
#endif
  for (int y = 0; y < h; ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + (sy + y) * src->pitch) + sx;
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (dy + y) * dst->pitch) + dx;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4) {
      __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      // Four clear source pixels leave the destination as it is.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alphaBytes), zero)) == 0xffff) continue;
      __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      __m128i lo = TintTwo<kRedShift == 0>(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), mod);
      __m128i hi = TintTwo<kRedShift == 0>(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), mod);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < w; ++x) d[x] = TintPixel<kRedShift>(s[x], d[x], mr, mg, mb, ma);
  }
}

// One pixel of the blend of SDL's generated nearest-scaling blitters, exactly: the colours are
// premultiplied by the alpha (rounded down), then laid over the destination, alpha included.
// A clear pixel leaves the destination as it is, an opaque one replaces it.
template <int kRedShift>
inline uint32_t ScaleBlendPixel(uint32_t p, uint32_t q) {
  const uint32_t sa = p >> 24;
  if (sa == 0) return q;
  uint32_t sr = (p >> kRedShift) & 0xff, sg = (p >> 8) & 0xff, sb = (p >> (16 - kRedShift)) & 0xff;
  if (sa == 255) return 0xff000000u | sr << 16 | sg << 8 | sb;
  sr = Div255(sr * sa);
  sg = Div255(sg * sa);
  sb = Div255(sb * sa);
  const uint32_t ia = 255 - sa;
  return (sa + Div255(ia * (q >> 24))) << 24 | (sr + Div255(ia * ((q >> 16) & 0xff))) << 16 |
         (sg + Div255(ia * ((q >> 8) & 0xff))) << 8 | (sb + Div255(ia * (q & 0xff)));
}

#if defined(__SSE2__)
// ScaleBlendPixel for two pixels widened to 16-bit lanes (the screen's order): the same sums.
DD_INLINE __m128i ScaleBlendTwo(__m128i s, __m128i d) {
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  __m128i k = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
  s = Div255x8(_mm_mullo_epi16(s, k));
  return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(_mm_sub_epi16(_mm_set1_epi16(255), a), d)));
}

// Red and blue trade places in four pixels (RGBA32 bytes to the screen's ARGB8888).
DD_INLINE __m128i SwapRedBlue(__m128i p) {
  const __m128i ag = _mm_set1_epi32(static_cast<int>(0xff00ff00u)), low = _mm_set1_epi32(0xff);
  return _mm_or_si128(_mm_and_si128(p, ag),
                      _mm_or_si128(_mm_slli_epi32(_mm_and_si128(p, low), 16), _mm_and_si128(_mm_srli_epi32(p, 16), low)));
}
#endif

// The src part of `from` over the dst part of `to`, source pixels picked as SDL picks them: in
// 16.16 fixed point, from the middle of the first step.
template <int kRedShift>
void ScaleBlendRows(const SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, const SDL_Rect& dst) {
  const int incy = (src.h << 16) / dst.h, incx = (src.w << 16) / dst.w;
  uint32_t posy = static_cast<uint32_t>(incy / 2);
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
#endif
  for (int y = 0; y < dst.h; ++y, posy += incy) {
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                      (src.y + static_cast<int>(posy >> 16)) * from->pitch) + src.x;
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + (dst.y + y) * to->pitch) + dst.x;
    uint32_t posx = static_cast<uint32_t>(incx / 2);
    int x = 0;
#if defined(__SSE2__)
    // Four picked pixels at a time: clear ones leave the screen as it is, opaque ones replace it.
    for (; x + 4 <= dst.w; x += 4, posx += 4 * static_cast<uint32_t>(incx)) {
      __m128i sp = _mm_set_epi32(static_cast<int>(s[(posx + 3 * incx) >> 16]), static_cast<int>(s[(posx + 2 * incx) >> 16]),
                                 static_cast<int>(s[(posx + incx) >> 16]), static_cast<int>(s[posx >> 16]));
      const int alpha = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alphaBytes), alphaBytes));
      const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alphaBytes), zero));
      if (clear == 0xffff) continue;
      if (kRedShift == 0) sp = SwapRedBlue(sp);
      if (alpha == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sp);
        continue;
      }
      __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      __m128i lo = ScaleBlendTwo(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
      __m128i hi = ScaleBlendTwo(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < dst.w; ++x, posx += incx) d[x] = ScaleBlendPixel<kRedShift>(s[posx >> 16], d[x]);
  }
}

// One pixel of SDL's run-length coded blit of a picture with alpha onto the screen, exactly:
// clear pixels are skipped, opaque ones copied, the others blended with its own rounding
// (red and blue together, then green, each by alpha / 256).
inline uint32_t RunLengthPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t s1 = s & 0xff00ffu, d1 = d & 0xff00ffu;
  d1 = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ffu;
  uint32_t s2 = s & 0xff00u, d2 = d & 0xff00u;
  d2 = (d2 + ((s2 - d2) * a >> 8)) & 0xff00u;
  return d1 | d2 | 0xff000000u;
}

template <int kRedShift>
void RunLengthRows(const SDL_Surface* src, int sx, int sy, SDL_Surface* dst, int dx, int dy, int w, int h) {
  for (int y = 0; y < h; ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + (sy + y) * src->pitch) + sx;
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (dy + y) * dst->pitch) + dx;
    for (int x = 0; x < w; ++x) {
      uint32_t p = s[x];
      if ((p >> 24) == 0) continue;
      if (kRedShift == 0) p = (p & 0xff00ff00u) | (p & 0xffu) << 16 | ((p >> 16) & 0xffu);
      d[x] = RunLengthPixel(p, d[x]);
    }
  }
}

// One pixel of SDL's blend of an RGBA picture with alpha onto the screen, not coded, exactly
// (its RGB-to-BGR blitter): clear pixels are skipped, opaque ones copied, the others blended as
// the coded blit blends them, with the screen's alpha laid under the picture's.
inline uint32_t PlainBlendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  uint32_t s1 = s & 0xff00ffu;
  s1 = (s1 >> 16) | (s1 << 16);
  s &= 0xff00u;
  if (a == 255) return 0xff000000u | s | s1;
  const uint32_t da = a + ((d >> 24) * (a ^ 0xffu) >> 8);
  uint32_t d1 = d & 0xff00ffu;
  d1 = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ffu;
  uint32_t d2 = d & 0xff00u;
  d2 = (d2 + ((s - d2) * a >> 8)) & 0xff00u;
  return d1 | d2 | da << 24;
}

// Rows of an RGBA picture onto the screen: four clear pixels are skipped and four opaque ones
// copied at once (a background is all opaque), the rest pixel by pixel.
void PlainBlendRows(const SDL_Surface* src, int sx, int sy, SDL_Surface* dst, int dx, int dy, int w, int h) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
#endif
  for (int y = 0; y < h; ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + (sy + y) * src->pitch) + sx;
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (dy + y) * dst->pitch) + dx;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      const __m128i a = _mm_and_si128(sp, alphaBytes);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaBytes)) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), SwapRedBlue(sp));
        continue;
      }
      for (int i = 0; i < 4; ++i) d[x + i] = PlainBlendPixel(s[x + i], d[x + i]);
    }
#endif
    for (; x < w; ++x) d[x] = PlainBlendPixel(s[x], d[x]);
  }
}

// Clips an unscaled blit of the src part of `from` at (at.x, at.y) as SDL_BlitSurface does:
// to the source surface, then to the target's clip rectangle. False when nothing is left.
bool ClipBlit(const SDL_Surface* from, const SDL_Surface* to, const PixRect& clip, SDL_Rect& src, SDL_Rect& at) {
  if (src.x < 0) {
    src.w += src.x;
    at.x -= src.x;
    src.x = 0;
  }
  src.w = std::min(src.w, from->w - src.x);
  if (src.y < 0) {
    src.h += src.y;
    at.y -= src.y;
    src.y = 0;
  }
  src.h = std::min(src.h, from->h - src.y);
  PixRect c = clip.Intersect({0, 0, to->w, to->h});
  if (int cut = c.x0 - at.x; cut > 0) {
    src.w -= cut;
    at.x += cut;
    src.x += cut;
  }
  src.w = std::min(src.w, c.x1 - at.x);
  if (int cut = c.y0 - at.y; cut > 0) {
    src.h -= cut;
    at.y += cut;
    src.y += cut;
  }
  src.h = std::min(src.h, c.y1 - at.y);
  return src.w > 0 && src.h > 0;
}

}  // namespace

void Painter::SetOwnBlitters(bool on) { g_ownBlitters = on; }

bool Painter::OwnBlitterFits(const SDL_Surface* from) const {
  // Plain 32-bit pixels only: a run-length coded picture has none (SDL draws it).
  if (!g_ownBlitters || !from->pixels || (from->flags & SDL_RLEACCEL) || target_->format->format != kRenderFormat)
    return false;
  const Uint32 f = from->format->format;
  return f == kSvgFormat || f == kRenderFormat;
}

bool Painter::TintedBlit(SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& dst, Rgba8 tint) {
  if (!OwnBlitterFits(from)) return false;
  const Uint32 f = from->format->format;
  SDL_Rect s = src, at = dst;
  if (!ClipBlit(from, target_, clip_, s, at)) return true;
  if (f == kSvgFormat) TintRows<0>(from, s.x, s.y, target_, at.x, at.y, s.w, s.h, tint);
  else TintRows<16>(from, s.x, s.y, target_, at.x, at.y, s.w, s.h, tint);
  return true;
}

bool Painter::RunLengthBlit(SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& dst) {
  if (!OwnBlitterFits(from)) return false;
  SDL_Rect s = src, at = dst;
  if (!ClipBlit(from, target_, clip_, s, at)) return true;
  if (from->format->format == kSvgFormat) RunLengthRows<0>(from, s.x, s.y, target_, at.x, at.y, s.w, s.h);
  else RunLengthRows<16>(from, s.x, s.y, target_, at.x, at.y, s.w, s.h);
  return true;
}

bool Painter::PlainBlendBlit(SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& dst) {
  SDL_BlendMode mode;
  if (!OwnBlitterFits(from) || from->format->format != kSvgFormat || SDL_GetSurfaceBlendMode(from, &mode) != 0 ||
      mode != SDL_BLENDMODE_BLEND)
    return false;
  SDL_Rect s = src, at = dst;
  if (!ClipBlit(from, target_, clip_, s, at)) return true;
  PlainBlendRows(from, s.x, s.y, target_, at.x, at.y, s.w, s.h);
  return true;
}

bool Painter::ScaledBlendBlit(SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& dst) {
  SDL_BlendMode mode;
  if (!OwnBlitterFits(from) || SDL_GetSurfaceBlendMode(from, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
  const Uint32 f = from->format->format;
  // A source cut by its picture's edge stays SDL's to do. (clip_ lies inside the target.)
  if (src.x < 0 || src.y < 0 || src.x + src.w > from->w || src.y + src.h > from->h || dst.w > 65535 || dst.h > 65535 ||
      src.w > 32767 || src.h > 32767)
    return false;
  SDL_Rect s = src, d = dst;
  if (dst.x < clip_.x0 || dst.y < clip_.y0 || dst.x + dst.w > clip_.x1 || dst.y + dst.h > clip_.y1) {
    // Cut by the clip (a zoomed figure past the screen's edge): SDL cuts the source in floating
    // point and rounds both rectangles, then steps through what is left; the same here.
    const double kx = static_cast<double>(dst.w) / src.w, ky = static_cast<double>(dst.h) / src.h;
    double sx0 = src.x, sy0 = src.y, sx1 = src.x + src.w, sy1 = src.y + src.h;
    double dx0 = dst.x - clip_.x0, dy0 = dst.y - clip_.y0, dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
    const int cw = clip_.x1 - clip_.x0, ch = clip_.y1 - clip_.y0;
    if (dx0 < 0) {
      sx0 -= dx0 / kx;
      dx0 = 0;
    }
    if (dx1 > cw) {
      sx1 -= (dx1 - cw) / kx;
      dx1 = cw;
    }
    if (dy0 < 0) {
      sy0 -= dy0 / ky;
      dy0 = 0;
    }
    if (dy1 > ch) {
      sy1 -= (dy1 - ch) / ky;
      dy1 = ch;
    }
    dx0 += clip_.x0;
    dx1 += clip_.x0;
    dy0 += clip_.y0;
    dy1 += clip_.y0;
    s = {static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)), static_cast<int>(std::round(sx1 - sx0)),
         static_cast<int>(std::round(sy1 - sy0))};
    d = {static_cast<int>(std::round(dx0)), static_cast<int>(std::round(dy0)), static_cast<int>(std::round(dx1 - dx0)),
         static_cast<int>(std::round(dy1 - dy0))};
    SDL_Rect whole{0, 0, from->w, from->h}, cut, clip{clip_.x0, clip_.y0, cw, ch};
    if (!SDL_IntersectRect(&whole, &s, &cut)) return true;
    s = cut;
    if (!SDL_IntersectRect(&clip, &d, &cut)) return true;
    d = cut;
    if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return true;
  }
  if (f == kSvgFormat) ScaleBlendRows<0>(from, s, target_, d);
  else ScaleBlendRows<16>(from, s, target_, d);
  return true;
}

void Painter::Begin(SDL_Surface* target) {
  target_ = target;
  SetClip({0, 0, target->w, target->h});
}

void Painter::SetClip(const PixRect& clip) {
  clip_ = clip.Intersect({0, 0, target_->w, target_->h});
  SDL_Rect r{clip_.x0, clip_.y0, std::max(0, clip_.x1 - clip_.x0), std::max(0, clip_.y1 - clip_.y0)};
  SDL_SetClipRect(target_, &r);
}

void Painter::Clear(Rgba8 c) {
  SDL_SetClipRect(target_, nullptr);
  SDL_FillRect(target_, nullptr, SDL_MapRGBA(target_->format, c.r, c.g, c.b, 255));
  SetClip(clip_);
}

void Painter::Fill(const PixRect& dst, Rgba8 c) {
  PixRect r = dst.Intersect(clip_);
  if (r.Empty() || c.a == 0) return;
  if (c.a == 255) {
    SDL_Rect s{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    SDL_FillRect(target_, &s, SDL_MapRGBA(target_->format, c.r, c.g, c.b, 255));
    return;
  }
  // Blend: dst = (src * a + dst * (255 - a) + 127) / 255 per channel, on ARGB8888, with red and
  // blue side by side in 16-bit lanes of one word. x / 255 == (x + 1 + (x >> 8)) >> 8 exactly for
  // every x below 65535, and the sums stay below 65153, so no lane carries into the next.
  const uint32_t a = c.a, ia = 255 - a;
  const uint32_t srb = (c.r * a) << 16 | (c.b * a), sg = c.g * a;
#if defined(__SSE2__)
  // The same sums in 16-bit lanes, four pixels at a time.
  const __m128i k = _mm_set_epi16(0, static_cast<short>(c.r * a + 127), static_cast<short>(c.g * a + 127),
                                  static_cast<short>(c.b * a + 127), 0, static_cast<short>(c.r * a + 127),
                                  static_cast<short>(c.g * a + 127), static_cast<short>(c.b * a + 127));
  const __m128i weight = _mm_set1_epi16(static_cast<short>(ia)), zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
#endif
  for (int y = r.y0; y < r.y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch);
    int x = r.x0;
#if defined(__SSE2__)
    for (; x + 4 <= r.x1; x += 4) {
      __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), weight), k);
      __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), weight), k);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                       _mm_or_si128(_mm_packus_epi16(Div255x8(lo), Div255x8(hi)), opaque));
    }
#endif
    for (; x < r.x1; ++x) {
      uint32_t d = row[x];
      uint32_t rb = (d & 0x00ff00ffu) * ia + srb + 0x007f007fu;
      uint32_t g = ((d >> 8) & 0xffu) * ia + sg + 0x7fu;
      rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
      g = ((g + 1 + (g >> 8)) >> 8) & 0xffu;
      row[x] = 0xff000000u | rb | g << 8;
    }
  }
}

void Painter::Blit(Raster& raster, const SDL_Rect& src, const SDL_Rect& dst, Rgba8 tint) {
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0 || tint.a == 0) return;
  SDL_Rect s = src, d = dst;
  bool sameSize = src.w == dst.w && src.h == dst.h;
  if (sameSize && tint.IsWhiteOpaque()) {
    // Coding a picture costs more than drawing it: one drawn for the first time (a label that
    // just changed) is drawn from its own pixels, as the coded blit would draw it, and coded
    // only when it is drawn again.
    if (raster.runLength() && !raster.rleAsked() && !raster.TakeFirstDraw() && RunLengthBlit(raster.plain.get(), s, d))
      return;
    if (SDL_Surface* rle = raster.Rle()) {
      // A tint left from an earlier draw would keep SDL from coding the surface.
      SDL_SetSurfaceColorMod(rle, 255, 255, 255);
      SDL_SetSurfaceAlphaMod(rle, 255);
      SDL_BlitSurface(rle, &s, target_, &d);
      return;
    }
  }
  SDL_Surface* p = raster.plain.get();
  // SDL's modulating blitter goes pixel by pixel; ours gives the same pixels, four at a time.
  // (Untinted, SDL blends with another rounding: that stays SDL's.)
  if (sameSize && !tint.IsWhiteOpaque() && TintedBlit(p, s, d, tint)) return;
  // A mostly opaque picture (a background) drawn as it is: SDL goes pixel by pixel.
  if (sameSize && tint.IsWhiteOpaque() && PlainBlendBlit(p, s, d)) return;
  // A pulsing button is drawn scaled in every frame: SDL's scaling blend is the slowest of its
  // blitters, and ours picks and blends the same pixels.
  if (!sameSize && tint.IsWhiteOpaque() && ScaledBlendBlit(p, s, d)) return;
  SDL_SetSurfaceColorMod(p, tint.r, tint.g, tint.b);
  SDL_SetSurfaceAlphaMod(p, tint.a);
  if (sameSize)
    SDL_BlitSurface(p, &s, target_, &d);
  else
    SDL_BlitScaled(p, &s, target_, &d);
}
