// Consent addresses from built-in defaults and device.json.
// Leans on Storage for device.json's place and nlohmann/json to read it.
#include "screens/ScreenSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/codecs/JsonInput.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

namespace {
std::optional<ScreenSettings> g_current;
}  // namespace

ScreenSettings ScreenSettings::Defaults() {
  ScreenSettings s;
  s.privacyPolicyLink = "https://morrowdale.example/dress-duel/privacy-policy.html";
  s.termsConditionsLink = "https://morrowdale.example/dress-duel/terms-and-conditions.html";
  return s;
}

void ScreenSettings::ReadDeviceSettings(const std::string& text, ScreenSettings& into) {
  std::string why;
  std::optional<nlohmann::json> parsed = ParseJsonInput(text, &why);
  if (!parsed || !parsed->is_object()) {
    Debug::LogWarning("device.json is " + (parsed ? std::string("not a JSON object") : why) +
                      "; the consent panel keeps its built-in addresses");
    return;
  }
  const nlohmann::json& root = *parsed;
  const std::pair<const char*, std::string*> keys[] = {
      {"privacyPolicyLink", &into.privacyPolicyLink},
      {"termsConditionsLink", &into.termsConditionsLink},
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
}

const ScreenSettings& ScreenSettings::Current() {
  if (!g_current) {
    ScreenSettings s = Defaults();
    std::string path = Storage::DeviceSettingsPath();
    if (Files::Exists(path)) {
      std::string err;
      if (auto text = Files::ReadAll(path, &err))
        ReadDeviceSettings(*text, s);
      else
        Debug::LogWarning("cannot read " + path + " (" + err + "); the consent panel keeps its built-in addresses");
    }
    g_current = std::move(s);
  }
  return *g_current;
}

void ScreenSettings::ResetForTesting() { g_current.reset(); }
