// Keeping a look: the gallery JPEG in the camera folder with its media scan and a toast that only
// reports what happened, and the shared PNG in the cache taken without BlueSlot.
#include <filesystem>

#include "DressUpFixture.h"
#include "dressup/ShowToast.h"
#include "platform/codecs/Codecs.h"
#include "platform/device/MediaScanner.h"
#include "platform/device/ShareSheet.h"
#include "platform/device/Toast.h"
#include "platform/render/Screen.h"

using namespace dressup_test;
namespace fs = std::filesystem;

namespace {

class Capture : public DressUpTest {
 protected:
  // The result stage of a quick contest, with the confetti off so pictures compare.
  DressUpMode* ResultStage() {
    DressUpMode* m = EnterDressing("SummerFashion", 2);
    WearBasics(kFreeEverywhere);
    m->SubmitAnyWay();
    RunToResult();
    Runtime::RunFor(1);
    m->FinalPartical->SetActive(false);
    Runtime::RunFor(0.1);
    return m;
  }
  static std::vector<fs::path> Gallery() {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(Storage::CameraFolder())) out.push_back(e.path());
    return out;
  }
  static RgbImage Decode(const fs::path& p) {
    RgbImage img;
    auto bytes = Files::ReadAll(p.string());
    EXPECT_TRUE(bytes && DecodeRGB(*bytes, img)) << p;
    return img;
  }
  // Mean absolute difference of two pictures inside a screen rectangle (x, y from the top left).
  static double Difference(const RgbImage& a, const RgbImage& b, int x0, int y0, int x1, int y1) {
    double sum = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int k = 0; k < 3; ++k, ++n) {
          size_t i = (static_cast<size_t>(y) * a.width + x) * 3 + k;
          sum += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
        }
    return n ? sum / n : 0;
  }
};

TEST_F(Capture, GalleryPictureIsAJpegOfTheScreenAndTheToastFollowsTheWrite) {
  DressUpMode* m = ResultStage();
  m->CaptureScreenshot();
  EXPECT_EQ(m->_name.rfind("Screenshot_", 0), 0u) << m->_name;
  EXPECT_EQ(m->_name.substr(m->_name.size() - 4), ".jpg");
  EXPECT_EQ(m->_name.find(':'), std::string::npos);
  EXPECT_EQ(Toast::Current(), "");  // nothing has been written yet
  Runtime::RunFrames(4);
  auto files = Gallery();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].filename().string(), m->_name);
  RgbImage jpg = Decode(files[0]);
  EXPECT_EQ(jpg.width, Screen::width());
  EXPECT_EQ(jpg.height, Screen::height());
  EXPECT_EQ(Toast::Current(), "Screenshot Saved in Gallery");
  auto index = Files::ReadAll(MediaScanner::IndexPath());
  ASSERT_TRUE(index.has_value());
  EXPECT_NE(index->find(m->_name), std::string::npos);
}

TEST_F(Capture, AFailedGalleryWriteSaysSoAndScansNothing) {
  DressUpMode* m = ResultStage();
  fail_ = [](const std::string& path) { return path.find("/DCIM/Camera/") != std::string::npos; };
  m->CaptureScreenshot();
  Runtime::RunFrames(4);
  EXPECT_TRUE(Gallery().empty());
  EXPECT_EQ(Toast::Current(), "Screenshot could not be saved");
  EXPECT_EQ(ShowToast::toastString, "Screenshot could not be saved");
  EXPECT_FALSE(Files::Exists(MediaScanner::IndexPath()));
}

TEST_F(Capture, SharedPictureIsAPngOfTheScreenWithoutBlueSlot) {
  DressUpMode* m = ResultStage();
  RgbImage withSlot, withoutSlot;
  ASSERT_TRUE(Screen::Capture(withSlot));
  m->uIElements.BlueSlot->SetActive(false);
  ASSERT_TRUE(Screen::Capture(withoutSlot));
  m->uIElements.BlueSlot->SetActive(true);
  m->Sharing();
  EXPECT_FALSE(Active(m->uIElements.BlueSlot));
  Runtime::RunFrames(2);
  EXPECT_TRUE(Active(m->uIElements.BlueSlot));  // shown again after the share
  fs::path shared = fs::path(Storage::TemporaryCachePath()) / "sharedImage.png";
  ASSERT_TRUE(fs::exists(shared));
  EXPECT_EQ(ShareSheet::Current(), shared.string());
  RgbImage png = Decode(shared);
  ASSERT_EQ(png.width, Screen::width());
  ASSERT_EQ(png.height, Screen::height());

  // Where BlueSlot's buttons are drawn, the shared picture differs; elsewhere it does not.
  int w = Screen::width(), h = Screen::height();
  int slotTop = h - h * 210 / 1280, slotBottom = h - h * 60 / 1280;
  EXPECT_GT(Difference(png, withSlot, w / 8, slotTop, w * 7 / 8, slotBottom), 8.0);
  EXPECT_LT(Difference(png, withoutSlot, w / 8, slotTop, w * 7 / 8, slotBottom), 1.0);
  EXPECT_LT(Difference(png, withSlot, 0, 0, w, h / 2), 1.0);

  // A second share replaces the one file.
  m->Sharing();
  Runtime::RunFrames(2);
  int pngs = 0;
  for (auto& e : fs::directory_iterator(Storage::TemporaryCachePath())) pngs += e.path().extension() == ".png";
  EXPECT_EQ(pngs, 1);
}

}  // namespace
