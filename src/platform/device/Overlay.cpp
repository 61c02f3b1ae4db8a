// Overlay construction: plain widgets, rounded boxes drawn once as pixel sprites.
#include "platform/device/Overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace {

// A white rounded rectangle of w x h with corner radius r, as a pixel sprite (tinted on draw).
SpritePtr RoundedBox(int w, int h, float r, const std::string& name) {
  auto px = std::make_shared<ImageBuffer>();
  px->width = w;
  px->height = h;
  px->rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // (cx, cy) is the nearest point of the box shrunk by r on each side, so d is 0 inside that
      // and grows towards the rim. r may be at most half of w and of h, or clamp's bounds cross;
      // at half the height (600 x 96, r 48) cy is 48 in each row and the ends become half circles.
      float cx = std::clamp(x + 0.5f, r, w - r), cy = std::clamp(y + 0.5f, r, h - r);
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Alpha falls from 1 to 0 over one pixel across the rim, which smooths it. For r 48 the
      // corner pixel has d of about 67.2 and gets 0, while the one at x 0, y 47 has d of about
      // 47.5 and is nearly opaque.
      float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      uint8_t* p = &px->rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255 + 0.5f);
    }
  return Sprite::FromPixels(name, px);
}

// The end is fixed on the real clock here, so slowed or paused game time does not prolong an
// overlay; with 0 seconds the timer has expired from the start.
GameObject* MakeRoot(const std::string& name, double seconds, int order) {
  GameObject* root = GameObject::Create(name);
  root->transform.Stretch();
  root->AddComponent<Canvas>()->sortingOrder = order;
  root->AddComponent<OverlayTimer>()->endsAt = Time::realtimeSinceStartup + seconds;
  GameObject::DontDestroyOnLoad(root);
  return root;
}

}  // namespace

// Covers an overlay freed by something other than its timer. The comparison matters when one
// overlay replaces another: Notice::Show stores the new object in the same slot, and the old timer
// must not clear that.
OverlayTimer::~OverlayTimer() {
  if (slot && *slot == gameObject()) *slot = nullptr;
}

// The small allowance lets a clock that lands a rounding error short of endsAt count as having
// reached it.
bool OverlayTimer::expired() const { return Time::realtimeSinceStartup >= endsAt - 1e-9; }

void OverlayTimer::Update() {
  if (expired()) {
    if (slot && *slot == gameObject()) *slot = nullptr;
    GameObject::Destroy(gameObject());
  }
}

