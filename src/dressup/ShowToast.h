// The short system message of the phone (a toast), asked for by the gallery save. The message
// is posted to the phone's UI thread, which shows it through the toast stand-in.
// Leans on platform/device (UiThread, Toast) and the debug log.
#pragma once
#include <string>

class ShowToast {
 public:
  static inline std::string toastString;  // the last message posted
  // Shows toastMsg as a short toast; returns at once, the toast appears on the UI thread.
  static void showToastMessage(const std::string& toastMsg);

 private:
  static void showToast(const std::string& message);
};
