// Repainting only what changed gives exactly the pixels of a full repaint: frame by frame on
// scenes where things move, fade, change text, appear, vanish, change order, zoom and scroll,
// and through a whole contest of the real game painted as a window paints it. Every paint is
// repainted whole afterwards and compared (RenderChecks); the frames also show that most paints
// were partial, so the comparison is not of two full repaints.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "platform/render/RenderChecks.h"
#include "platform/render/RenderStats.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "render/RenderFixture.h"
#include "support/TestFolder.h"

namespace {

class PartialRepaintTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Runtime::SetBackend(CreateHeadlessBackend(/*paintLikeAWindow=*/true));
    RenderChecks::SetVerifyPartialRepaint(true);
    mismatches_ = RenderChecks::partialMismatches();
    fullRepaints_ = RenderChecks::fullRepaints();
    paints_ = RenderStats::paints();
  }
  void TearDown() override {
    RenderChecks::SetVerifyPartialRepaint(false);
    RenderTest::TearDown();
  }
  // Paints since SetUp that repainted less than the whole screen.
  long PartialPaints() const {
    return (RenderStats::paints() - paints_) - (RenderChecks::fullRepaints() - fullRepaints_);
  }
  long Mismatches() const { return RenderChecks::partialMismatches() - mismatches_; }

  long mismatches_ = 0, fullRepaints_ = 0, paints_ = 0;
};

// A busy screen: a backdrop, overlapping pictures and boxes, labels, a strip that scrolls.
struct Busy {
  Image* backdrop;
  std::vector<Image*> boxes;
  std::vector<Image*> pictures;
  std::vector<Text*> labels;
  ScrollRect* strip;
  ParticleEffect* sparks;
  Image* sweeper;  // crosses the still sparks, which are scaled blits that do not change
};

Busy BuildBusy(GameObject* root) {
  using namespace Layout;
  Busy b;
  b.backdrop = Panel(root, "Backdrop", Color::Hex(0x402050));
  b.backdrop->sprite = Sprite::Load("art/gallery/backdrop.svg");
  for (int i = 0; i < 6; ++i)
    b.boxes.push_back(Picture(root, "Box" + std::to_string(i), "", {40.0f + 90 * i, -200.0f - 40 * i}, {160, 120},
                              kTopLeft, Color(0.2f + 0.1f * i, 0.5f, 0.9f - 0.1f * i, 0.6f)));
  const char* art[] = {"art/gallery/star.svg", "art/ui/coin.svg", "art/ui/panel.svg", "art/ui/button_green.svg"};
  for (int i = 0; i < 4; ++i)
    b.pictures.push_back(Picture(root, "Pic" + std::to_string(i), art[i], {80.0f + 140 * i, -560.0f - 30 * i},
                                 {150, 110}, kTopLeft));
  for (int i = 0; i < 5; ++i)
    b.labels.push_back(Label(root, "Label" + std::to_string(i), "coins " + std::to_string(100 * i), 34,
                             {60.0f + 110 * i, -120.0f - 60 * i}, {220, 60}, Color::White(), kTopLeft));
  b.labels[1]->outline = 3;
  GameObject* view = Node(root, "Strip", {0, -1000}, {720, 150}, kTopLeft);
  b.strip = view->AddComponent<ScrollRect>();
  b.strip->content = Node(view, "Content", {0, 0}, {12 * 150 + 20, 150}, kLeft);
  for (int i = 0; i < 12; ++i) {
    Button* item = MakeButton(b.strip->content, "Item" + std::to_string(i), "art/gallery/tile.svg", "", {20.0f + 150 * i, 0},
                              {136, 136}, kLeft);
    char num[8];
    std::snprintf(num, sizeof num, "%02d", i % 10);
    Image* icon = Picture(item->gameObject(), "Icon", "", {0, 0}, {112, 112});
    icon->sprite = Sprite::Trimmed(Sprite::Load(std::string("art/items/SummerFashion/Dress/") + num + ".svg"));
    icon->preserveAspect = true;
  }
  GameObject* burst = Node(root, "Burst", {360, -700}, {200, 200}, kTopLeft);
  b.sparks = burst->AddComponent<ParticleEffect>();
  b.sparks->count = 12;
  b.sparks->sprite = Sprite::Load("art/gallery/star.svg");
  GameObject* still = Node(root, "Still", {500, -820}, {60, 60}, kTopLeft);
  auto* frozen = still->AddComponent<ParticleEffect>();
  frozen->sprite = b.sparks->sprite;
  frozen->count = 1;
  frozen->speed = 0;
  frozen->size = 57;
  frozen->lifetime = 1e6f;
  frozen->loop = false;
  b.sweeper = Picture(root, "Sweeper", "", {440, -830}, {12, 12}, kTopLeft, Color(1, 1, 0, 0.8f));
  return b;
}

