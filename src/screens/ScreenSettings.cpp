// Consent addresses from built-in defaults and device.json.
// Leans on DeviceSettings for device.json.
#include "screens/ScreenSettings.h"

#include <optional>
#include <tuple>

#include "platform/engine/Debug.h"

namespace {
// Builds the consent addresses in two layers: Defaults fills both, then ApplyDeviceSettings
// overwrites those that device.json supplies. Current does this on its first call and keeps the
// result in g_current, so later edits to device.json go unseen until ResetForTesting empties it.
std::optional<ScreenSettings> g_current;
}  // namespace

ScreenSettings ScreenSettings::Defaults() {
  ScreenSettings s;
  s.privacyPolicyLink = "https://morrowdale.example/dress-duel/privacy-policy.html";
  s.termsConditionsLink = "https://morrowdale.example/dress-duel/terms-and-conditions.html";
  return s;
}

void ScreenSettings::ApplyDeviceSettings(const DeviceSettings& device, ScreenSettings& into) {
  // A problem with the whole file ends the work before any key is looked at, so `into` stays as it
  // came.
  if (!device.problem.empty()) {
    Debug::LogWarning(device.problem + "; the consent panel keeps its built-in addresses");
    return;
  }
  const std::tuple<const char*, const DeviceSettings::Setting<std::string>*, std::string*> keys[] = {
      {"privacyPolicyLink", &device.privacyPolicyLink, &into.privacyPolicyLink},
      {"termsConditionsLink", &device.termsConditionsLink, &into.termsConditionsLink},
  };
  for (const auto& [key, setting, field] : keys) {
    // A setting with neither a value nor a problem keeps the field without a warning.
    if (setting->value)
      *field = *setting->value;
    else if (!setting->problem.empty())
      Debug::LogWarning(std::string("device.json key \"") + key + "\" " + setting->problem + "; keeping " + *field);
  }
}

void ScreenSettings::ReadDeviceSettings(const std::string& text, ScreenSettings& into) {
  ApplyDeviceSettings(DeviceSettings::FromText(text), into);
}

const ScreenSettings& ScreenSettings::Current() {
  if (!g_current) {
    ScreenSettings s = Defaults();
    ApplyDeviceSettings(DeviceSettings::Load(), s);
    g_current = std::move(s);
  }
  return *g_current;
}

void ScreenSettings::ResetForTesting() { g_current.reset(); }
