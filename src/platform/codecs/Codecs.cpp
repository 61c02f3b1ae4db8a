// Encoders over an in-memory SDL_RWops that grows a std::string.
#include "platform/codecs/Codecs.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/engine/Debug.h"
#include "platform/render/SdlHandles.h"

namespace {

// Turns RGB images into PNG or JPEG bytes and back. Encoding views the caller's pixels as a
// surface, lets SDL_image write it through a stream whose callbacks grow a string, and hands that
// string over only after the encoder has succeeded, so a failed call leaves the caller's output as
// it was. The stream keeps a bare pointer to its Sink, so the Sink and its string must outlive it.
// Decoding converts whatever SDL_image loads to RGB and packs its rows tightly.
struct Sink {
  std::string* out;
  Sint64 pos = 0;
};

Sint64 SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<Sink*>(rw->hidden.unknown.data1)->out->size()); }

// A target before the start fails and leaves pos unchanged. One past the end is accepted without
// growing the string; a later write there fills the gap with zero bytes.
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->pos : static_cast<Sint64>(s->out->size());
  if (base + offset < 0) return -1;
  s->pos = base + offset;
  return s->pos;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t n) {
  auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
  size_t bytes = size * n;
  size_t end = static_cast<size_t>(s->pos) + bytes;
  // Grows only when the write passes the end, so patching earlier bytes keeps what follows: with
  // 100 bytes stored, 4 bytes written at position 8 end at 12 and the size stays 100.
  if (s->out->size() < end) s->out->resize(end);
  std::memcpy(s->out->data() + s->pos, data, bytes);
  s->pos = static_cast<Sint64>(end);
  return n;
}

int SinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

SDL_RWops* OpenSink(Sink& sink) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->size = SinkSize;
  rw->seek = SinkSeek;
  rw->read = SinkRead;
  rw->write = SinkWrite;
  rw->close = SinkClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  return rw;
}

SurfacePtr Wrap(const RgbImage& img) {
  if (img.width <= 0 || img.height <= 0 || img.rgb.size() < static_cast<size_t>(img.width) * img.height * 3) {
    Debug::LogError("cannot encode an image of " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                    " with " + std::to_string(img.rgb.size()) + " bytes");
    return nullptr;
  }
  // The surface borrows the pixels instead of copying them, so img must outlive it.
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgb.data()), img.width, img.height, 24,
                                                       img.width * 3, SDL_PIXELFORMAT_RGB24));
}

bool Encode(const RgbImage& img, std::string& out, int quality, bool png) {
  SurfacePtr s = Wrap(img);
  if (!s) return false;
  std::string bytes;
  Sink sink{&bytes};
  SDL_RWops* rw = OpenSink(sink);
  if (!rw) return false;
  // The 0 after rw tells SDL_image not to close the stream, which leaves exactly one close, below,
  // for success and failure alike.
  int rc = png ? IMG_SavePNG_RW(s.get(), rw, 0) : IMG_SaveJPG_RW(s.get(), rw, 0, quality);
  SDL_RWclose(rw);
  if (rc != 0 || bytes.empty()) {
    Debug::LogError(std::string(png ? "PNG" : "JPEG") + " encoding failed: " + IMG_GetError());
    return false;
  }
  out = std::move(bytes);
  return true;
}

}  // namespace

bool EncodePNG(const RgbImage& img, std::string& out) { return Encode(img, out, 0, true); }

bool EncodeJPG(const RgbImage& img, int quality, std::string& out) {
  return Encode(img, out, quality < 1 ? 1 : quality > 100 ? 100 : quality, false);
}

bool DecodeRGB(const std::string& bytes, RgbImage& out) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SurfacePtr loaded(IMG_Load_RW(rw, 1));
  if (!loaded) return false;
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) return false;
  out.width = rgb->w;
  out.height = rgb->h;
  out.rgb.resize(static_cast<size_t>(rgb->w) * rgb->h * 3);
  // Surface rows may be padded, so they are copied one by one: 5 pixels take 15 bytes, but the
  // pitch may be 16.
  for (int y = 0; y < rgb->h; ++y)
    std::memcpy(out.rgb.data() + static_cast<size_t>(y) * rgb->w * 3, static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch,
                static_cast<size_t>(rgb->w) * 3);
  return true;
}