TEST_F(PartialRepaintTest, EveryKindOfChangeRepaintsExactlyAsAFullRepaint) {
  Busy b = BuildBusy(Root());
  for (int frame = 0; frame < 240; ++frame) {
    float t = frame / 60.0f;
    // Moves and fades.
    b.boxes[frame % 6]->gameObject()->transform.localPosition.x += (frame % 2 ? 7.0f : -5.0f);
    b.boxes[2]->color.a = 0.3f + 0.3f * std::sin(t * 3);
    // A pulse (its size animates: scaled stand-ins), a zoom that settles, a tint.
    float pulse = 1 + 0.08f * std::sin(t * 9);
    b.pictures[1]->gameObject()->transform.localScale = {pulse, pulse, 1};
    if (frame < 60) b.pictures[2]->gameObject()->transform.sizeDelta = {150.0f + 3 * frame, 110.0f + 2 * frame};
    b.pictures[3]->color = frame % 40 < 20 ? Color::White() : Color(1, 0.7f, 0.7f, 1);
    // Text that changes, a label shown and hidden, a picture put on top of the others.
    b.labels[0]->text = "coins " + std::to_string(1000 + frame * 7);
    b.labels[3]->gameObject()->SetActive(frame % 30 < 15);
    if (frame % 50 == 25) {  // to the end of its parent's children: drawn last
      GameObject* pic = b.pictures[frame / 50 % 4]->gameObject();
      GameObject* parent = pic->parent();
      pic->SetParent(nullptr);
      pic->SetParent(parent);
    }
    // The strip scrolls, and a box leaves the screen and comes back.
    b.strip->offset = 200 + 180 * std::sin(t * 2);
    b.boxes[5]->gameObject()->transform.localPosition.y = frame % 80 < 40 ? -1400.0f : -400.0f;
    b.sweeper->gameObject()->transform.localPosition.x = 440.0f + (frame % 60) * 2;
    Runtime::Tick();
    if (Mismatches() > 0) FAIL() << "frame " << frame << " differs from a full repaint";
  }
  EXPECT_EQ(Mismatches(), 0);
  EXPECT_GT(PartialPaints(), 150) << "most paints repainted only part of the screen";
}

