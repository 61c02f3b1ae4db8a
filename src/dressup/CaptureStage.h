// Keeping a look: a JPEG of the screen in the camera folder, indexed by the media scanner, with a
// toast once the file is written (or one saying it could not be saved); and a PNG in the cache
// handed to the share sheet, taken with BlueSlot hidden. Both pictures are read at a frame's end.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"

class DressUpMode;

class CaptureStage {
 public:
  explicit CaptureStage(DressUpMode& mode) : m_(mode) {}

  void CaptureScreenshot();
  void Sharing();
  // Local date and time usable in a file name: "2026-12-23_14-05-09"; headless, the game clock's
  // seconds from the epoch ("1970-01-01_00-01-52"), so a repeated run names its files alike.
  static std::string GetCurTime();
  // Asks the media scanner to index these files.
  static void ScanFile(const std::vector<std::string>& path);

 private:
  Coroutine CutImage(std::string name);
  Coroutine TakeScreenShotAndShare();

  DressUpMode& m_;
};
