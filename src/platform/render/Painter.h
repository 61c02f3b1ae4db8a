// Drawing primitives on the screen surface: plain and blended rectangle fills, and blits of
// rasters inside a clip rectangle. Pictures drawn as they are go through SDL's run-length coded
// blitter (mostly opaque RGBA ones through ours); tinted ones, and scaled ones without a tint, through our own blitters, which paint
// the pixels SDL's would; SDL's blitters do the rest. Leans on SDL2 surfaces only.
#pragma once
#include <cstdint>

#include "platform/render/FrameLayout.h"
#include "platform/render/Raster.h"

struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool IsWhiteOpaque() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

class Painter {
 public:
  void Begin(SDL_Surface* target);
  void SetClip(const PixRect& clip);
  void Clear(Rgba8 c);
  // Fills dst with c, blending when c.a < 255.
  void Fill(const PixRect& dst, Rgba8 c);
  // Draws the src part of the raster into dst (scaled when sizes differ), modulated by tint.
  void Blit(Raster& raster, const SDL_Rect& src, const SDL_Rect& dst, Rgba8 tint);
  // Whether tinted pictures drawn at their size, and pictures drawn scaled, go through our
  // blitters (the default) or SDL's (tests compare the two, which must paint the same pixels).
  static void SetOwnBlitters(bool on);

 private:
  // Whether our blitters can draw from this surface onto the target (plain pixels of our formats).
  bool OwnBlitterFits(const SDL_Surface* from) const;
  // An unscaled tinted blit as SDL_BlitSurface would do it; false when it is SDL's to do.
  bool TintedBlit(SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& dst, Rgba8 tint);
  // An untinted scaled blit as SDL_BlitScaled does it when nothing needs clipping; false when
  // it is SDL's to do.
  bool ScaledBlendBlit(SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& dst);
  // An untinted unscaled blit of an RGBA picture that is not run-length coded, as SDL's blend
  // draws it; false when it is SDL's to do.
  bool PlainBlendBlit(SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& dst);
  // An untinted unscaled blit of a run-length picture's own pixels, as SDL's coded blitter
  // draws them; false when it is SDL's to do.
  bool RunLengthBlit(SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& dst);

  SDL_Surface* target_ = nullptr;
  PixRect clip_;
};
