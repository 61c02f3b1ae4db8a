// The web floor: the least a page with the game's web libraries can do, to set the page's
// figures beside. It links the same libraries (SDL2, SDL2_ttf with HarfBuzz and FreeType), reads
// the same font from its one package and paints one label through the game's present path
// (RGBA pixels handed to the canvas with putImageData), then marks the time of that paint.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <stdio.h>

EM_JS(void, floor_present, (const unsigned char* rgba, int w, int h), {
  const canvas = document.getElementById('canvas');
  canvas.width = w;
  canvas.height = h;
  const data = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
  canvas.getContext('2d', {alpha: false}).putImageData(new ImageData(data, w, h), 0, 0);
  window.floorPaintAt = performance.now();
});

int main(void) {
  const int w = 720, h = 1280;
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    printf("floor: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 48);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!font || !screen) {
    printf("floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(screen, NULL, SDL_MapRGB(screen->format, 0xff, 0xc9, 0xe0));
  SDL_Color ink = {0x2a, 0x12, 0x38, 0xff};
  SDL_Surface* label = TTF_RenderUTF8_Blended(font, "Accept", ink);
  SDL_Rect at = {(w - label->w) / 2, (h - label->h) / 2, label->w, label->h};
  SDL_BlitSurface(label, NULL, screen, &at);
  floor_present((const unsigned char*)screen->pixels, w, h);
  return 0;
}
