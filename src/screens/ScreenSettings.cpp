// Consent addresses from built-in defaults and device.json.
// Leans on DeviceSettings for device.json.
#include "screens/ScreenSettings.h"

#include <optional>
#include <utility>

#include "platform/engine/Debug.h"

namespace {
// Empty until the first Current() and again after ResetForTesting(); in between, edits to
// device.json go unnoticed.
std::optional<ScreenSettings> g_current;
}  // namespace

ScreenSettings ScreenSettings::Defaults() {
  ScreenSettings s;
  s.privacyPolicyLink = "https://morrowdale.example/dress-duel/privacy-policy.html";
  s.termsConditionsLink = "https://morrowdale.example/dress-duel/terms-and-conditions.html";
  return s;
}

void ScreenSettings::ApplyDeviceSettings(const DeviceSettings& device, ScreenSettings& into) {
  // A file that could not be used gives no keys; DeviceSettings warned of it.
  const std::pair<const char*, std::string*> keys[] = {
      {"privacyPolicyLink", &into.privacyPolicyLink},
      {"termsConditionsLink", &into.termsConditionsLink},
  };
  // Each pair points into `into`, so an accepted value lands directly in its field. A setting with
  // neither value nor problem leaves the field as it was, without a warning.
  for (const auto& [key, field] : keys) {
    DeviceSettings::Setting<std::string> setting = device.String(key);
    if (setting.value)
      *field = *setting.value;
    else if (!setting.problem.empty())
      Debug::LogWarning(std::string("device.json key \"") + key + "\" " + setting.problem + "; keeping " + *field);
  }
}

void ScreenSettings::ReadDeviceSettings(const std::string& text, ScreenSettings& into) {
  ApplyDeviceSettings(DeviceSettings::FromText(text), into);
}

const ScreenSettings& ScreenSettings::Current() {
  if (!g_current) {
    ScreenSettings s = Defaults();
    ApplyDeviceSettings(DeviceSettings::Current(), s);
    g_current = std::move(s);
  }
  // The reference points into the cache, so it must not be kept across ResetForTesting().
  return *g_current;
}

// Both caches have to go: with g_current alone cleared, the next Current() would merge the same
// remembered device settings again.
void ScreenSettings::ResetForTesting() {
  DeviceSettings::Forget();
  g_current.reset();
}
