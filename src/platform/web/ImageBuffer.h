// Decoded pixels of a downloaded image: width, height and tightly packed RGBA rows, top row
// first. Plain data so that game code and widgets never see SDL surfaces.
#pragma once
#include <cstdint>
#include <vector>

struct ImageBuffer {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> rgba;  // w * h * 4 bytes
};
