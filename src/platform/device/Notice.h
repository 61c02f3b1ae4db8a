// A notice about the player's progress (a save that could not be read, storage that refuses
// writes, saving that works again): a banner at the top of the screen for some seconds of real
// time, above toasts, logged as "Notice: ...". One at a time; a new one replaces the last.
// Leans on Overlay; a notice raised before the runtime has a scene waits for the first frame.
#pragma once
#include <string>
#include <vector>

class Notice {
 public:
  // Shows msg for `seconds` of real time.
  static void Show(const std::string& msg, float seconds = 6);
  // The message on screen now (or waiting for the first frame), or empty.
  static std::string Current();
  // Every notice raised in this run, oldest first (tests and the dump read it).
  static const std::vector<std::string>& History();
  // Forgets the notices of an earlier run in the same process (tests).
  static void Reset();
  static inline int sortingOrder = 1100;
};