namespace Overlay {

GameObject* MakeToast(const std::string& message, double seconds, int order, Text** label) {
  static SpritePtr pill = RoundedBox(600, 96, 48, "toast");
  GameObject* root = MakeRoot("Toast", seconds, order);
  Image* box = Layout::Picture(root, "Box", "", {0, 170}, {600, 96}, Layout::kBottom, Color(0.16f, 0.16f, 0.16f, 0.92f));
  box->sprite = pill;
  box->raycastTarget = false;
  Text* t = Layout::Label(box->gameObject(), "Message", message, 30, {0, 0}, {540, 80});
  t->gameObject()->transform.Stretch();
  // Once stretched, the label's size is the box's plus this: 600 - 48 = 552 wide and 96 - 12 = 84
  // high, in place of the size given to Label.
  t->gameObject()->transform.sizeDelta = {-48, -12};
  if (label) *label = t;
  return root;
}

GameObject* MakeNotice(const std::string& message, double seconds, int order, Text** label) {
  static SpritePtr banner = RoundedBox(660, 150, 28, "notice");
  GameObject* root = MakeRoot("Notice", seconds, order);
  Image* box = Layout::Picture(root, "Box", "", {0, -130}, {660, 150}, Layout::kTop, Color(0.11f, 0.05f, 0.16f, 0.94f));
  box->sprite = banner;
  box->raycastTarget = false;
  Image* edge = Layout::Picture(box->gameObject(), "Edge", "", {0, 0}, {660, 6}, Layout::kBottom, Color::Hex(0xb58ad6));
  edge->raycastTarget = false;
  Text* t = Layout::Label(box->gameObject(), "Message", message, 28, {0, 0}, {600, 130});
  t->gameObject()->transform.Stretch();
  t->gameObject()->transform.sizeDelta = {-48, -20};
  if (label) *label = t;
  return root;
}

GameObject* MakeShareSheet(const std::string& fileName, const SpritePtr& preview, double seconds, int order,
                           const ShareSheetActions& actions) {
  static SpritePtr sheet = RoundedBox(720, 470, 32, "share-sheet");
  static SpritePtr handle = RoundedBox(80, 10, 5, "share-handle");
  static SpritePtr round = RoundedBox(96, 96, 48, "share-target");
  GameObject* root = MakeRoot("ShareSheet", seconds, order);

  // The veil takes every tap that misses the sheet and dismisses the sheet, as a phone does;
  // nothing behind it can be reached while the sheet is up. The back key dismisses it too.
  Image* dim = Layout::Panel(root, "Dim", Color(0.05f, 0.02f, 0.08f, 0.5f));
  Button* outside = dim->gameObject()->AddComponent<Button>();
  outside->onClick.AddListener(actions.dismiss);
  dim->gameObject()->AddComponent<BackAction>();

  // The sheet's bottom corners sit below the screen edge, so it reads as rising from it.
  Image* box = Layout::Picture(root, "Sheet", "", {0, -32}, {720, 470}, Layout::kBottom, Color::White());
  // The offset of -32 equals the corner radius, so 438 of the sheet's 470 units of height show.
  box->sprite = sheet;  // blocks taps between its controls
  GameObject* b = box->gameObject();
  Layout::Picture(b, "Handle", "", {0, -14}, {80, 10}, Layout::kTop, Color::Hex(0xdadce0))->sprite = handle;

  // The picture being shared, as a small framed preview, beside its name.
  Image* frame = Layout::Picture(b, "Preview", "", {36, -40}, {92, 156}, Layout::kTopLeft, Color::Hex(0xdadce0));
  frame->raycastTarget = false;
  // Without a readable picture the grey frame stays empty. With one, 86 x 150 centred in 92 x 156
  // leaves a border of 3 on each side.
  if (preview) {
    Image* pic = Layout::Picture(frame->gameObject(), "Picture", "", {0, 0}, {86, 150}, Layout::kCenter);
    pic->sprite = preview;
    pic->preserveAspect = true;
    pic->raycastTarget = false;
  }
  Text* title = Layout::Label(b, "Title", "Share picture", 36, {152, -52}, {520, 50}, Color::Hex(0x202124),
                              Layout::kTopLeft);
  title->bold = true;
  title->alignment = Text::Align::Left;
  Text* file = Layout::Label(b, "File", fileName, 26, {152, -108}, {520, 40}, Color::Hex(0x5f6368), Layout::kTopLeft);
  file->alignment = Text::Align::Left;
  Image* rule = Layout::Picture(b, "Rule", "", {0, -214}, {720, 2}, Layout::kTop, Color::Hex(0xe8eaed));
  rule->raycastTarget = false;

  struct Target {
    const char* name;
    const char* glyph;
    unsigned color;
  };
  static const Target kTargets[] = {
      {"Messages", "\u2026", 0x1a73e8}, {"Mail", "\u2709", 0xea4335}, {"Photos", "\u2605", 0xfbbc04}, {"Copy", "\u2750", 0x34a853}};
  // A step of 164 sets the targets at -246, -82, 82 and 246, even about the middle, with room for
  // names 160 wide. The bound of 4 must match kTargets.
  for (int i = 0; i < 4; ++i) {
    const Target& t = kTargets[i];
    Image* dot = Layout::Picture(b, std::string("Target") + std::to_string(i), "", {-246.0f + i * 164, -236}, {96, 96},
                                 Layout::kTop, Color::Hex(t.color));
    dot->sprite = round;
    Button* pick = dot->gameObject()->AddComponent<Button>();
    pick->targetGraphic = dot;
    std::string app = t.name;
    // Holds its own copies of the callback and the name: the tap comes after this call has
    // returned, when the caller's actions may be gone (ShareSheet::ShareFile keeps them in a
    // local).
    pick->onClick.AddListener([pick = actions.pick, app] { pick(app); });
    Text* glyph = Layout::Label(dot->gameObject(), "Glyph", t.glyph, 48, {0, 2}, {96, 96}, Color::White());
    glyph->bold = true;
    Layout::Label(dot->gameObject(), "Name", t.name, 24, {0, -44}, {160, 34}, Color::Hex(0x3c4043), Layout::kBottom);
  }
  return root;
}

// Accepts null, which lets the Current methods of Notice and ShareSheet ask for the timer before
// they test their own pointer.
OverlayTimer* TimerOf(GameObject* overlay) { return overlay ? overlay->GetComponent<OverlayTimer>() : nullptr; }

}  // namespace Overlay
