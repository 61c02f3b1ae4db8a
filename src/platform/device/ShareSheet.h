// The system share sheet: sharing a file shows a sheet with the picture and its name until the
// player taps (or half a minute has gone by untouched), and logs the share. While up it takes every tap (a tap beside it dismisses it, one
// on a target "sends" the file); nothing is sent anywhere. On the page the browser's own sharing
// takes the file and no sheet is drawn. Leans on Overlay and the codecs.
#pragma once
#include <string>

class ShareSheet {
 public:
  // False (and a log line) when the file does not exist; no sheet opens then.
  static bool ShareFile(const std::string& path);
  // The path of the file of the sheet on screen now, or empty.
  static std::string Current();
  // Dismisses the sheet on screen, if any (a tap beside it, the back key).
  static void Close();
  // Real seconds after which an untouched sheet goes by itself: long enough to pick a target (a
  // phone's waits for the player); 0: it stays until a tap.
  static inline float seconds = 30;
  static inline int sortingOrder = 900;
};
