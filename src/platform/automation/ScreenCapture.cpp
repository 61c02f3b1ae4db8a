// Screen capture to a PNG file, through the renderer and codecs when they are part of the build.
#include "platform/automation/ScreenCapture.h"

#include <filesystem>
#include <system_error>
#include <type_traits>

#include "platform/storage/Files.h"
#if __has_include("platform/render/Screen.h") && __has_include("platform/codecs/Codecs.h")
#include "platform/codecs/Codecs.h"
#include "platform/render/Screen.h"
#define DD_HAS_CAPTURE 1
#endif

namespace ScreenCapture {

bool SavePNG(const std::string& path, std::string* error) {
#ifdef DD_HAS_CAPTURE
  RgbImage image;
  if constexpr (std::is_same_v<decltype(Screen::Capture(image)), bool>) {
    if (!Screen::Capture(image)) {
      if (error) *error = "the screen could not be captured";
      return false;
    }
  } else {
    Screen::Capture(image);
  }
  std::string png;
  if constexpr (std::is_same_v<decltype(EncodePNG(image, png)), bool>) {
    if (!EncodePNG(image, png)) {
      if (error) *error = "the picture could not be encoded as PNG";
      return false;
    }
  } else {
    EncodePNG(image, png);
  }
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
  }
  return Files::WriteAll(path, png, error);
#else
  (void)path;
  if (error) *error = "screenshot is not available: this build has no renderer yet";
  return false;
#endif
}

}  // namespace ScreenCapture
