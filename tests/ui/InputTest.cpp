// Clicks through the frame geometry: what is under the pointer and on top gets the tap;
// inactive, covered, clipped or non-interactable buttons do not. Drags scroll, wheels scroll,
// the back key finds the top-most back action that a finger could reach.
#include "platform/input/BackAction.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "render/RenderFixture.h"

namespace {

// Taps are given in screen pixels from the top left with y growing downwards, while Layout
// positions have y growing upwards. The expected rectangles below put the screen at 720 by 1280.
class InputTest : public RenderTest {
 protected:
  // A 100x100 button at top-left (x, y) that counts its clicks.
  Button* CountingButton(GameObject* parent, const std::string& name, float x, float y, int* clicks) {
    // The sign of y is flipped because Layout counts upwards from the top-left anchor: asked for
    // at (200, 200), the button sits at (200, -200) and covers pixels 200 up to 300 both ways.
    Button* b = Layout::MakeButton(parent, name, "", "", {x, -y}, {100, 100}, Layout::kTopLeft);
    // The listener keeps the caller's pointer, so the counter has to outlive every tap on the
    // button.
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

// Each case starts from the same tappable button and changes one thing about it or its
// surroundings, so a wrong outcome points at that one change.
TEST_F(InputTest, TapsReachOnlyVisibleInteractableButtons) {
  struct Case {
    const char* what;
    std::function<void(Button*, GameObject* root)> arrange;
    bool clicked;
  } cases[] = {
      {"a plain button", [](Button*, GameObject*) {}, true},
      {"under an inactive parent", [](Button* b, GameObject*) { b->gameObject()->parent()->SetActive(false); }, false},
      {"itself inactive", [](Button* b, GameObject*) { b->gameObject()->SetActive(false); }, false},
      {"not interactable", [](Button* b, GameObject*) { b->interactable = false; }, false},
      {"component disabled", [](Button* b, GameObject*) { b->SetEnabled(false); }, false},
      {"behind a full-screen panel",
       [](Button*, GameObject* root) { Layout::Panel(root, "Panel", Color(0, 0, 0, 0.5f)); }, false},
      {"behind a panel that lets clicks through",
       [](Button*, GameObject* root) { Layout::Panel(root, "Panel", Color(0, 0, 0, 0.5f))->raycastTarget = false; }, true},
      {"behind a transparent panel (it still blocks)",
       [](Button*, GameObject* root) { Layout::Panel(root, "Panel", Color::Clear()); }, false},
      {"under a label", [](Button*, GameObject* root) {
         // The label covers the same square as the button, so the tap at (250, 250) is inside both
         // and must still reach the button.
         Layout::Label(root, "Label", "Over", 30, {200, -200}, {100, 100}, Color::White(), Layout::kTopLeft);
       }, true},
      {"behind a panel on a lower layer",
       [](Button*, GameObject*) { Layout::Panel(Layout::Fill(nullptr, "Under"), "Panel", Color::Black()); }, true},
      {"behind a panel on a higher layer",
       [](Button*, GameObject*) {
         GameObject* top = Layout::Fill(nullptr, "Over");
         // Order 5 lies above the 1 that the loop gives the button's own canvas. The "Under" panel
         // in the case before sets no order and must stay below that 1.
         top->AddComponent<Canvas>()->sortingOrder = 5;
         Layout::Panel(top, "Panel", Color::Black());
       }, false},
  };
  for (const Case& c : cases) {
    // Every case needs a scene of its own: a panel left from an earlier case would cover the
    // button in the next one.
    Runtime::Init({});
    GameObject* root = Root();
    root->AddComponent<Canvas>()->sortingOrder = 1;
    // The button hangs under a holder and not directly under the root, so the inactive-parent case
    // can switch off its parent alone. Panels added to the root become later siblings of the
    // holder and are drawn over it.
    GameObject* holder = Layout::Fill(root, "Holder");
    int clicks = 0;
    Button* b = CountingButton(holder, "Button", 200, 200, &clicks);
    // Runs after the button exists; a panel made before the holder would lie underneath it and
    // block nothing.
    c.arrange(b, root);
    bool took = Input::TapAt(250, 250);
    // The return value and the counter are checked separately: a panel that swallows the tap must
    // yield false, not just leave the button unclicked.
    EXPECT_EQ(took, c.clicked) << c.what;
    EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.what;
  }
}

// A button owns its left and top edges but not its right and bottom ones. For the square from 200
// to 300, a tap at 200 or 299.5 hits and one at 199 or 300 misses, so buttons placed side by side
// never share a pixel.
TEST_F(InputTest, TapsOutsideAButtonMissIt) {
  int clicks = 0;
  CountingButton(Root(), "Button", 200, 200, &clicks);
  for (auto [x, y] : {std::pair{199.0f, 250.0f}, {300.0f, 250.0f}, {250.0f, 199.0f}, {250.0f, 300.0f}})
    EXPECT_FALSE(Input::TapAt(x, y)) << x << "," << y;
  EXPECT_TRUE(Input::TapAt(200, 200));
  EXPECT_TRUE(Input::TapAt(299.5f, 299.5f));
  EXPECT_EQ(clicks, 2);
}

// The tap lands on a picture laid over the button. The picture has no button of its own, so the
// click has to climb to its parent.
TEST_F(InputTest, ClickOnAChildGoesToTheButtonAbove) {
  int clicks = 0;
  Button* b = CountingButton(Root(), "Button", 200, 200, &clicks);
  Layout::Picture(b->gameObject(), "Icon", "", {0, 0}, {60, 60});
  EXPECT_TRUE(Input::TapAt(250, 250));
  EXPECT_EQ(clicks, 1);
}

// First covers 200 to 300 and Second 250 to 350 on both axes. The point 275 lies in both squares,
// 225 in First alone.
TEST_F(InputTest, TopMostOfOverlappingButtonsWins) {
  int first = 0, second = 0;
  GameObject* root = Root();
  CountingButton(root, "First", 200, 200, &first);
  CountingButton(root, "Second", 250, 250, &second);
  EXPECT_TRUE(Input::TapAt(275, 275));
  EXPECT_EQ(second, 1) << "the later sibling draws on top";
  EXPECT_TRUE(Input::TapAt(225, 225));
  // A count of exactly 1 also shows that the earlier tap in the overlap did not reach First as
  // well.
  EXPECT_EQ(first, 1);
}

TEST_F(InputTest, ScrolledOutItemsCannotBeTapped) {
  // The strip shows x 0 to 300 and y 500 to 600, while its content is 1000 wide, so only three of
  // the ten items fit at once.
  GameObject* view = Layout::Node(Root(), "Strip", {0, -500}, {300, 100}, Layout::kTopLeft);
  view->AddComponent<Image>()->color = Color(1, 1, 1, 0.2f);
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  scroll->content = Layout::Node(view, "Content", {0, 0}, {1000, 100}, Layout::kLeft);
  int clicks[10] = {};
  for (int i = 0; i < 10; ++i) {
    Button* b = Layout::MakeButton(scroll->content, "Item", "", "", {i * 100.0f, 0}, {100, 100}, Layout::kLeft);
    // The index is captured by value because it changes with every turn of the loop; the array is
    // captured by reference so that the test sees the counts.
    b->onClick.AddListener([&clicks, i] { ++clicks[i]; });
  }
  EXPECT_FALSE(Input::TapAt(350, 550)) << "item 3 lies beyond the strip's edge";
  EXPECT_EQ(clicks[3], 0);
  // Scrolling by 150 moves the content left: screen x 290 becomes content x 290 + 150 = 440,
  // inside item 4, which spans 400 to 500.
  scroll->offset = 150;
  EXPECT_TRUE(Input::TapAt(290, 550));
  EXPECT_EQ(clicks[4], 1) << "offset 150: x 290 falls on item 4";
}

// One strip goes through a drag, a shaky tap, a release elsewhere and the wheel in turn. The steps
// build on each other: the offset of 100 left by the drag is the starting point of the first wheel
// check.
TEST_F(InputTest, DraggingScrollsInsteadOfClicking) {
  GameObject* view = Layout::Node(Root(), "Strip", {0, -500}, {300, 100}, Layout::kTopLeft);
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  scroll->content = Layout::Node(view, "Content", {0, 0}, {1000, 100}, Layout::kLeft);
  int clicks = 0;
  for (int i = 0; i < 10; ++i) {
    Button* b = Layout::MakeButton(scroll->content, "Item", "", "", {i * 100.0f, 0}, {100, 100}, Layout::kLeft);
    b->onClick.AddListener([&clicks] { ++clicks; });
  }
  // The pointer travels from x 250 to 150 in two steps, and the content follows by the full 100
  // pixels, the part covered by the final release included.
  Input::PointerDown(250, 550);
  Input::PointerMove(200, 550);
  EXPECT_FALSE(Input::PointerUp(150, 550));
  EXPECT_EQ(clicks, 0) << "a drag is not a click";
  EXPECT_FLOAT_EQ(scroll->offset, 100);

  Input::PointerDown(250, 550);
  Input::PointerMove(253, 551);  // within the drag threshold
  EXPECT_TRUE(Input::PointerUp(253, 551));
  EXPECT_EQ(clicks, 1);

  Input::PointerDown(250, 550);
  // The release at y 700 is below the strip, which ends at 600, so neither a click nor a sideways
  // scroll comes of it.
  EXPECT_FALSE(Input::PointerUp(250, 700)) << "released away from the button";

  // A negative wheel amount moves towards the end of the content, so -3 adds three steps to the
  // offset of 100.
  EXPECT_TRUE(Input::Wheel(100, 550, 0, -3));
  EXPECT_FLOAT_EQ(scroll->offset, 100 + 3 * Input::wheelStep);
  Input::Wheel(100, 550, 0, -100);
  // The furthest offset is the content width less the visible width, 1000 - 300 = 700; scrolling
  // back is held at 0 in the same way.
  EXPECT_FLOAT_EQ(scroll->offset, 700) << "the wheel stops at the end";
  Input::Wheel(100, 550, 0, 100);
  EXPECT_FLOAT_EQ(scroll->offset, 0);
  EXPECT_FALSE(Input::Wheel(100, 100, 0, 1)) << "no strip under the pointer";
}

TEST_F(InputTest, AStripUnderAVeilNeitherDragsNorWheelsButItsGapsDo) {
  GameObject* view = Layout::Node(Root(), "Strip", {0, -500}, {300, 100}, Layout::kTopLeft);
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  scroll->content = Layout::Node(view, "Content", {0, 0}, {1000, 100}, Layout::kLeft);
  // Items start at 0, 200, 400 and so on and are 100 wide, so x 150 falls in the gap between the
  // first two.
  for (int i = 0; i < 5; ++i)  // items with gaps of 100 between them
    Layout::MakeButton(scroll->content, "Item", "", "", {i * 200.0f, 0}, {100, 100}, Layout::kLeft);
  EXPECT_TRUE(Input::Wheel(150, 550, 0, -1)) << "a gap between items scrolls its strip";
  EXPECT_FLOAT_EQ(scroll->offset, Input::wheelStep);

  GameObject* veil = Layout::Fill(nullptr, "Veil");
  veil->AddComponent<Canvas>()->sortingOrder = 900;
  Layout::Panel(veil, "Dim", Color(0, 0, 0, 0.4f));
  EXPECT_FALSE(Input::Wheel(150, 550, 0, -1));
  // Without the veil this drag of 150 pixels would scroll the strip. The offset must instead keep
  // the single wheel step from before the veil appeared.
  Input::PointerDown(250, 550);
  Input::PointerMove(100, 550);
  Input::PointerUp(100, 550);
  EXPECT_FLOAT_EQ(scroll->offset, Input::wheelStep) << "the strip moved beneath the veil";
}

TEST_F(InputTest, BackGoesToTheTopMostBackAction) {
  int screen = 0, popup = 0;
  GameObject* root = Root();
  Button* back = CountingButton(root, "Back", 0, 0, &screen);
  back->gameObject()->AddComponent<BackAction>();
  EXPECT_TRUE(Input::PressBack());
  EXPECT_EQ(screen, 1);

  // The popup's root is given 10 so that its back action lies above the screen's; one press must
  // trigger that one alone.
  GameObject* popupRoot = Root("Popup", 10);
  Button* close = CountingButton(popupRoot, "Close", 500, 0, &popup);
  close->gameObject()->AddComponent<BackAction>();
  EXPECT_TRUE(Input::PressBack());
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(screen, 1);

  // This leaves the screen's button as the only candidate, and it is not interactable, so the
  // press finds nothing and returns false.
  popupRoot->SetActive(false);
  back->interactable = false;
  EXPECT_FALSE(Input::PressBack());
  EXPECT_EQ(screen, 1);

  // Under a veil that takes clicks (a popup without a back button, a full-screen advert) the
  // screen's back button is out of reach, as it is for a finger.
  back->interactable = true;
  GameObject* veilRoot = Root("Veil", 20);
  Image* veil = Layout::Panel(veilRoot, "Panel", Color(0, 0, 0, 0.5f));
  // The veil has no back action of its own. It must still stop the press, not let it fall through
  // to the button below.
  EXPECT_FALSE(Input::PressBack());
  EXPECT_EQ(screen, 1);
  veil->raycastTarget = false;
  EXPECT_TRUE(Input::PressBack());
  EXPECT_EQ(screen, 2);
}

// The expected numbers follow from the 720 by 1280 screen. Bottom-right, for example: the right
// edge is 720 - 10 = 710 and the bottom edge 1280 - 20 = 1260, so a 100 by 50 node starts at (610,
// 1210).
TEST_F(InputTest, ScreenRectsFollowAnchorsPivotScaleAndDepth) {
  GameObject* root = Root();
  struct Case {
    const char* what;
    std::function<GameObject*()> make;
    ScreenRectF expected;
  } cases[] = {
      {"top-left anchored", [&] { return Layout::Node(root, "A", {10, -20}, {100, 50}, Layout::kTopLeft); },
       {10, 20, 100, 50}},
      {"centred", [&] { return Layout::Node(root, "B", {0, 0}, {100, 50}, Layout::kCenter); }, {310, 615, 100, 50}},
      {"bottom-right, y up", [&] { return Layout::Node(root, "C", {-10, 20}, {100, 50}, Layout::kBottomRight); },
       {610, 1210, 100, 50}},
      {"stretched with margins",
       [&] {
         GameObject* o = Layout::Fill(root, "D");
         // On a stretched node the size is relative to the parent: 720 - 40 = 680 wide and 1280 -
         // 80 = 1200 high, with half of each difference as margin on either side.
         o->transform.sizeDelta = {-40, -80};
         return o;
       },
       {20, 40, 680, 1200}},
      {"scaled about its pivot",
       [&] {
         GameObject* o = Layout::Node(root, "E", {0, 0}, {100, 100}, Layout::kCenter);
         // The centre stays at (360, 640) while the size becomes 200 by 50, which puts the corner
         // at (260, 615).
         o->transform.localScale = {2, 0.5f, 1};
         return o;
       },
       {260, 615, 200, 50}},
      {"child of a scaled parent",
       [&] {
         GameObject* p = Layout::Node(root, "F", {0, 0}, {200, 200}, Layout::kCenter);
         // The parent shrinks to 100 by 100 with its corner at (310, 590). The child shares that
         // corner and inherits the scale, so its 100 becomes 50.
         p->transform.localScale = {0.5f, 0.5f, 1};
         return Layout::Node(p, "Child", {0, 0}, {100, 100}, Layout::kTopLeft);
       },
       {310, 590, 50, 50}},
  };
  for (const Case& c : cases) {
    ScreenRectF r = ScreenRectOf(c.make());
    EXPECT_NEAR(r.x, c.expected.x, 0.01) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 0.01) << c.what;
    EXPECT_NEAR(r.w, c.expected.w, 0.01) << c.what;
    EXPECT_NEAR(r.h, c.expected.h, 0.01) << c.what;
  }
  GameObject::Create("Camera")->AddComponent<Camera>()->orthographic = false;
  GameObject* near = Layout::Node(root, "Near", {100, 0}, {100, 100}, Layout::kCenter);
  // Moving the node nearer to a perspective camera enlarges it by 1.5: its width grows from 100 to
  // 150, and its distance from the centre at x 360 grows from 100 to 150 too.
  near->transform.localPosition.z = -500;
  ScreenRectF r = ScreenRectOf(near);
  EXPECT_NEAR(r.w, 150, 0.01);
  EXPECT_NEAR(r.x + r.w / 2, 360 + 150, 0.01) << "the position scales about the screen centre too";
}

}  // namespace
