// Our own blitters paint exactly what SDL's paint: tinted and faded pictures (SVG and pixel
// sprites, labels) at their size, whole, clipped by the screen's edges and by a scrolling strip,
// over every kind of background; pictures scaled while they animate; and the real screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/render/Raster.h"
#include "platform/render/RenderChecks.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "render/RenderFixture.h"

namespace {

class OwnBlittersTest : public RenderTest {
 protected:
  void TearDown() override {
    RenderChecks::SetOwnBlitters(true);
    RenderTest::TearDown();
  }
  // The screen painted whole with our blitters and with SDL's: exactly (as captures paint), or
  // as a window paints, with pictures whose size animates scaled from their rasters.
  void ExpectSamePixels(const std::string& what, bool exact = true) {
    RgbImage ours = PaintWhole(true, exact), sdl = PaintWhole(false, exact);
    RenderChecks::SetOwnBlitters(true);
    ASSERT_EQ(ours.rgb.size(), sdl.rgb.size());
    for (size_t i = 0; i < ours.rgb.size(); ++i)
      if (ours.rgb[i] != sdl.rgb[i]) {
        size_t px = i / 3;
        FAIL() << what << ": first difference at (" << px % ours.width << ", " << px / ours.width << ")";
      }
  }
  RgbImage PaintWhole(bool ownBlitters, bool exact) {
    RenderChecks::SetOwnBlitters(ownBlitters);
    RenderChecks::Invalidate();
    if (exact) return Capture();
    RgbImage img;
    EXPECT_TRUE(Renderer::Instance().DrawFrame(false));
    EXPECT_TRUE(Renderer::Instance().ReadPixels(img));
    return img;
  }
};

TEST_F(OwnBlittersTest, TintedAndFadedPicturesPaintAsSdlPaintsThem) {
  using namespace Layout;
  GameObject* root = Root();
  Panel(root, "Backdrop", Color::Hex(0x402050))->sprite = Sprite::Load("art/gallery/backdrop.svg");
  const char* art[] = {"art/ui/panel.svg", "art/gallery/star.svg", "art/ui/coin.svg", "art/ui/button_green.svg",
                       "art/ui/sparkle.svg"};
  std::vector<Image*> pictures;
  for (int i = 0; i < 10; ++i) {
    // Odd widths (a tail of fewer than four pixels), some across an edge of the screen.
    Vector2 at{-60.0f + 150 * (i % 5), -40.0f - 260 * (i / 5)};
    if (i == 4) at = {650, -40};
    if (i == 9) at = {600, -1200};
    Color tint(1.0f - 0.07f * i, 0.55f + 0.04f * i, 0.3f + 0.07f * i, i % 3 == 0 ? 1.0f : 0.35f + 0.06f * i);
    pictures.push_back(Picture(root, "Pic" + std::to_string(i), art[i % 5], at, {171.0f + i, 133.0f - i}, kTopLeft, tint));
  }
  // Pixel sprites (the screen's own format), tinted.
  auto px = std::make_shared<ImageBuffer>();
  px->width = 37;
  px->height = 23;
  for (int i = 0; i < px->width * px->height; ++i)
    px->rgba.insert(px->rgba.end(), {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3),
                                     static_cast<uint8_t>(i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : i * 11)});
  for (int i = 0; i < 3; ++i)
    Picture(root, "Pixels" + std::to_string(i), "", {30.0f + 230 * i, -760}, {37, 23}, kTopLeft,
            Color(0.9f, 0.4f + 0.2f * i, 0.7f, 0.5f + 0.25f * i))
        ->sprite = Sprite::FromPixels("pixels", px);
  // Labels faded and coloured.
  for (int i = 0; i < 4; ++i) {
    Text* t = Label(root, "Label" + std::to_string(i), "Tinted label " + std::to_string(i), 30 + 4 * i,
                    {20.0f + 170 * i, -820.0f}, {200, 60}, Color(1, 0.8f, 0.2f * i, 0.4f + 0.15f * i), kTopLeft);
    t->outline = i % 2 ? 3 : 0;
  }
  // A strip that clips its tinted tiles, scrolled to cut some of them.
  GameObject* view = Node(root, "Strip", {0, -960}, {720, 150}, kTopLeft);
  auto* strip = view->AddComponent<ScrollRect>();
  strip->content = Node(view, "Content", {0, 0}, {12 * 150 + 20, 150}, kLeft);
  for (int i = 0; i < 12; ++i)
    Picture(strip->content, "Tile" + std::to_string(i), "art/gallery/tile.svg", {20.0f + 150 * i, 0}, {133, 133}, kLeft,
            Color(0.6f + 0.03f * i, 1, 0.8f, 0.9f));
  strip->offset = 77;
  ExpectSamePixels("first paint");
  // Again after moving things (the same rasters drawn at other places and clips).
  for (Image* p : pictures) p->gameObject()->transform.localPosition = p->gameObject()->transform.localPosition + Vector3{13, -7, 0};
  strip->offset = 311;
  ExpectSamePixels("after moving");
}