// A button that pulses over still layers repaints from a saved picture of them; what changes
// under it (a tint, a picture moved in below it), beside it or above it (a label) is still drawn
// exactly as a full repaint draws it.
TEST_F(PartialRepaintTest, APulseOverStillLayersRepaintsFromThemExactly) {
  using namespace Layout;
  Busy b = BuildBusy(Root());
  Image* under = Picture(Root(), "Under", "", {360, -340}, {50, 40}, kTopLeft, Color(0.3f, 0.8f, 0.4f, 0.7f));
  Button* pulsing = MakeButton(Root(), "Pulse", "art/ui/button_green.svg", "", {320, -320}, {160, 120}, kTopLeft);
  Text* above = Label(Root(), "Above", "0", 30, {330, -330}, {140, 50}, Color::White(), kTopLeft);
  long before = RenderChecks::backdropRepaints();
  for (int frame = 0; frame < 180; ++frame) {
    float pulse = 1 + 0.06f * std::sin(frame / 60.0f * 8);
    pulsing->gameObject()->transform.localScale = {pulse, pulse, 1};
    if (frame % 45 == 30) under->color = frame % 90 < 45 ? Color(0.9f, 0.2f, 0.2f, 0.7f) : Color(0.3f, 0.8f, 0.4f, 0.7f);
    if (frame == 100) b.boxes[1]->gameObject()->transform.localPosition = {310, -310, 0};  // moves in below
    if (frame % 20 == 10) above->text = std::to_string(frame);
    Runtime::Tick();
    if (Mismatches() > 0) FAIL() << "frame " << frame << " differs from a full repaint";
  }
  EXPECT_EQ(Mismatches(), 0);
  EXPECT_GT(RenderChecks::backdropRepaints() - before, 100) << "most pulse frames drew only the button and above";
}

// A small counter that changes every frame over still layers (a coin label on its panel)
// repaints from a saved picture of them too, and a change of the panel under it is drawn anew.
TEST_F(PartialRepaintTest, ASmallCounterOverStillLayersRepaintsFromThemExactly) {
  using namespace Layout;
  BuildBusy(Root());
  Image* panel = Picture(Root(), "CoinPanel", "art/ui/panel.svg", {100, -40}, {140, 48}, kTopLeft, Color(1, 1, 1, 0.95f));
  Text* coins = Label(Root(), "Coins", "1000", 24, {110, -44}, {96, 34}, Color::White(), kTopLeft);
  long before = RenderChecks::backdropRepaints();
  for (int frame = 0; frame < 180; ++frame) {
    coins->text = std::to_string(1000 + 7 * frame);
    if (frame % 60 == 40) panel->color = frame % 120 < 60 ? Color(1, 0.8f, 0.8f, 0.95f) : Color(1, 1, 1, 0.95f);
    Runtime::Tick();
    if (Mismatches() > 0) FAIL() << "frame " << frame << " differs from a full repaint";
  }
  EXPECT_EQ(Mismatches(), 0);
  EXPECT_GT(RenderChecks::backdropRepaints() - before, 150) << "most frames drew only the counter";
}

TEST_F(PartialRepaintTest, AnUnchangedFrameRepaintsNothingAndASmallChangeLittle) {
  Busy b = BuildBusy(Root());
  Runtime::Tick();
  b.sparks->gameObject()->SetActive(false);
  Runtime::Tick();
  long paints = RenderStats::paints();
  Screen::RequestRedraw();  // painted although nothing changed
  Runtime::Tick();
  EXPECT_EQ(RenderStats::paints(), paints + 1);
  EXPECT_EQ(RenderChecks::lastRepaintedPixels(), 0);
  b.labels[4]->text = "coins 9999";
  Runtime::Tick();
  EXPECT_GT(RenderChecks::lastRepaintedPixels(), 0);
  EXPECT_LE(RenderChecks::lastRepaintedPixels(), 230 * 70) << "only the label's rectangle";
  EXPECT_EQ(Mismatches(), 0);
}

TEST_F(PartialRepaintTest, ACaptureAfterPartialRepaintsEqualsAFreshFullRepaint) {
  Busy b = BuildBusy(Root());
  for (int i = 0; i < 20; ++i) {
    b.boxes[i % 6]->gameObject()->transform.localPosition.y -= 9;
    b.labels[2]->text = std::to_string(i);
    Runtime::Tick();
  }
  RgbImage partialCapture = Capture();
  RenderChecks::SetPartialRepaint(false);
  RenderChecks::Invalidate();
  RgbImage full = Capture();
  RenderChecks::SetPartialRepaint(true);
  EXPECT_EQ(partialCapture.rgb, full.rgb);
  EXPECT_EQ(Mismatches(), 0);
}

