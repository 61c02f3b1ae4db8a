// Sprite pictures at the sizes they are drawn: SVG rasterised by SDL2_image (nanosvg) at that
// size, PNG and pixel sprites decoded once and resampled. Trimmed sprites learn their visible
// bounds from one alpha scan. Rasters live in the sprite's render cache slot; a byte budget
// drops the least recently drawn ones. Leans on SDL2 and SDL2_image.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Raster.h"
#include "platform/ui/Sprite.h"

class SpriteRasters {
 public:
  // A raster of the sprite (its trimmed part for trimmed sprites) at w x h pixels. With
  // `approximate` (the drawn size is animating) an existing raster of another size may come
  // back instead of a new one; the caller scales it. Null when the sprite cannot be drawn.
  static Raster* Get(Sprite& sprite, int w, int h, bool approximate, long serial);
  // Fills sprite.trim* from an alpha scan (once). False when the sprite has no pixels.
  static bool EnsureTrim(Sprite& sprite);
  // Drops rasters not drawn in frame `serial` while the total is above the budget.
  static void Evict(long serial, size_t budgetBytes);
  // Number of rasterisations so far (tests check that unchanged frames add none).
  static long rasterisations();
};
