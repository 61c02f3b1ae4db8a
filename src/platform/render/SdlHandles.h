// Owning handles for SDL objects used inside platform/ (never seen by game code).
// Leans on SDL2; each handle frees its object with the matching SDL call.
#pragma once
#include <SDL.h>

#include <memory>

struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

// The pixel format of the screen surface, and of the pictures that are not SVG.
inline constexpr Uint32 kRenderFormat = SDL_PIXELFORMAT_ARGB8888;
// SVG pictures keep the format nanosvg draws them in (R, G, B, A bytes): converting each one
// would cost a second copy while it is made, and blitting it costs about the same.
inline constexpr Uint32 kSvgFormat = SDL_PIXELFORMAT_RGBA32;

inline SurfacePtr MakeSurface(int w, int h, Uint32 format = kRenderFormat) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w < 1 ? 1 : w, h < 1 ? 1 : h, 32, format));
}
