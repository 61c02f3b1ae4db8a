// Cross-promotion addresses: built-in defaults, device.json keys, the command-line base.
// Leans on Storage for device.json's place and on Sprite for the assets folder.
#include "promo/PromoSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/codecs/JsonInput.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Sprite.h"
#include "promo/PromoAddress.h"

namespace {
std::optional<PromoSettings> g_current;
std::optional<std::string> g_baseOverride;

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

void PromoSettings::ReadDeviceSettings(const std::string& text, PromoSettings& into) {
  std::string why;
  std::optional<nlohmann::json> parsed = ParseJsonInput(text, &why);
  if (!parsed || !parsed->is_object()) {
    Debug::LogWarning("device.json is " + (parsed ? std::string("not a JSON object") : why) +
                      "; cross-promotion keeps its built-in addresses");
    return;
  }
  const nlohmann::json& root = *parsed;
  const std::pair<const char*, std::string*> keys[] = {
      {"promoBase", &into.promoBase},
      {"promoAppOneLink", &into.promoAppOneLink},
      {"promoAppTwoLink", &into.promoAppTwoLink},
      {"promoAppThreeLink", &into.promoAppThreeLink},
      {"moreGamesLink", &into.moreGamesLink},
      {"rateUsLink", &into.rateUsLink},
      {"privacyPolicyLink", &into.privacyPolicyLink},
  };
  for (const auto& [key, field] : keys) {
    auto it = root.find(key);
    if (it == root.end()) continue;
    if (!it->is_string()) {
      Debug::LogWarning(std::string("device.json key \"") + key + "\" is not a string; keeping " + *field);
      continue;
    }
    *field = it->get<std::string>();
  }
  into.promoBase = WithSlash(into.promoBase);
}

const PromoSettings& PromoSettings::Current() {
  if (!g_current) {
    PromoSettings s = Defaults();
    const std::string path = Storage::DeviceSettingsPath();
    if (Files::Exists(path)) {
      std::string why;
      if (auto text = Files::ReadAll(path, &why)) {
        ReadDeviceSettings(*text, s);
      } else {
        Debug::LogWarning("cannot read " + path + " (" + why + "); cross-promotion keeps its built-in addresses");
      }
    }
    g_current = std::move(s);
  }
  if (g_baseOverride) g_current->promoBase = *g_baseOverride;
  return *g_current;
}

void PromoSettings::SetBaseAddress(const std::string& url) { g_baseOverride = WithSlash(url); }

void PromoSettings::ResetForTesting() {
  g_current.reset();
  g_baseOverride.reset();
}
