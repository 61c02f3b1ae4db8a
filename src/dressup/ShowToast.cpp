// The toast is shown on the UI thread with the message posted with it, never the class-wide
// last one, so two quick toasts each show their own text.
#include "dressup/ShowToast.h"

#include "platform/device/Toast.h"
#include "platform/device/UiThread.h"
#include "platform/engine/Debug.h"

void ShowToast::showToastMessage(const std::string& toastMsg) {
  toastString = toastMsg;
  UiThread::Post([message = toastMsg] { showToast(message); });
}

void ShowToast::showToast(const std::string& message) {
  Debug::Log("Running on UI thread");
  Toast::Show(message);
}
