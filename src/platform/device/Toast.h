// The phone's toast: a short message drawn above everything (Canvas order 1000) that goes away
// by itself after some seconds of real time. It never blocks clicks. Leans on Overlay.
#pragma once
#include <string>

class Toast {
 public:
  // Shows msg for `seconds` of real time; a toast already up is replaced.
  static void Show(const std::string& msg, float seconds = 2);
  // The message on screen now, or empty.
  static std::string Current();
  static inline int sortingOrder = 1000;
};
