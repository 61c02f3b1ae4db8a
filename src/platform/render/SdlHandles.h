// Owning handles for SDL objects used inside platform/ (never seen by game code).
// Leans on SDL2; each handle frees its object with the matching SDL call.
#pragma once
#include <SDL.h>

#include <memory>

struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

// The pixel format of every surface the renderer draws into or blits from.
inline constexpr Uint32 kRenderFormat = SDL_PIXELFORMAT_ARGB8888;

inline SurfacePtr MakeSurface(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w < 1 ? 1 : w, h < 1 ? 1 : h, 32, kRenderFormat));
}