// A repaint whose area lies wholly under a backdrop starts from the backdrop's pixels when the
// backdrop is opaque, and from black where it lets anything through: a hole, or a veil.
TEST_F(PartialRepaintTest, WhatABackdropLetsThroughIsBlackAfterARepaint) {
  const auto dir = std::filesystem::temp_directory_path() / ("dd-backdrop-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* what;
    const char* hole;  // what covers the square at (300, 500)-(400, 600)
    Rgb expected;
  };
  const Case cases[] = {
      {"opaque", "<rect x='300' y='500' width='100' height='100' fill='#2050a0'/>", {0x20, 0x50, 0xa0}},
      {"a hole", "", {0, 0, 0}},
      {"a veil", "<rect x='300' y='500' width='100' height='100' fill='#ffffff' fill-opacity='0.5'/>", {126, 126, 126}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (dir / (std::string(c.what) + ".svg")).string();
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280' viewBox='0 0 720 1280'>"
                           "<rect x='0' y='0' width='720' height='500' fill='#336633'/>"
                           "<rect x='0' y='600' width='720' height='680' fill='#336633'/>"
                           "<rect x='0' y='500' width='300' height='100' fill='#336633'/>"
                           "<rect x='400' y='500' width='320' height='100' fill='#336633'/>"
                        << c.hole << "</svg>";
    GameObject* root = Root(c.what);
    Layout::Picture(root, "Backdrop", path, {0, 0}, {720, 1280}, Layout::kTopLeft);
    Image* red = Box(root, "Red", 280, 480, 140, 140, Color::Hex(0xff0000));
    Runtime::Tick();
    red->gameObject()->SetActive(false);  // the repaint lies under the backdrop only
    RgbImage shown = Capture();
    EXPECT_LT(RenderChecks::lastRepaintedPixels(), 720 * 1280) << "a partial repaint";
    EXPECT_TRUE(Near(PixelAt(shown, 350, 550), c.expected, 2)) << PixelAt(shown, 350, 550);
    EXPECT_EQ(PixelAt(shown, 100, 100), (Rgb{0x33, 0x66, 0x33}));
    RenderChecks::SetPartialRepaint(false);
    RenderChecks::Invalidate();
    EXPECT_TRUE(Capture().rgb == shown.rgb) << "a full repaint differs";
    RenderChecks::SetPartialRepaint(true);
    GameObject::Destroy(root);
    Runtime::Tick();
  }
  std::filesystem::remove_all(dir);
  EXPECT_EQ(Mismatches(), 0);
}

// The real game: the bot plays a contest through every screen, painted whenever the picture
// changes as in a window, and every paint is checked.
TEST(PartialRepaintContest, AWholeContestRepaintsExactlyAsFullRepaints) {
  auto dir = FreshTestFolder("dd-partial-repaint");
  ::setenv("DD_HEADLESS_PAINT", "1", 1);
  RenderChecks::SetVerifyPartialRepaint(true);
  long mismatches = RenderChecks::partialMismatches(), paints = RenderStats::paints(),
       full = RenderChecks::fullRepaints();
  std::ostringstream out, err;
  AppEnvironment env;
  env.out = &out;
  env.err = &err;
  int code = RunDressDuel({"--headless", "--autoplay", "--seed", "5", "--fps", "20", "--data-dir", dir.string()}, env);
  RenderChecks::SetVerifyPartialRepaint(false);
  ::unsetenv("DD_HEADLESS_PAINT");
  ASSERT_EQ(code, 0) << err.str();
  long painted = RenderStats::paints() - paints;
  EXPECT_EQ(RenderChecks::partialMismatches() - mismatches, 0) << "see the log for the first place";
  EXPECT_GT(painted, 300) << "the contest was painted as a window paints it";
  EXPECT_LT(RenderChecks::fullRepaints() - full, painted / 3) << "most paints were partial";
  std::filesystem::remove_all(dir);
}

}  // namespace
