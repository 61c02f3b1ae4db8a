// Turns the bytes of a PNG or JPEG into RGBA pixels with SDL2_image, on any thread and without
// SDL_Init. Internal to platform/web.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"  // ImageBuffer

// The decoded image, or nullptr with the decoder's reason in *error. Images above 1024 pixels a
// side are refused from their header, before any pixel is decoded.
std::shared_ptr<const ImageBuffer> DecodeImage(std::string_view bytes, std::string* error);

// Frees what SDL keeps per thread (its error text); a worker calls it before it ends.
void ReleaseDecoderThreadState();
