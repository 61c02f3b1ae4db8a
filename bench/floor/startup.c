/* The start-up floor: the least a program of this kind does before its first picture. It links
 * the game's libraries (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, libcurl, libcrypto), opens an
 * offscreen 720x1280 software renderer, loads DejaVu Sans Bold, draws one label, presents once,
 * prints one line and ends. bench_process times it beside the game's first painted frame.
 * Built with DD_FLOOR_NO_CURL (floor_startup_nocurl) it leaves libcurl out, as the game now
 * does until after its first frame: the floor for that start. */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#ifndef DD_FLOOR_NO_CURL
#include <curl/curl.h>
#endif
#include <openssl/crypto.h>
#include <stdio.h>
#include <unistd.h>

int main(void) {
  if (SDL_Init(0) != 0) return 1;
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = screen ? SDL_CreateSoftwareRenderer(screen) : NULL;
  if (!renderer || TTF_Init() != 0) return 1;
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 40);
  if (!font) return 1;
  SDL_Color white = {255, 255, 255, 255};
  SDL_Surface* label = TTF_RenderUTF8_Blended(font, "Dress Duel", white);
  SDL_Texture* texture = label ? SDL_CreateTextureFromSurface(renderer, label) : NULL;
  if (!texture) return 1;
  SDL_SetRenderDrawColor(renderer, 92, 52, 88, 255);
  SDL_RenderClear(renderer);
  SDL_Rect at = {(720 - label->w) / 2, 620, label->w, label->h};
  SDL_RenderCopy(renderer, texture, NULL, &at);
  SDL_RenderPresent(renderer);
  /* One call into each remaining library, so that none of them is dropped at link time. */
#ifdef DD_FLOOR_NO_CURL
  printf("floor frame presented (%s; image %d, mixer %d)\n", OpenSSL_version(OPENSSL_VERSION), IMG_Init(0), Mix_Init(0));
#else
  printf("floor frame presented (%s; %s; image %d, mixer %d)\n", curl_version(), OpenSSL_version(OPENSSL_VERSION),
         IMG_Init(0), Mix_Init(0));
#endif
  fflush(stdout);
  _exit(0);
}
