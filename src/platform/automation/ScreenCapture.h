// The driver's `screenshot`: the current picture of the screen as a PNG file. Leans on the
// renderer's capture and the PNG encoder.
#pragma once
#include <string>

namespace ScreenCapture {

// Writes the screen to `path` as PNG (creating its folder); false with the reason in *error.
bool SavePNG(const std::string& path, std::string* error);

}  // namespace ScreenCapture
