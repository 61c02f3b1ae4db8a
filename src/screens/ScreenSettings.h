// Addresses the consent panel opens: built-in defaults on a made-up domain, overridden by the
// device.json keys "privacyPolicyLink" and "termsConditionsLink". Leans on DeviceSettings.
#pragma once
#include <string>

#include "platform/storage/DeviceSettings.h"

struct ScreenSettings {
  std::string privacyPolicyLink;    // "privacyPolicyLink" (the same document the promo links open)
  std::string termsConditionsLink;  // "termsConditionsLink"

  static ScreenSettings Defaults();
  // Defaults, then the keys present in device.json (this start's DeviceSettings).
  static const ScreenSettings& Current();
  // Takes the keys present in device.json over `into`; wrong types are logged and skipped, a file
  // that could not be used changes nothing (DeviceSettings warned of it).
  static void ApplyDeviceSettings(const DeviceSettings& device, ScreenSettings& into);
  // The same for device.json text.
  static void ReadDeviceSettings(const std::string& text, ScreenSettings& into);
  // Forgets what was read, device.json too, so the next Current() reads it again (tests).
  static void ResetForTesting();
};
