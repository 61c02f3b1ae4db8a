/*
 * Reads the finished screen into an image, encodes it and writes it to a file, in two coroutines
 * started on the mode. CutImage has its picture scanned only after the write succeeded;
 * TakeScreenShotAndShare opens the share sheet under the same condition. A failure in either ends
 * in a log warning, and CutImage adds a toast. Sharing hides BlueSlot before its coroutine starts,
 * and that coroutine has to reach its last line to bring it back.
 */
#include "dressup/CaptureStage.h"

#include <ctime>

#include "dressup/DressUpMode.h"
#include "dressup/ShowToast.h"
#include "platform/codecs/Codecs.h"
#include "platform/device/MediaScanner.h"
#include "platform/device/ShareSheet.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

namespace {
constexpr const char* kSavedToast = "Screenshot Saved in Gallery";
constexpr const char* kNotSavedToast = "Screenshot could not be saved";
}  // namespace

std::string CaptureStage::GetCurTime() {
  std::tm when{};
  if (Runtime::options().headless) {
    // Headless runs repeat exactly, file names too: the game clock counts from the epoch.
    std::time_t gameSeconds = static_cast<std::time_t>(Time::time);
    gmtime_r(&gameSeconds, &when);
  } else {
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &when);
  }
  // A four-digit year gives 19 characters and the terminator, well within 32. The format has no
  // colons or spaces, which keeps it fit for file names.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &when);
  return text;
}

void CaptureStage::ScanFile(const std::vector<std::string>& path) { MediaScanner::ScanFile(path); }

void CaptureStage::CaptureScreenshot() {
  m_._name = "";
  m_._name = "Screenshot_" + GetCurTime() + ".jpg";
  m_.StartCoroutine(CutImage(m_._name), "CutImage");
  // The toast waits for the outcome of the write (CutImage), so it never claims a failed save.
}

// The name is taken by value, so this coroutine keeps its own copy across the waits even if
// another capture changes the mode's _name.
Coroutine CaptureStage::CutImage(std::string name) {
  RgbImage image;
  image.width = Screen::width();
  image.height = Screen::height();
  co_await EndOfFrame();
  bool captured = Screen::Capture(image);
  // Encoding and writing are left to the frame after the capture.
  co_await NextFrame();
  std::string bytes;
  bool encoded = captured && EncodeJPG(image, 75, bytes);
  std::string persistent = Storage::PersistentDataPath();
  size_t cut = persistent.find("Android");
  if (!encoded || cut == std::string::npos) {
    Debug::LogWarning("gallery picture not saved: " +
                      std::string(!encoded ? "the screen could not be read or encoded"
                                           : "the data path holds no \"Android\" to find the storage root"));
    ShowToast::showToastMessage(kNotSavedToast);
    co_return;
  }
  // Everything before "Android" is the storage root: "/storage/emulated/0/Android/data" leaves
  // "/storage/emulated/0/". The doubled slash that results counts as one in a path.
  std::string path = persistent.substr(0, cut) + "/DCIM/Camera/" + name;
  std::string error;
  if (!Files::WriteAll(path, bytes, &error)) {
    Debug::LogWarning("gallery picture not saved to " + path + ": " + error);
    ShowToast::showToastMessage(kNotSavedToast);
    co_return;
  }
  ScanFile({path});
  ShowToast::showToastMessage(kSavedToast);
}

void CaptureStage::Sharing() {
  m_.uIElements.BlueSlot->SetActive(false);
  m_.StartCoroutine(TakeScreenShotAndShare(), "TakeScreenShotAndShare");
}

Coroutine CaptureStage::TakeScreenShotAndShare() {
  co_await EndOfFrame();
  RgbImage image;
  image.width = Screen::width();
  image.height = Screen::height();
  bool captured = Screen::Capture(image);
  std::string path = Storage::TemporaryCachePath() + "/sharedImage.png";
  std::string bytes;
  std::string error;
  // Stops at the first step that fails, so error stays empty unless the write was reached; the
  // warning below allows for that.
  bool written = captured && EncodePNG(image, bytes) && Files::WriteAll(path, bytes, &error);
  // Releases the pixels before the share sheet opens.
  image = RgbImage{};
  if (written) {
    ShareSheet::ShareFile(path);
  } else {
    Debug::LogWarning("shared picture not written to " + path + (error.empty() ? "" : ": " + error));
  }
  // Shown again also after a failed write, so the result's buttons do not vanish.
  m_.uIElements.BlueSlot->SetActive(true);
}
