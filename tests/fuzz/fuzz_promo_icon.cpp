// Fuzzes the icon images that the promo server sends: the web layer's decoder turns arbitrary
// bytes into RGBA pixels of the stated size, or refuses them with a reason. Leans on
// platform/web's DecodeImage (SDL2_image underneath).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/web/ImageDecode.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Debug::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto image = DecodeImage(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  ReleaseDecoderThreadState();  // as a web worker does before it ends
  if (!image) {
    fuzz::Check(!error.empty(), "a refused image gave no reason");
    return 0;
  }
  fuzz::Check(image->width > 0 && image->height > 0, "a decoded image has no pixels");
  fuzz::Check(image->rgba.size() == static_cast<size_t>(image->width) * image->height * 4,
              "the pixel buffer does not match the image's size");
  return 0;
}
