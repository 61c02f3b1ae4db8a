// Cross-promotion addresses: built-in defaults, device.json keys, the command-line base.
// Leans on DeviceSettings for device.json and on Sprite for the assets folder.
#include "promo/PromoSettings.h"

#include <optional>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/ui/Sprite.h"
#include "promo/PromoAddress.h"

namespace {
// Builds the cross-promotion settings in layers and keeps them for the process. Current() fills
// g_current once, from the defaults and then the device.json keys, and lays g_baseOverride over
// the base on each call. SetBaseAddress therefore takes effect whether it runs before or after the
// first read.
std::optional<PromoSettings> g_current;
std::optional<std::string> g_baseOverride;

// Paths are appended to the base without a separator, so it must bring its own: "a/b" becomes
// "a/b/", while "a/b/" and an empty text stay as they are.
std::string WithSlash(std::string url) {
  if (!url.empty() && url.back() != '/') url.push_back('/');
  return url;
}

constexpr const char* kStore = "https://play.morrowdale.example/store/apps/";
}  // namespace

PromoSettings PromoSettings::Defaults() {
  PromoSettings s;
  s.promoBase = PromoAddress::FileAddress(Sprite::AssetDir() + "/promo") + "/";
  s.promoAppOneLink = std::string(kStore) + "details?id=com.morrowdale.velvetrunway";
  s.promoAppTwoLink = std::string(kStore) + "details?id=com.morrowdale.pastelparlor";
  s.promoAppThreeLink = std::string(kStore) + "details?id=com.morrowdale.moonlitatelier";
  s.moreGamesLink = std::string(kStore) + "dev?id=Morrowdale";
  s.rateUsLink = std::string(kStore) + "details?id=com.dressduel.game";
  s.privacyPolicyLink = "https://morrowdale.example/dress-duel/privacy-policy.html";
  return s;
}

void PromoSettings::ApplyDeviceSettings(const DeviceSettings& device, PromoSettings& into) {
  // A file that could not be used gives no keys; DeviceSettings warned of it.
  const std::pair<const char*, std::string*> keys[] = {
      {"promoBase", &into.promoBase},
      {"promoAppOneLink", &into.promoAppOneLink},
      {"promoAppTwoLink", &into.promoAppTwoLink},
      {"promoAppThreeLink", &into.promoAppThreeLink},
      {"moreGamesLink", &into.moreGamesLink},
      {"rateUsLink", &into.rateUsLink},
      {"privacyPolicyLink", &into.privacyPolicyLink},
  };
  // Each pair points into `into`, so a value found is written straight to its field. A setting
  // with neither value nor problem keeps the field without a warning.
  for (const auto& [key, field] : keys) {
    DeviceSettings::Setting<std::string> setting = device.String(key);
    if (setting.value)
      *field = *setting.value;
    else if (!setting.problem.empty())
      Debug::LogWarning(std::string("device.json key \"") + key + "\" " + setting.problem + "; keeping " + *field);
  }
  // Runs after the loop because a base from device.json may lack its slash.
  into.promoBase = WithSlash(into.promoBase);
}

void PromoSettings::ReadDeviceSettings(const std::string& text, PromoSettings& into) {
  ApplyDeviceSettings(DeviceSettings::FromText(text), into);
}

// The reference points into g_current: a later base override shows through it, and ResetForTesting
// ends its life.
const PromoSettings& PromoSettings::Current() {
  if (!g_current) {
    PromoSettings s = Defaults();
    ApplyDeviceSettings(DeviceSettings::Current(), s);
    g_current = std::move(s);
  }
  if (g_baseOverride) g_current->promoBase = *g_baseOverride;
  return *g_current;
}

void PromoSettings::SetBaseAddress(const std::string& url) { g_baseOverride = WithSlash(url); }

void PromoSettings::ResetForTesting() {
  DeviceSettings::Forget();
  g_current.reset();
  g_baseOverride.reset();
}
