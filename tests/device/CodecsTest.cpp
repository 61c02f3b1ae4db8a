// Capture encoding: PNG round-trips exactly, JPEG at quality 75 stays close, and a capture
// forced at the end of a frame shows exactly what the screen shows.
#include "platform/codecs/Codecs.h"
#include "platform/render/RenderStats.h"
#include "render/RenderFixture.h"

namespace {

// Sends a computed picture through the encoders and back through DecodeRGB, then compares pixels:
// exactly for PNG, by average error for JPEG. The picture mixes smooth red and green ramps with a
// blue checkerboard of 16-pixel squares, so it has both gentle slopes and hard edges. Rows are
// packed without padding, three bytes a pixel. The capture tests below use the render fixture
// instead and check when a frame is painted.
RgbImage Pattern(int w, int h) {
  RgbImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(x * 255 / w);
      p[1] = static_cast<uint8_t>(y * 255 / h);
      p[2] = static_cast<uint8_t>((x / 16 + y / 16) % 2 ? 200 : 40);
    }
  return img;
}

TEST(CodecsTest, PngRoundTripsExactly) {
  RgbImage img = Pattern(123, 77);
  std::string png;
  ASSERT_TRUE(EncodePNG(img, png));
  // Starts at byte 1 because a PNG signature opens with a non-text byte before the letters.
  EXPECT_EQ(png.compare(1, 3, "PNG"), 0);
  RgbImage back;
  ASSERT_TRUE(DecodeRGB(png, back));
  EXPECT_EQ(back.width, 123);
  EXPECT_EQ(back.height, 77);
  EXPECT_EQ(back.rgb, img.rgb);
}

TEST(CodecsTest, JpegQualityTradesSizeForFidelity) {
  RgbImage img = Pattern(256, 256);
  std::string q75, q20;
  ASSERT_TRUE(EncodeJPG(img, 75, q75));
  ASSERT_TRUE(EncodeJPG(img, 20, q20));
  EXPECT_EQ(static_cast<uint8_t>(q75[0]), 0xff);
  EXPECT_EQ(static_cast<uint8_t>(q75[1]), 0xd8);
  EXPECT_LT(q20.size(), q75.size());
  RgbImage back;
  ASSERT_TRUE(DecodeRGB(q75, back));
  ASSERT_EQ(back.rgb.size(), img.rgb.size());
  double diff = 0;
  // The bytes are promoted to int before subtracting, so a negative difference does not wrap.
  for (size_t i = 0; i < img.rgb.size(); ++i) diff += std::abs(img.rgb[i] - back.rgb[i]);
  EXPECT_LT(diff / img.rgb.size(), 6.0);
}

TEST(CodecsTest, MalformedImagesAreRefused) {
  Debug::SetQuiet(true);
  std::string out;
  EXPECT_FALSE(EncodePNG(RgbImage{}, out));
  // A 10 by 10 image needs 300 bytes; the buffer holds 5.
  EXPECT_FALSE(EncodeJPG(RgbImage{10, 10, std::vector<uint8_t>(5)}, 75, out));
  RgbImage back;
  EXPECT_FALSE(DecodeRGB("not an image", back));
}

class CaptureTest : public RenderTest {};

TEST_F(CaptureTest, CaptureAtTheEndOfAFrameShowsThatFrame) {
  Image* box = Box(Root(), "Box", 0, 0, 100, 100, Color(1, 0, 0));
  RgbImage seen;
  // Queued while the box is still red; the green pixel shows that the capture runs at the end of
  // the frame, after the colour change.
  Runtime::AtEndOfFrame([&] { Screen::Capture(seen); });
  box->color = Color(0, 1, 0);
  Runtime::Tick();
  ASSERT_EQ(seen.width, 720);
  ASSERT_EQ(seen.height, 1280);
  EXPECT_EQ(PixelAt(seen, 50, 50), (Rgb{0, 255, 0}));
}

TEST_F(CaptureTest, HeadlessPaintsOnlyWhenAsked) {
  Box(Root(), "Box", 0, 0, 100, 100, Color(1, 0, 0));
  long paints = RenderStats::paints();
  Runtime::RunFrames(30);
  EXPECT_EQ(RenderStats::paints(), paints);
  Screen::RequestRedraw();
  Runtime::Tick();
  EXPECT_EQ(RenderStats::paints(), paints + 1);
}

}  // namespace
