// Pictures rasterised only in their visible part look as the whole picture does: a trimmed icon
// as the cut-out of its canvas, and a layer drawn larger than its canvas (once its visible part
// is known) as the same layer rasterised whole. Leans on the render fixture's captures.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/RenderStats.h"
#include "render/RenderFixture.h"

namespace {

// A 400x400 canvas whose visible part is a shaded, rimmed shape around (150, 230), 100x60. With
// `veil`, a nearly clear film covers the whole canvas, so its visible part is all of it and it is
// rasterised whole however large it is drawn.
std::string WriteArt(const std::string& name, bool veil = false) {
  auto dir = std::filesystem::temp_directory_path() / ("dd-visible-part-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / name).string();
  std::ofstream(path)
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\" viewBox=\"0 0 400 400\">"
         "<defs><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"100\" y1=\"200\" x2=\"200\" y2=\"260\">"
         "<stop offset=\"0\" stop-color=\"#ff3366\"/><stop offset=\"1\" stop-color=\"#3366ff\"/></linearGradient></defs>"
      << (veil ? "<rect x=\"0\" y=\"0\" width=\"400\" height=\"400\" fill=\"#000000\" fill-opacity=\"0.016\"/>" : "")
      << "<ellipse cx=\"150\" cy=\"230\" rx=\"48\" ry=\"28\" fill=\"url(#g)\" stroke=\"#222222\" stroke-width=\"3\"/>"
         "<rect x=\"130\" y=\"215\" width=\"20\" height=\"12\" fill=\"#ffee00\" transform=\"rotate(20 140 221)\"/>"
         "</svg>";
  return path;
}

// Pixels of a and b inside the rectangle that differ by more than `tol` in a channel.
int Differing(const RgbImage& a, const RgbImage& b, int x0, int y0, int x1, int y1, int tol) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!Near(PixelAt(a, x, y), PixelAt(b, x, y), tol)) ++n;
  return n;
}

class VisiblePartTest : public RenderTest {};

TEST_F(VisiblePartTest, ATrimmedIconLooksAsTheCutOutOfItsCanvas) {
  std::string path = WriteArt("icon.svg");
  // The whole canvas at scale 3, placed so that canvas point (0, 0) is screen (-200, -400).
  Image* whole = Layout::Picture(Root(), "Whole", path, {-200, 400}, {1200, 1200}, Layout::kTopLeft);
  RgbImage reference = Capture();
  whole->gameObject()->SetActive(false);

  SpritePtr icon = Sprite::Trimmed(Sprite::Load(path));
  Image* img = Layout::Picture(Root(), "Icon", "", {0, 0}, {100, 100}, Layout::kTopLeft);
  img->sprite = icon;
  Capture();  // learns the visible part; then the icon goes where the cut-out lies
  ASSERT_GT(icon->trimW, 0);
  img->gameObject()->transform.localPosition = {-200 + icon->trimX * 3, 400 - icon->trimY * 3, 0};
  img->gameObject()->transform.sizeDelta = {icon->trimW * 3, icon->trimH * 3};
  RgbImage trimmed = Capture();
  // The shape's box on the screen (canvas 100..200 x 200..260 at scale 3), inside its rim.
  int left = -200 + 100 * 3, top = -400 + 200 * 3;
  EXPECT_LE(Differing(reference, trimmed, left + 3, top + 3, left + 297, top + 177, 8), 20)
      << "a few edge pixels may differ by resampling, not the picture";
}

TEST_F(VisiblePartTest, AZoomedLayerLooksAsTheSameLayerRasterisedWhole) {
  // The same picture twice: once veiled (its visible part is the whole canvas, so it is
  // rasterised whole), once bare (only its visible part is rasterised).
  std::string whole = WriteArt("whole.svg", /*veil=*/true), bare = WriteArt("bare.svg");
  Image* img = Layout::Picture(Root(), "Layer", whole, {-300, 500}, {1600, 1600}, Layout::kTopLeft);
  RgbImage reference = Capture();

  img->sprite = Sprite::Load(bare);
  long before = RenderStats::rasterisations();
  long long bytesBefore = static_cast<long long>(RenderStats::rasterBytes());
  RgbImage part = Capture();
  EXPECT_EQ(RenderStats::rasterisations(), before + 1);
  EXPECT_LT(static_cast<long long>(RenderStats::rasterBytes()) - bytesBefore, 1600LL * 1600 * 4 / 8) << "only the visible part is kept";
  int left = -300 + 90 * 4, top = -500 + 190 * 4;  // the shape's box at scale 4, with a margin
  EXPECT_LE(Differing(reference, part, left, top, left + 480, top + 300, 8), 20);
  EXPECT_GT(Differing(reference, RgbImage{reference.width, reference.height, std::vector<uint8_t>(reference.rgb.size(), 0)},
                      left, top, left + 480, top + 300, 24),
            10000)
      << "the shape is on the screen";
}

}  // namespace
