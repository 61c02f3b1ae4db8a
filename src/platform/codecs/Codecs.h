// PNG and JPEG encoding of screen captures (24-bit RGB, no alpha) into bytes, and decoding
// back (tests, tools). Leans on SDL2_image: IMG_SavePNG_RW, IMG_SaveJPG_RW, IMG_Load_RW.
#pragma once
#include <string>

#include "platform/render/Screen.h"

bool EncodePNG(const RgbImage& img, std::string& out);
// quality 1..100 (the gallery uses 75).
bool EncodeJPG(const RgbImage& img, int quality, std::string& out);
// Decodes PNG or JPEG bytes into RGB.
bool DecodeRGB(const std::string& bytes, RgbImage& out);
