// Image decoding for web textures: IMG_Load_RW from memory, converted to RGBA32.
// Leans on SDL2_image; decodes are serialised, and SDL's error text is per thread.
#include "platform/web/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace {
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
}  // namespace

std::shared_ptr<const ImageBuffer> DecodeImage(std::string_view bytes, std::string* error) {
  // IMG_Init may load codec libraries on first use; doing it once keeps workers from racing.
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });

  if (bytes.empty()) {
    *error = "image is empty";
    return nullptr;
  }
  // One decode at a time: SDL shares pixel-format records between surfaces, and icons are small.
  static std::mutex decodeMutex;
  std::lock_guard<std::mutex> lock(decodeMutex);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    *error = std::string("cannot read image: ") + SDL_GetError();
    return nullptr;
  }
  SurfacePtr loaded(IMG_Load_RW(rw, 1));
  if (!loaded) {
    *error = std::string("cannot decode image: ") + IMG_GetError();
    return nullptr;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    *error = std::string("cannot convert image: ") + SDL_GetError();
    return nullptr;
  }
  auto image = std::make_shared<ImageBuffer>();
  image->width = rgba->w;
  image->height = rgba->h;
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  image->rgba.resize(row * static_cast<size_t>(rgba->h));
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image->rgba.data() + row * static_cast<size_t>(y), src + static_cast<size_t>(rgba->pitch) * y,
                row);
  }
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return image;
}

void ReleaseDecoderThreadState() { SDL_TLSCleanup(); }
