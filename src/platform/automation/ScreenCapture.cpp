// Screen capture to a PNG file through the renderer's capture and the PNG encoder.
#include "platform/automation/ScreenCapture.h"

#include <filesystem>
#include <system_error>

#include "platform/codecs/Codecs.h"
#include "platform/render/Screen.h"
#include "platform/storage/Files.h"

namespace ScreenCapture {

bool SavePNG(const std::string& path, std::string* error) {
  RgbImage image;
  if (!Screen::Capture(image)) {
    if (error) *error = "the screen could not be captured";
    return false;
  }
  std::string png;
  if (!EncodePNG(image, png)) {
    if (error) *error = "the picture could not be encoded as PNG";
    return false;
  }
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
  }
  return Files::WriteAll(path, png, error);
}

}  // namespace ScreenCapture
