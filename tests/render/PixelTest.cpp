// Pixel tests on headless captures: fills, visibility, blending, text boxes, perspective,
// layer order, scroll clipping and the caches that keep unchanged frames cheap.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/render/RenderStats.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Camera.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "render/RenderFixture.h"

namespace {

// The tests build a small scene, draw it headlessly and compare single pixels, or the bounding box
// of whatever isn't black, with numbers worked out from the layout. Layout y runs upwards, so
// {200, -300} from the top left is pixel row 300, and a box's x1 and y1 are the last inked pixels,
// not one past them. Cache tests read a running counter, draw again and check the difference.
// Loops over cases must clear the scene in between, or the previous case's ink would be measured
// too.
const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kWhite{255, 255, 255};

class PixelTest : public RenderTest {};

// A temporary SVG file for sprite tests.
std::string WriteSvg(const std::string& name, const std::string& body, int w, int h) {
  // The process id keeps test programs that run at the same time out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("dd-pixel-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / name).string();
  // The unnamed stream is destroyed at the end of this statement, which closes the file before its
  // path is handed out. The viewBox equals the size, so coordinates in the body are canvas pixels.
  std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                      << "\" viewBox=\"0 0 " << w << " " << h << "\">" << body << "</svg>";
  return path;
}

TEST_F(PixelTest, BarWithFillHalfPaintsExactlyItsLeftHalf) {
  Image* bar = Box(Root(), "Bar", 100, 600, 400, 40, Color(1, 0, 0));
  bar->type = Image::Type::Filled;
  bar->fillAmount = 0.5f;
  RgbImage img = Capture();
  // The scan reaches 10 pixels beyond the bar on all four sides, so paint spilling over an edge
  // fails too.
  for (int y = 590; y < 650; ++y)
    for (int x = 90; x < 510; ++x) {
      // Half of 400 is 200, so columns 100 to 299 are red. The comparison has no tolerance, so the
      // edges must fall on whole pixels without blending.
      bool inside = x >= 100 && x < 300 && y >= 600 && y < 640;
      ASSERT_EQ(PixelAt(img, x, y), inside ? kRed : kBlack) << x << "," << y;
    }
}

TEST_F(PixelTest, FillAmountIsClampedAndSimpleImagesIgnoreIt) {
  // 0.25 of 400 is 100; 1.7 counts as 1 and gives 400; -1 counts as 0 and paints nothing; the
  // simple image stays 400 wide despite its 0.25.
  struct Case {
    Image::Type type;
    float fill;
    int expectedWidth;
  } cases[] = {{Image::Type::Filled, 0.25f, 100}, {Image::Type::Filled, 1.7f, 400}, {Image::Type::Filled, -1, 0},
               {Image::Type::Simple, 0.25f, 400}};
  for (const Case& c : cases) {
    // Starting over keeps the previous bar out of this capture. The backend and screen size come
    // from SetUp and are not set again.
    Runtime::Init({});
    Image* bar = Box(Root(), "Bar", 100, 600, 400, 40, Color(1, 0, 0));
    bar->type = c.type;
    bar->fillAmount = c.fill;
    InkBox b = BoxOf(Capture(), kBlack);
    // An empty box has x0 at 1 << 30 and x1 at -1, so w() would be hugely negative; zero has to be
    // substituted.
    EXPECT_EQ(b.empty() ? 0 : b.w(), c.expectedWidth) << "fill " << c.fill;
  }
}

TEST_F(PixelTest, HiddenObjectsAndDisabledWidgetsPaintNothing) {
  GameObject* root = Root();
  Image* parent = Box(root, "Parent", 100, 100, 300, 300, Color(0, 0, 1));
  Image* child = Box(parent->gameObject(), "Child", 0, 0, 100, 100, Color(1, 0, 0));
  parent->gameObject()->SetActive(false);
  EXPECT_TRUE(BoxOf(Capture(), kBlack).empty()) << "an inactive parent hides its subtree";

  parent->gameObject()->SetActive(true);
  parent->SetEnabled(false);
  RgbImage img = Capture();
  // (150, 150) lies in both images and (300, 300) in the parent alone, so red then black means
  // only the parent's own paint is gone.
  EXPECT_EQ(PixelAt(img, 150, 150), kRed) << "a disabled image still lets its children draw";
  EXPECT_EQ(PixelAt(img, 300, 300), kBlack);
  child->SetEnabled(false);
  EXPECT_TRUE(BoxOf(Capture(), kBlack).empty());
}

TEST_F(PixelTest, ColoursAndAlphaBlend) {
  GameObject* root = Root();
  Box(root, "White", 0, 0, 720, 1280, Color::White());
  Box(root, "HalfRed", 100, 100, 100, 100, Color(1, 0, 0, 0.5f));
  Box(root, "QuarterBlue", 150, 150, 100, 100, Color(0, 0, 1, 0.25f));
  GameObject* faded = Box(root, "Faded", 400, 100, 100, 100, Color(0, 1, 0))->gameObject();
  Animator* anim = faded->AddComponent<Animator>();
  anim->keys = {{0, {0, 0, 0}, {1, 1, 1}, 0.5f}};
  // The keys are assigned after AddComponent, so OnEnable is called by hand once they are in
  // place.
  anim->OnEnable();
  RgbImage img = Capture();
  // Half red over white is (255, 127.5, 127.5). A quarter of blue over that keeps 0.75 of each
  // channel and adds 63.75 to blue, giving about (191, 96, 159). The squares overlap from 150 to
  // 199, where the second point lies.
  struct Case {
    int x, y;
    Rgb expected;
  } cases[] = {
      {120, 120, {255, 128, 128}},  // red at 0.5 over white
      {175, 175, {191, 96, 159}},   // blue at 0.25 over that
      {230, 230, {191, 191, 255}},  // blue at 0.25 over white
      {450, 150, {128, 255, 128}},  // an animator's alpha fades its subtree
      {600, 600, {255, 255, 255}},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(PixelAt(img, c.x, c.y), c.expected, 2)) << PixelAt(img, c.x, c.y) << " at " << c.x;
}

TEST_F(PixelTest, BlendedBoxesRoundEveryPixelTheSame) {
  // (colour * a + under * (255 - a) + 127) / 255 for each channel, over every value beneath and
  // at every offset (the blend goes four pixels at a time, with single ones at the ends).
  GameObject* root = Root();
  for (int v = 0; v < 256; ++v)
    Box(root, "Under" + std::to_string(v), 3 + v, 10, 1, 20, Color(v / 255.0f, (255 - v) / 255.0f, (v / 2) / 255.0f));
  Box(root, "Over", 1, 12, 300, 10, Color(51 / 255.0f, 153 / 255.0f, 230 / 255.0f, 179 / 255.0f));
  RgbImage img = Capture();
  auto blend = [](int c, int under) { return (c * 179 + under * (255 - 179) + 127) / 255; };
  for (int v = 0; v < 256; ++v) {
    Rgb want{blend(51, v), blend(153, 255 - v), blend(230, v / 2)};
    ASSERT_EQ(PixelAt(img, 3 + v, 15), want) << "over " << v;
    ASSERT_EQ(PixelAt(img, 3 + v, 25), (Rgb{v, 255 - v, v / 2})) << "beside it, untouched";
  }
}

TEST_F(PixelTest, TextRendersInsideItsRectangle) {
  struct Case {
    const char* text;
    int size;
    float w, h;
  } cases[] = {{"Hello", 40, 300, 60},
               {"A long sentence that has to wrap over several lines inside a narrow box", 40, 220, 120},
               {"Far too big for its box", 200, 160, 40}};
  for (const Case& c : cases) {
    Runtime::Init({});
    Text* t = Layout::Label(Root(), "Label", c.text, c.size, {200, -300}, {c.w, c.h}, Color::White(), Layout::kTopLeft);
    // Two pixels of outline and one for a soft edge make up the 3 allowed around the rectangle
    // below.
    t->outline = 2;
    InkBox b = BoxOf(Capture(), kBlack, 30);
    ASSERT_FALSE(b.empty()) << c.text;
    // Inside the rectangle, allowing the outline's reach.
    EXPECT_GE(b.x0, 200 - 3) << c.text;
    EXPECT_GE(b.y0, 300 - 3) << c.text;
    EXPECT_LE(b.x1, 200 + c.w + 3) << c.text;
    EXPECT_LE(b.y1, 300 + c.h + 3) << c.text;
    // Without a lower bound, text shrunk to a speck would pass the four edge checks. The 220-wide
    // box needs more than 55 pixels of ink.
    EXPECT_GT(b.w(), c.w / 4) << c.text;
  }
}

// A word wider than its box (a ten-digit coin balance) is drawn smaller on one line, never cut
// into two lines.
TEST_F(PixelTest, AWordTooWideForItsBoxShrinksOnOneLine) {
  Runtime::Init({});
  Text* t = Layout::Label(Root(), "Label", "2147483647", 36, {200, -300}, {110, 60}, Color::White(), Layout::kTopLeft);
  t->bold = true;
  InkBox b = BoxOf(Capture(), kBlack, 30);
  ASSERT_FALSE(b.empty());
  EXPECT_GE(b.x0, 200 - 1);
  EXPECT_LE(b.x1, 200 + 110 + 1);
  // Integer arithmetic makes this 82, so the word may shrink to fit but not much further than it
  // must.
  EXPECT_GT(b.w(), 110 * 3 / 4);
  // The box is 60 high and could hold two small lines, so staying inside it would not prove there
  // is just one.
  EXPECT_LT(b.y1 - b.y0, 30) << "the digits were broken over lines";
}

TEST_F(PixelTest, TextAlignmentPlacesTheLine) {
  // The label spans columns 100 to 599 with its centre at 350. Each range is 200 wide and sits at
  // the left end, the right end or around that centre.
  struct Case {
    Text::Align align;
    int expectLeft, expectRight;  // where the ink may start / end
  } cases[] = {{Text::Align::Left, 100, 300}, {Text::Align::Right, 400, 600}, {Text::Align::Center, 250, 450}};
  for (const Case& c : cases) {
    Runtime::Init({});
    Text* t = Layout::Label(Root(), "Label", "Ab", 40, {100, -300}, {500, 60}, Color::White(), Layout::kTopLeft);
    t->alignment = c.align;
    InkBox b = BoxOf(Capture(), kBlack, 30);
    EXPECT_GE(b.x0, c.expectLeft);
    EXPECT_LE(b.x1, c.expectRight);
  }
}

TEST_F(PixelTest, PerspectiveDepthChangesTheDrawnSize) {
  GameObject::Create("Camera")->AddComponent<Camera>()->orthographic = false;
  // At z 500 the factor is 1500 / 2000, giving 150; at -500 it is 1500 / 1000, giving 300.
  struct Case {
    float z;
    int size;
  } cases[] = {{0, 200}, {500, 150}, {-500, 300}};  // 200 * 1500 / (1500 + z)
  for (const Case& c : cases) {
    GameObject* root = Root();
    Image* img = Layout::Picture(root, "Thing", "", {0, 0}, {200, 200}, Layout::kCenter, Color(1, 0, 0));
    img->gameObject()->transform.localPosition.z = c.z;
    InkBox b = BoxOf(Capture(), kBlack);
    EXPECT_NEAR(b.w(), c.size, 1) << "z " << c.z;
    EXPECT_NEAR(b.h(), c.size, 1) << "z " << c.z;
    // A 200-wide picture covers 260 to 459, whose midpoint is 359.5, hence the tolerance of 1.
    EXPECT_NEAR((b.x0 + b.x1) / 2.0, 360, 1) << "scaled about the screen centre";
    // Only the root goes, because the camera created above must outlive each case. The tick runs
    // before the next case is built and captured.
    GameObject::Destroy(root);
    Runtime::Tick();
  }
  // Orthographic ignores depth.
  Camera::main()->orthographic = true;
  Image* img = Layout::Picture(Root(), "Thing", "", {0, 0}, {200, 200}, Layout::kCenter, Color(1, 0, 0));
  // In perspective this depth gave 300, so a width of 200 shows that z has no effect.
  img->gameObject()->transform.localPosition.z = -500;
  EXPECT_EQ(BoxOf(Capture(), kBlack).w(), 200);
}

TEST_F(PixelTest, CanvasOrderDecidesWhichLayerIsOnTop) {
  GameObject* top = Root("Top", 10);
  // Order 0 adds no Canvas component, so this also pits a plain root against one with a sorting
  // order.
  GameObject* bottom = Root("Bottom", 0);
  Box(top, "Red", 100, 100, 100, 100, Color(1, 0, 0));
  Box(bottom, "White", 100, 100, 100, 100, Color::White());
  EXPECT_EQ(PixelAt(Capture(), 150, 150), kRed) << "the higher order draws later even when created first";
}

TEST_F(PixelTest, ScrollStripClipsAndShiftsItsContent) {
  GameObject* root = Root();
  GameObject* view = Layout::Node(root, "Strip", {100, -500}, {350, 100}, Layout::kTopLeft);
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  // The content is 1000 wide in a 350-wide strip, which leaves 650 to scroll.
  GameObject* content = Layout::Node(view, "Content", {0, 0}, {1000, 100}, Layout::kLeft);
  scroll->content = content;
  for (int i = 0; i < 10; ++i)
    Layout::Picture(content, "Item", "", {i * 100.0f, 0}, {90, 90}, Layout::kLeft, i % 2 ? Color(0, 0, 1) : Color(1, 0, 0));
  InkBox b = BoxOf(Capture(), kBlack);
  EXPECT_EQ(b.x0, 100);
  // The strip's last column is 100 + 350 - 1. The fourth item would cover 400 to 489, so the
  // strip's edge falls inside it and not in a gap.
  EXPECT_EQ(b.x1, 449) << "the item across the strip's edge is cut there";
  EXPECT_EQ(PixelAt(Capture(), 150, 550), kRed);

  scroll->offset = 100;
  EXPECT_EQ(PixelAt(Capture(), 150, 550), (Rgb{0, 0, 255})) << "offset 100 shows the second item first";
  scroll->offset = 5000;
  // The offset is read back only after a frame has been drawn, since the limit is applied by then
  // and not tested at the assignment.
  Capture();
  EXPECT_FLOAT_EQ(scroll->offset, 650) << "the offset stops at the end of the strip";
}

TEST_F(PixelTest, SvgSpritesRasteriseOnceAtTheDrawnSize) {
  std::string path = WriteSvg("half.svg", "<rect x=\"0\" y=\"0\" width=\"50\" height=\"100\" fill=\"#ff0000\"/>", 100, 100);
  Image* img = Layout::Picture(Root(), "Pic", path, {100, -100}, {300, 300}, Layout::kTopLeft);
  // The counter is shared by the whole process and may already be above zero, so only differences
  // from here count.
  long before = RenderStats::rasterisations();
  RgbImage a = Capture();
  EXPECT_EQ(RenderStats::rasterisations(), before + 1);
  EXPECT_EQ(PixelAt(a, 120, 200), kRed);
  // The red part ends at 100 + 150 = 250. Sampling 5 pixels to either side avoids the soft edge.
  EXPECT_EQ(PixelAt(a, 245, 200), kRed) << "drawn at 300 wide, the left half is 150 wide";
  EXPECT_EQ(PixelAt(a, 255, 200), kBlack);
  Capture();
  Capture();
  EXPECT_EQ(RenderStats::rasterisations(), before + 1) << "unchanged frames reuse the raster";
  img->gameObject()->transform.sizeDelta = {200, 200};
  Capture();
  EXPECT_EQ(RenderStats::rasterisations(), before + 2) << "a new drawn size rasterises again";
}

TEST_F(PixelTest, AnAnimatedSizeIsScaledThenRasterisedOnceItSettles) {
  std::string path = WriteSvg("disc.svg", "<circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"#00ff00\"/>", 100, 100);
  Image* img = Layout::Picture(Root(), "Pic", path, {100, -100}, {200, 200}, Layout::kTopLeft);
  // Frames go through Tick because Capture rasterises a new size at once, as the previous test
  // shows. The redraw is requested explicitly so that frames in which nothing moved are drawn too.
  auto paint = [] {
    Screen::RequestRedraw();
    Runtime::Tick();
  };
  paint();
  // Read after the first paint, so that the raster made at 200x200 isn't counted.
  long before = RenderStats::rasterisations();
  for (int i = 1; i <= 20; ++i) {  // a zoom, one size per frame
    img->gameObject()->transform.sizeDelta = {200.0f + 10 * i, 200.0f + 10 * i};
    paint();
  }
  EXPECT_EQ(RenderStats::rasterisations(), before) << "while the size moves, the cached picture is scaled";
  // A size that stopped moving a few frames ago has settled (a slow pulse changes by less than
  // a pixel a frame and must not count as settled at each size it passes through).
  for (int i = 0; i < 12; ++i) paint();
  // Exactly one more also means that the remaining still frames reuse the raster made at 400x400.
  EXPECT_EQ(RenderStats::rasterisations(), before + 1) << "once it settles, it is rasterised at its size, once";
  RgbImage settled;
  // The last ticked frame is fetched before the Capture below, so the two pictures come from
  // separate draws.
  ASSERT_TRUE(Screen::LastFrame(settled));
  EXPECT_EQ(settled.rgb, Capture().rgb) << "and looks as a fresh capture does";
}

TEST_F(PixelTest, TrimmedSpritesDrawOnlyTheirVisiblePart) {
  // A 400x400 canvas with a 100x50 red block at (100, 200).
  std::string path = WriteSvg("icon.svg", "<rect x=\"100\" y=\"200\" width=\"100\" height=\"50\" fill=\"#ff0000\"/>", 400, 400);
  SpritePtr icon = Sprite::Trimmed(Sprite::Load(path));
  Image* img = Layout::Picture(Root(), "Icon", "", {100, -100}, {200, 200}, Layout::kTopLeft);
  img->sprite = icon;
  img->preserveAspect = true;
  InkBox b = BoxOf(Capture(), kBlack);
  EXPECT_NEAR(icon->trimX, 100, 1);
  EXPECT_NEAR(icon->trimY, 200, 1);
  EXPECT_NEAR(icon->trimW, 100, 1);
  EXPECT_NEAR(icon->trimH, 50, 1);
  // The visible 2:1 block fills the 200-wide box, centred vertically.
  EXPECT_NEAR(b.w(), 200, 1);
  // The scale is the smaller of 200 / 100 and 200 / 50, which is 2, so the block becomes 200x100.
  // Fitting the whole canvas would have left it 50x25.
  EXPECT_NEAR(b.h(), 100, 1);
  // The 100 rows left over are split evenly: 100 + 50 = 150.
  EXPECT_NEAR(b.y0, 150, 1);
}

TEST_F(PixelTest, PixelSpritesAndTintsDraw) {
  auto px = std::make_shared<ImageBuffer>();
  px->width = 2;
  px->height = 1;
  px->rgba = {255, 255, 255, 255, 0, 255, 0, 255};  // white, green
  Image* img = Layout::Picture(Root(), "Pic", "", {0, -0}, {200, 100}, Layout::kTopLeft, Color(1, 0, 0));
  img->sprite = Sprite::FromPixels("two", px);
  RgbImage a = Capture();
  // Each source pixel is stretched to 100 columns. Columns 20 and 180 are far from the seam at
  // 100, where smoothing could mix them. The tint multiplies channel by channel.
  EXPECT_TRUE(Near(PixelAt(a, 20, 50), kRed, 3)) << "white tinted red " << PixelAt(a, 20, 50);
  EXPECT_TRUE(Near(PixelAt(a, 180, 50), kBlack, 3)) << "green tinted red is black " << PixelAt(a, 180, 50);
}

TEST_F(PixelTest, UnchangedLabelsAreNotRenderedAgain) {
  Text* t = Layout::Label(Root(), "Label", "Coins 2000", 32, {100, -100}, {300, 50}, Color::White(), Layout::kTopLeft);
  Capture();
  long renders = RenderStats::labelRenders();
  Capture();
  Capture();
  EXPECT_EQ(RenderStats::labelRenders(), renders);
  t->text = "Coins 2200";
  Capture();
  // The test asks for more renders, not for one, so how many a changed label takes is left open.
  EXPECT_GT(RenderStats::labelRenders(), renders);
}

// Labels are kept as pictures, so a font of a size no label is rendered at any more is closed
// after a while (each holds a face, shaping tables and glyphs); one opened again draws the
// same pixels.
TEST_F(PixelTest, IdleFontsAreClosedAndReopenedFontsDrawTheSame) {
  Text* keep = Layout::Label(Root(), "Kept", "Coins 2000", 32, {20, -40}, {400, 50}, Color::White(), Layout::kTopLeft);
  std::vector<Text*> once;
  for (int i = 0; i < 8; ++i)
    once.push_back(Layout::Label(Root(), "Size" + std::to_string(i), "Dress Duel", 20 + 6 * i, {20, -120.f - 70 * i},
                                 {600, 70}, Color::White(), Layout::kTopLeft));
  const RgbImage first = Capture();
  EXPECT_GE(RenderStats::openFonts(), 9u);
  for (int frame = 0; frame < 150; ++frame) {
    keep->text = "Coins " + std::to_string(2000 + frame);  // one label keeps its font busy
    Capture();
  }
  EXPECT_LE(RenderStats::openFonts(), 2u) << "fonts no label used for 150 paints are closed";
  keep->text = "Coins 2000";
  for (Text* t : once) t->text = "Dress";
  Capture();
  for (Text* t : once) t->text = "Dress Duel";
  EXPECT_EQ(Capture().rgb, first.rgb) << "labels drawn with reopened fonts look the same";
}

TEST_F(PixelTest, LargerScreensScaleTheLayout) {
  // Both sides grow by 1.5 from 720x1280, so x 100 becomes 150, width 200 becomes 300 and height
  // 100 becomes 150.
  Screen::SetSize(1080, 1920);
  Box(Root(), "Box", 100, 100, 200, 100, Color(1, 0, 0));
  RgbImage img = Capture();
  EXPECT_EQ(img.width, 1080);
  InkBox b = BoxOf(img, kBlack);
  EXPECT_EQ(b.x0, 150);
  EXPECT_EQ(b.w(), 300);
  EXPECT_EQ(b.h(), 150);
}

// A screen's pictures are made from the text that loading their sprites read, not read again:
// a file rewritten after the load still paints as it was loaded. A sprite loaded long before
// (many files read since) is read again when first drawn, and paints as the file is then.
TEST_F(PixelTest, PicturesAreMadeFromTheTextLoadReadNotFromASecondRead) {
  const std::string red = "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>";
  const std::string white = "<rect width=\"100\" height=\"100\" fill=\"#ffffff\"/>";
  const std::string fresh = WriteSvg("read-once.svg", red, 100, 100);
  Layout::Picture(Root(), "Pic", fresh, {100, -100}, {200, 200}, Layout::kTopLeft);
  WriteSvg("read-once.svg", white, 100, 100);
  EXPECT_EQ(PixelAt(Capture(), 200, 200), kRed);

  const std::string old = WriteSvg("read-late.svg", red, 100, 100);
  SpritePtr late = Sprite::Load(old);
  ASSERT_NE(late, nullptr);
  EXPECT_NE(Sprite::RecentText(old), nullptr);
  // Enough other files loaded since to push it out of what is kept.
  const std::string filler = "<rect width=\"10\" height=\"10\" fill=\"#000000\"/>" + std::string(60000, ' ');
  for (int i = 0; i < 6; ++i) ASSERT_NE(Sprite::Load(WriteSvg("filler" + std::to_string(i) + ".svg", filler, 10, 10)), nullptr);
  EXPECT_EQ(Sprite::RecentText(old), nullptr);
  WriteSvg("read-late.svg", white, 100, 100);
  Layout::Picture(Root(), "Late", old, {400, -100}, {200, 200}, Layout::kTopLeft);
  EXPECT_EQ(PixelAt(Capture(), 500, 200), kWhite);
}

}  // namespace
