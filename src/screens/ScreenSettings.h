// Addresses the consent panel opens: built-in defaults on a made-up domain, overridden by the
// device.json keys "privacyPolicyLink" and "termsConditionsLink". Leans on Storage for the file.
#pragma once
#include <string>

struct ScreenSettings {
  std::string privacyPolicyLink;    // "privacyPolicyLink" (the same document the promo links open)
  std::string termsConditionsLink;  // "termsConditionsLink"

  static ScreenSettings Defaults();
  // Defaults, then the keys present in device.json (read once, on first use).
  static const ScreenSettings& Current();
  // Reads the keys present in device.json text over `into`; wrong types are logged and skipped.
  static void ReadDeviceSettings(const std::string& text, ScreenSettings& into);
  // Forgets what was read, so the next Current() reads device.json again (tests).
  static void ResetForTesting();
};
