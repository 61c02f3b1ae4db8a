// Sprites: a picture by name, from an SVG or PNG asset (rasterised by the renderer at the size it
// is drawn, then cached) or from pixels (downloaded icons). Game code only holds SpritePtr.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ImageBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, row-major, straight alpha
};

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

// Colour swaps applied to an SVG's text before it is rasterised: each "#rrggbb" (lower case) of
// `from` becomes its `to`, all at once (a swap never feeds another).
struct ColourSwap {
  std::string from, to;
  bool operator==(const ColourSwap&) const = default;
};
using Palette = std::vector<ColourSwap>;

class Sprite {
 public:
  std::string name;       // file name without folder and extension, or the given name
  std::string assetPath;  // absolute path of the source file; empty for pixel sprites
  int width = 0;          // native size in logical units (the SVG's width/height)
  int height = 0;
  bool trimmed = false;   // draw only the visible part (item icons)
  Palette palette;        // recolouring of an SVG sprite; empty: drawn as the file is
  std::shared_ptr<const ImageBuffer> pixels;  // pixel sprites only

  // Loads by path relative to the assets folder ("art/ui/coin.svg") or absolute. Sprites are
  // shared: the same path gives the same sprite. A missing file is logged and gives nullptr.
  static SpritePtr Load(const std::string& path);
  // The same picture cut to its visible (non-transparent) part, for icons.
  static SpritePtr Trimmed(const SpritePtr& source);
  // The same SVG picture with `palette` applied; shared like Load (one sprite per source and
  // palette). An empty palette gives the source itself.
  static SpritePtr Recoloured(const SpritePtr& source, const Palette& palette);
  // A sprite covering a whole texture (downloaded images).
  static SpritePtr FromPixels(const std::string& name, std::shared_ptr<const ImageBuffer> pixels);
  // Folder that relative asset paths start from (DD_ASSET_DIR, or --assets).
  static std::string AssetDir();
  static void SetAssetDir(const std::string& dir);
  // The text of a file that Load read lately (the last few hundred kilobytes of them), so that
  // the renderer's jobs need not read it again; null when it is not kept. Any thread.
  static std::shared_ptr<const std::string> RecentText(const std::string& path);

  // Renderer's cache slot; opaque to game code.
  std::shared_ptr<void> renderCache;
  // The visible bounds in native units, known once the renderer has rasterised a trimmed sprite.
  float trimX = 0, trimY = 0, trimW = 0, trimH = 0;
  bool trimKnown = false;
};
