// Phone services: opening web addresses with the system, plus the stand-ins for the toast,
// media scanner, share sheet and UI thread (one header for all). Leans on SystemServices
// (xdg-open on the desktop, a new tab in the page); headless runs only log.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "platform/device/MediaScanner.h"
#include "platform/device/ShareSheet.h"
#include "platform/device/Toast.h"
#include "platform/device/UiThread.h"

class Device {
 public:
  // Longer addresses are refused: no store or document link comes near it.
  static constexpr size_t kMaxAddressLength = 8192;

  // Hands an http or https address to the system (xdg-open with an argument vector, never a
  // shell; a new tab in the page). Anything else is logged and refused (false). Headless, or
  // with DD_NO_OPEN_URL=1, the address is only logged. A handler set for tests receives
  // accepted addresses instead.
  static bool OpenURL(const std::string& url);
  static void SetOpenUrlHandler(std::function<void(const std::string&)> handler);
  // Whether OpenURL would accept the address: http:// or https://, a host, no spaces or
  // control characters, at most kMaxAddressLength characters.
  static bool IsWebAddress(const std::string& url);
};
