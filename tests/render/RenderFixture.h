// Shared set-up for tests that draw: a fresh headless runtime at 720x1280 and small pixel
// helpers over captures. Used by tests/render, tests/ui and tests/device.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend/Backends.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

inline Rgb PixelAt(const RgbImage& img, int x, int y) {
  const uint8_t* p = &img.rgb[(static_cast<size_t>(y) * img.width + x) * 3];
  return {p[0], p[1], p[2]};
}

inline bool Near(Rgb a, Rgb b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Bounding box of pixels that differ from `background` (x0 > x1 when there are none).
struct InkBox {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  int w() const { return x1 - x0 + 1; }
  int h() const { return y1 - y0 + 1; }
  bool empty() const { return x1 < x0; }
};
inline InkBox BoxOf(const RgbImage& img, Rgb background, int tol = 8) {
  InkBox b;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (!Near(PixelAt(img, x, y), background, tol)) {
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(getenv("DD_TEST_LOG") == nullptr);
    Runtime::Init({});
    Runtime::SetBackend(CreateHeadlessBackend());
    Screen::SetSize(720, 1280);
    Runtime::Tick();
  }
  void TearDown() override { Runtime::Shutdown(); }

  RgbImage Capture() {
    RgbImage img;
    EXPECT_TRUE(Screen::Capture(img));
    return img;
  }

  // A root object filling the screen (layout origin bottom-left, y up).
  GameObject* Root(const std::string& name = "Root", int order = 0) {
    GameObject* root = Layout::Fill(nullptr, name);
    if (order) root->AddComponent<Canvas>()->sortingOrder = order;
    return root;
  }
  // A plain colour box at top-left pixel (x, y) with size w x h.
  Image* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h, Color c) {
    return Layout::Picture(parent, name, "", {x, -y}, {w, h}, Layout::kTopLeft, c);
  }
};
