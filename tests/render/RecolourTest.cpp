// Recoloured sprites: a palette rewrites an SVG's colours in one pass, a recoloured picture is
// drawn in its colours, and neither the memory nor the disk cache ever hands a recoloured picture
// out for the base picture or for another palette (or the reverse).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/RasterCache.h"
#include "platform/render/RenderChecks.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SvgPalette.h"
#include "render/RenderFixture.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(SvgPalette, SwapsNamedColoursOnceAndLeavesTheRestAlone) {
  const Palette swap = {{"#112233", "#445566"}, {"#445566", "#778899"}};
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {R"(<path fill="#112233"/>)", R"(<path fill="#445566"/>)"},   // swapped once, not chained on
      {R"(<path fill="#445566"/>)", R"(<path fill="#778899"/>)"},
      {R"(<stop stop-color="#11AA33"/>)", R"(<stop stop-color="#11AA33"/>)"},  // not in the palette
      {R"(<path stroke="#112233" fill="#112233"/>)", R"(<path stroke="#445566" fill="#445566"/>)"},
      {R"(<path fill="#1122334"/>)", R"(<path fill="#1122334"/>)"},  // not a six-digit colour
      {R"x(<path fill="url(#g1)"/><path fill="#123"/>)x", R"x(<path fill="url(#g1)"/><path fill="#123"/>)x"},
      {"#112233", "#445566"},  // at the very end
      {"##112233#", "##445566#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(RecolouredSvg(c.in, swap), c.out);
  }
  EXPECT_EQ(RecolouredSvg("<svg fill=\"#112233\"/>", {}), "<svg fill=\"#112233\"/>");
}

class RecolourTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    RenderChecks::ForgetPictures();
    dir_ = FreshTestFolder("dd-recolour");
    fs::create_directories(dir_);
  }
  void TearDown() override {
    RasterCache::Close();
    RenderChecks::ForgetPictures();
    RenderTest::TearDown();
    fs::remove_all(dir_);
  }
  // The dress drawn big, and its trimmed icon beside it, in one colour of its.
  RgbImage Draw(const SpritePtr& sprite) {
    if (!layer_) {
      GameObject* root = Root();
      Layout::Panel(root, "Backdrop", Color::Hex(0x202020));
      layer_ = Layout::Picture(root, "Layer", "", {0, 0}, {600, 1000}, Layout::kTopLeft);
      icon_ = Layout::Picture(root, "Icon", "", {600, -100}, {120, 200}, Layout::kTopLeft);
      icon_->preserveAspect = true;
    }
    layer_->sprite = sprite;
    icon_->sprite = Sprite::Trimmed(sprite);
    Runtime::Tick();
    return Capture();
  }
  // Pixels within a few steps of `c`.
  static int CountNear(const RgbImage& img, Rgb c) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) n += Near(PixelAt(img, x, y), c, 3);
    return n;
  }

  fs::path dir_;
  Image* layer_ = nullptr;
  Image* icon_ = nullptr;
};

TEST_F(RecolourTest, EachPaletteIsItsOwnPictureInMemoryAndOnDisk) {
  ASSERT_TRUE(RasterCache::Open(dir_.string()));
  // The dress's main fill, swapped for a colour it does not have.
  SpritePtr base = Sprite::Load("art/items/SummerFashion/Dress/05.svg");
  ASSERT_TRUE(base);
  SpritePtr rose = Sprite::Recoloured(base, {{"#4dd0e1", "#e14d7e"}, {"#5fd5e4", "#e45f8c"}, {"#2e7d87", "#872e4c"}});
  SpritePtr gold = Sprite::Recoloured(base, {{"#4dd0e1", "#e1c34d"}, {"#5fd5e4", "#e4c95f"}, {"#2e7d87", "#87752e"}});
  ASSERT_NE(rose, base);
  EXPECT_EQ(Sprite::Recoloured(base, rose->palette), rose) << "one sprite per palette";
  EXPECT_EQ(Sprite::Recoloured(base, {}), base);
  EXPECT_TRUE(base->palette.empty()) << "the base sprite is not changed";

  const Rgb roseOutline{0x87, 0x2e, 0x4c}, baseOutline{0x2e, 0x7d, 0x87};
  RgbImage b = Draw(base);
  RgbImage r = Draw(rose);
  RgbImage g = Draw(gold);
  EXPECT_NE(b.rgb, r.rgb);
  EXPECT_NE(r.rgb, g.rgb);
  EXPECT_GT(CountNear(b, baseOutline), 50);
  EXPECT_EQ(CountNear(b, roseOutline), 0);
  EXPECT_GT(CountNear(r, roseOutline), 50) << "the recolouring is drawn in its own colours";
  EXPECT_EQ(CountNear(r, baseOutline), 0);

  // From the disk alone, drawn in the other order: every picture is still its own.
  RasterCache::Flush();
  RenderChecks::ForgetPictures();
  const long before = RenderStats::rasterisations();
  EXPECT_EQ(Draw(gold).rgb, g.rgb);
  EXPECT_EQ(Draw(rose).rgb, r.rgb);
  EXPECT_EQ(Draw(base).rgb, b.rgb);
  EXPECT_EQ(RenderStats::rasterisations(), before) << "all three came from their own cache entries";
}

}  // namespace
