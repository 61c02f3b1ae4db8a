// The phone's UI thread: work posted here runs on the main thread in the next frame, in the
// order posted (the runtime's main-thread queue). Safe to call from any thread.
#pragma once
#include <functional>

class UiThread {
 public:
  static void Post(std::function<void()> fn);
};
