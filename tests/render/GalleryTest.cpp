// The Gallery scene builds, draws every widget kind without errors, and saves a screenshot
// (gallery.png in the build folder) for a person to look at.
#include <fstream>

#include "platform/codecs/Codecs.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "render/RenderFixture.h"

namespace {

class GalleryTest : public RenderTest {};

TEST_F(GalleryTest, BuildsAndDrawsWithoutErrors) {
  int errors = 0;
  int sink = Debug::AddSink([&](LogLevel level, std::string_view line) {
    if (level != LogLevel::Info) ++errors, ADD_FAILURE() << line;
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("Gallery"));
  Runtime::RunFor(0.5);
  RgbImage img = Capture();
  Debug::RemoveSink(sink);
  EXPECT_EQ(errors, 0);
  ASSERT_EQ(img.width, 720);
  std::string png;
  ASSERT_TRUE(EncodePNG(img, png));
  std::ofstream(std::string(DD_BINARY_DIR) + "/gallery.png", std::ios::binary) << png;
  // The same with the toast up, tapped through the real hit test.
  ScreenRectF b = ScreenRectOf(SceneManager::ActiveScene().Find("Gallery/ToastButton"));
  ASSERT_TRUE(Input::TapAt(b.x + b.w / 2, b.y + b.h / 2));
  Runtime::RunFor(0.2);
  RgbImage toast = Capture();
  ASSERT_TRUE(EncodePNG(toast, png));
  std::ofstream(std::string(DD_BINARY_DIR) + "/gallery-toast.png", std::ios::binary) << png;

  // Every widget kind is present and on screen.
  for (const char* path : {"Gallery/Star", "Gallery/Bar", "Gallery/Wrapped", "Gallery/ToastButton", "Gallery/Strip",
                           "Gallery/List", "Gallery/Stage/Sparkles", "Gallery/PulsingStar", "Gallery/DepthStar2"}) {
    GameObject* o = SceneManager::ActiveScene().Find(path);
    ASSERT_NE(o, nullptr) << path;
    ScreenRectF r = ScreenRectOf(o);
    EXPECT_GT(r.w, 0) << path;
    EXPECT_GE(r.x + r.w, 0) << path;
    EXPECT_LE(r.y, 1280) << path;
  }
}

}  // namespace
