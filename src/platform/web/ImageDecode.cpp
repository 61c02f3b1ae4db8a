// Image decoding for web textures: PNG or JPEG only, its size checked from the header first,
// then decoded from memory and converted to RGBA32. Leans on SDL2_image; decodes are
// serialised, and SDL's error text is per thread.
#include "platform/web/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

namespace {
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A few hundred bytes from a server can declare a picture of many gigabytes (an SVG of any
// size, a PNG of zeros), so the size is read from the header before anything is decoded. An
// icon is shown at about 200 pixels; 1024 a side (4 MB decoded) leaves room for sharp ones,
// while a 4096-pixel icon of 65 KB would cost 64 MB at each of its decoding steps.
constexpr uint32_t kMaxSide = 1024;

uint32_t Be(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Width and height from a PNG's IHDR or a JPEG's frame header; the SDL_image type name of the
// format, or nullptr when the bytes are neither (or the header is cut short).
const char* ReadHeader(std::string_view b, uint32_t& w, uint32_t& h) {
  static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
  if (b.size() >= 24 && b.substr(0, 8) == std::string_view(kPng, 8) && b.substr(12, 4) == "IHDR") {
    w = Be(b, 16, 4);
    h = Be(b, 20, 4);
    // Every chunk must lie inside the bytes and the image must end with IEND: libpng reads a
    // chunk that runs past the end from a source that has nothing left, and never stops.
    for (size_t at = 8;;) {
      if (at + 12 > b.size()) return nullptr;
      uint32_t length = Be(b, at, 4);
      if (length > b.size() - at - 12) return nullptr;
      std::string_view type = b.substr(at + 4, 4);
      at += 12 + length;
      if (type == "IEND") return "PNG";
    }
  }
  if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
    return nullptr;
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return nullptr;
    unsigned char marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return nullptr;  // image data before any frame header
    uint32_t length = Be(b, at + 2, 2);
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7 || at + 9 > b.size()) return nullptr;
      h = Be(b, at + 5, 2);
      w = Be(b, at + 7, 2);
      return "JPG";
    }
    if (length < 2) return nullptr;
    at += 2 + length;
  }
  return nullptr;
}
}  // namespace

std::shared_ptr<const ImageBuffer> DecodeImage(std::string_view bytes, std::string* error) {
  // IMG_Init may load codec libraries on first use; doing it once keeps workers from racing.
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });

  if (bytes.empty()) {
    *error = "image is empty";
    return nullptr;
  }
  uint32_t width = 0, height = 0;
  const char* type = ReadHeader(bytes, width, height);
  if (!type) {
    *error = "cannot decode image: it is not a PNG or JPEG image (or it is cut short)";
    return nullptr;
  }
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    *error = "cannot decode image: its header says " + std::to_string(width) + "x" + std::to_string(height) +
             " pixels; icons are at most " + std::to_string(kMaxSide) + " on each side";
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
  // The decoder of the format the header names. IMG_LoadTyped_RW would still guess among every
  // format it knows (a JPEG-looking start with "<svg" later went to the SVG rasteriser).
  SurfacePtr loaded(std::string_view(type) == "PNG" ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw));
  SDL_RWclose(rw);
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