TEST_F(OwnBlittersTest, PicturesScaledWhileTheyAnimatePaintAsSdlPaintsThem) {
  // A picture whose size changes from paint to paint is drawn scaled from its raster (a pulsing
  // button): growing, shrinking, squeezed one way, cut by the screen's edge, then back at its size.
  using namespace Layout;
  GameObject* root = Root();
  Panel(root, "Backdrop", Color::Hex(0x203040))->sprite = Sprite::Load("art/gallery/backdrop.svg");
  const char* art[] = {"art/ui/button_green.svg", "art/ui/coin.svg", "art/ui/panel.svg", "art/gallery/star.svg",
                       "art/ui/button_blue.svg"};
  const Vector2 at[] = {{100, -200}, {420, -180}, {60, -520}, {600, -700}, {-90, -1000}};
  std::vector<GameObject*> pictures;
  for (int i = 0; i < 5; ++i)
    pictures.push_back(Picture(root, "Pic" + std::to_string(i), art[i], at[i], {236.0f + 9 * i, 88.0f + 31 * i}, kTopLeft)
                           ->gameObject());
  for (int paint = 0; paint < 8; ++paint) {
    const float k = paint < 6 ? 0.04f * paint : 0;  // the last two back at their own size
    pictures[0]->transform.localScale = {1 + k, 1 + k, 1};
    pictures[1]->transform.localScale = {1 - k, 1 - k, 1};
    pictures[2]->transform.localScale = {1 + k, 1, 1};
    pictures[3]->transform.localScale = {1 + 2 * k, 1 + 2 * k, 1};
    pictures[4]->transform.localScale = {1 + k, 1 + k, 1};
    ExpectSamePixels("paint " + std::to_string(paint), false);
    if (HasFatalFailure()) return;
  }
}

TEST_F(OwnBlittersTest, TheGamesScreensPaintAsSdlPaintsThem) {
  for (const char* scene : {"Consent", "Gallery", "MyMainMenu", "ModeSelection", "PakistanOutfits"}) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene)) << scene;
    Runtime::RunFor(0.5);
    ExpectSamePixels(scene);
  }
}

