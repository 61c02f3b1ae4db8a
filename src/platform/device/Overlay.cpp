// Overlay construction: plain widgets, rounded boxes drawn once as pixel sprites.
#include "platform/device/Overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace {

// A white rounded rectangle of w x h with corner radius r, as a pixel sprite (tinted on draw).
SpritePtr RoundedBox(int w, int h, float r, const std::string& name) {
  auto px = std::make_shared<ImageBuffer>();
  px->width = w;
  px->height = h;
  px->rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float cx = std::clamp(x + 0.5f, r, w - r), cy = std::clamp(y + 0.5f, r, h - r);
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      uint8_t* p = &px->rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255 + 0.5f);
    }
  return Sprite::FromPixels(name, px);
}

GameObject* MakeRoot(const std::string& name, double seconds, int order) {
  GameObject* root = GameObject::Create(name);
  root->transform.Stretch();
  root->AddComponent<Canvas>()->sortingOrder = order;
  root->AddComponent<OverlayTimer>()->endsAt = Time::realtimeSinceStartup + seconds;
  GameObject::DontDestroyOnLoad(root);
  return root;
}

}  // namespace

OverlayTimer::~OverlayTimer() {
  if (slot && *slot == gameObject()) *slot = nullptr;
}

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
  t->gameObject()->transform.sizeDelta = {-48, -12};
  if (label) *label = t;
  return root;
}

GameObject* MakeShareSheet(const std::string& fileName, double seconds, int order) {
  static SpritePtr sheet = RoundedBox(720, 360, 28, "share-sheet");
  GameObject* root = MakeRoot("ShareSheet", seconds, order);
  Image* dim = Layout::Panel(root, "Dim", Color(0, 0, 0, 0.35f));
  dim->raycastTarget = false;
  Image* box = Layout::Picture(root, "Sheet", "", {0, -30}, {720, 360}, Layout::kBottom, Color::White());
  box->sprite = sheet;
  box->raycastTarget = false;
  Text* title = Layout::Label(box->gameObject(), "Title", "Share", 34, {0, -50}, {640, 50}, Color::Hex(0x202124),
                              Layout::kTop);
  title->bold = true;
  Layout::Label(box->gameObject(), "File", fileName, 26, {0, -120}, {640, 70}, Color::Hex(0x5f6368), Layout::kTop);
  static const unsigned kTargets[] = {0x1a73e8, 0x34a853, 0xfbbc04, 0xea4335};
  for (int i = 0; i < 4; ++i) {
    Image* dot = Layout::Picture(box->gameObject(), "Target" + std::to_string(i), "", {-210.0f + i * 140, -250}, {96, 96},
                                 Layout::kTop, Color::Hex(kTargets[i]));
    static SpritePtr round = RoundedBox(96, 96, 48, "share-target");
    dot->sprite = round;
    dot->raycastTarget = false;
  }
  return root;
}

OverlayTimer* TimerOf(GameObject* overlay) { return overlay ? overlay->GetComponent<OverlayTimer>() : nullptr; }

}  // namespace Overlay
