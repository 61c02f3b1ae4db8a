// Sprite pictures at the sizes they are drawn: SVG rasterised by SDL2_image (nanosvg) straight at
// that size, PNG and pixel sprites decoded once and resampled. A sprite's visible part (its
// bounds) is learnt once from a rasterisation at its own size: trimmed sprites draw only that
// part, a layer drawn far larger than its canvas rasterises only that part, and a picture far
// larger than what the screen shows of it only that window. Missing pictures are made in batches
// on the rasterising pool (those of moderate size in bands of rows), read from the on-disk
// raster cache when it has them and written to it when not (windows are not kept there); a
// picture depends only on the sprite's content, whether it is trimmed, its size and its window,
// so it is the same however and by how many threads it was made. Rasters live in the sprite's
// render cache slot; a byte budget drops the least recently drawn ones.
// Leans on SDL2, SDL2_image, RasterJobs and RasterCache.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Raster.h"
#include "platform/ui/Sprite.h"

class SpriteRasters {
 public:
  // A picture of the sprite at w x h; `window` (in the picture's pixels; empty: all of it) is the
  // part that is needed, for pictures far larger than what the screen shows of them.
  struct Request {
    Sprite* sprite = nullptr;
    int w = 0, h = 0;
    SDL_Rect window{0, 0, 0, 0};
  };

  // A raster of the sprite (its trimmed part for trimmed sprites) at w x h pixels, made now if
  // needed. With `approximate` (the drawn size is animating) an existing raster of another size
  // may come back instead of a new one; the caller scales it. Null when it cannot be drawn.
  static Raster* Get(Sprite& sprite, int w, int h, bool approximate, long serial);
  // The cached raster of exactly w x h that holds `window` (empty: all of it), or null; marks it
  // used in frame `serial`.
  static Raster* Find(Sprite& sprite, int w, int h, long serial, const SDL_Rect& window = {0, 0, 0, 0});
  // The cached raster closest to w x h (whole ones first, then larger ones), or null.
  static Raster* Closest(Sprite& sprite, int w, int h, long serial);
  // False when the sprite has nothing to draw (no source, or nothing visible).
  static bool Drawable(Sprite& sprite);
  // True when the sprite's visible part must be learnt (LearnBounds) before it is drawn at w x h.
  static bool NeedsBounds(Sprite& sprite, int w, int h);
  // Learns the visible parts of these sprites, in parallel; trimmed sprites get their trim*.
  static void LearnBounds(const std::vector<Sprite*>& sprites);
  // Makes every requested picture that is not cached yet, in parallel; duplicates are made once.
  // `meanwhile` runs on the calling thread while the pool works (see RasterJobs::RunAll).
  static void MakeAll(const std::vector<Request>& requests, long serial, const std::function<void()>& meanwhile = {});
  // The bytes making the requested picture holds at once, as the raster pool's budget counts
  // them: its pixels, twice over for a picture made in bands (the bands beside their copy).
  static size_t BytesWhileMade(const Request& r);

  // Fills sprite.trim* from its visible part (once). False when the sprite has no pixels.
  static bool EnsureTrim(Sprite& sprite);
  // Drops rasters not drawn in frame `serial` while the total, with `incoming` bytes about to be
  // made, is above the budget.
  static void Evict(long serial, size_t budgetBytes, size_t incoming = 0);
  // Returns memory that the allocator holds freed to the system (after rasterising much).
  static void ReleaseFreedMemory();
  // Forgets every cached picture and visible part kept in memory (tests of the disk cache).
  static void ForgetAll();
  // Number of rasterisations so far (tests check that unchanged frames add none).
  static long rasterisations();
};