// Every alpha level and colour mix, drawn by the painter straight: a picture with clear space
// drawn for the first time (from its own pixels, as SDL's run-length coded blit draws it) and
// scaled pictures (four picked pixels at a time) and mostly opaque pictures drawn without coding, each against SDL's own blit of the same
// picture, in both source formats, with widths that leave a tail and clips that cut the picture.
TEST(OwnBlitterPixelsTest, EveryAlphaOverAnyScreenPaintsAsSdlPaintsIt) {
  struct Case {
    const char* what;
    Uint32 format;
    SDL_Rect dst, clip;
    int runLength = 1;        // 0: a mostly opaque picture, drawn without coding
    uint32_t screenAlpha = 255;  // a blend leaves the screen's alpha below 255
  };
  const Case cases[] = {
      {"coded picture at its size", kRenderFormat, {5, 3, 257, 61}, {0, 0, 300, 80}},
      {"coded RGBA picture at its size", kSvgFormat, {5, 3, 257, 61}, {0, 0, 300, 80}},
      {"coded picture cut by the clip", kRenderFormat, {-9, -4, 257, 61}, {20, 7, 203, 41}},
      {"scaled up", kRenderFormat, {2, 1, 290, 75}, {0, 0, 300, 80}},
      {"scaled down, RGBA", kSvgFormat, {3, 2, 131, 29}, {0, 0, 300, 80}},
      {"scaled, squeezed one way", kSvgFormat, {1, 0, 299, 33}, {0, 0, 300, 80}},
      {"scaled up, cut by the clip", kSvgFormat, {-7, -5, 310, 91}, {13, 6, 251, 57}},
      {"scaled down, past the screen's edge", kRenderFormat, {170, 50, 191, 43}, {0, 0, 300, 80}},
      {"scaled, cut by the clip on one side", kSvgFormat, {3, 4, 283, 70}, {0, 0, 150, 80}},
      {"plain RGBA picture at its size", kSvgFormat, {5, 3, 257, 61}, {0, 0, 300, 80}, 0},
      {"plain RGBA picture cut by the clip", kSvgFormat, {-9, -4, 257, 61}, {21, 7, 203, 41}, 0},
      {"plain RGBA picture over a screen with alpha", kSvgFormat, {2, 9, 257, 61}, {0, 0, 300, 80}, 0, 0x7f},
  };
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int w = 257, h = 61;
    // A quarter of the picture clear (so that it is coded), the rest every alpha level in turn.
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < px.size(); ++i) {
      // (and every fifth row opaque, which the blitters copy four pixels at a time)
      const uint32_t a = (i / w) % 4 == 0 ? 0 : (i / w) % 5 == 0 ? 255 : i % 256;
      px[i] = a << 24 | (next() >> 8 & 0xffffff);
    }
    std::vector<uint32_t> back(300 * 80);
    for (uint32_t& b : back) b = c.screenAlpha << 24 | (next() >> 8 & 0xffffff);
    auto paint = [&](bool own) {
      SurfacePtr pic = MakeSurface(w, h, c.format);
      for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(pic->pixels) + y * pic->pitch, &px[static_cast<size_t>(y) * w], w * 4u);
      Raster raster(std::move(pic), c.runLength);
      SurfacePtr screen = MakeSurface(300, 80);
      for (int y = 0; y < 80; ++y)
        std::memcpy(static_cast<uint8_t*>(screen->pixels) + y * screen->pitch, &back[static_cast<size_t>(y) * 300], 1200);
      RenderChecks::SetOwnBlitters(own);
      Painter painter;
      painter.Begin(screen.get());
      painter.SetClip({c.clip.x, c.clip.y, c.clip.x + c.clip.w, c.clip.y + c.clip.h});
      painter.Blit(raster, {0, 0, w, h}, c.dst, {});
      RenderChecks::SetOwnBlitters(true);
      std::vector<uint32_t> out(300 * 80);
      for (int y = 0; y < 80; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * 300], static_cast<uint8_t*>(screen->pixels) + y * screen->pitch, 1200);
      return out;
    };
    const std::vector<uint32_t> ours = paint(true), sdl = paint(false);
    ASSERT_NE(sdl, back) << "the picture drew nothing";
    for (size_t i = 0; i < ours.size(); ++i)
      if (ours[i] != sdl[i]) {
        ADD_FAILURE() << "first difference at (" << i % 300 << ", " << i / 300 << "): ours " << std::hex << ours[i]
                      << ", SDL's " << sdl[i];
        break;
      }
  }
}

}  // namespace
