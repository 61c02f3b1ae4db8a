// Painter: the few drawing operations the renderer needs, on SDL surfaces.
#include "platform/render/Painter.h"

#include <algorithm>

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
  for (int y = r.y0; y < r.y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch);
    for (int x = r.x0; x < r.x1; ++x) {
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
    if (SDL_Surface* rle = raster.Rle()) {
      // A tint left from an earlier draw would keep SDL from coding the surface.
      SDL_SetSurfaceColorMod(rle, 255, 255, 255);
      SDL_SetSurfaceAlphaMod(rle, 255);
      SDL_BlitSurface(rle, &s, target_, &d);
      return;
    }
  }
  SDL_Surface* p = raster.plain.get();
  SDL_SetSurfaceColorMod(p, tint.r, tint.g, tint.b);
  SDL_SetSurfaceAlphaMod(p, tint.a);
  if (sameSize)
    SDL_BlitSurface(p, &s, target_, &d);
  else
    SDL_BlitScaled(p, &s, target_, &d);
}
