// The system share sheet: sharing a file shows a sheet naming it for about two seconds and logs
// the share. Nothing is sent anywhere. Leans on Overlay.
#pragma once
#include <string>

class ShareSheet {
 public:
  // False (and a log line) when the file does not exist; no sheet opens then.
  static bool ShareFile(const std::string& path);
  // The path of the file of the sheet on screen now, or empty.
  static std::string Current();
  static inline float seconds = 2;
  static inline int sortingOrder = 900;
};
