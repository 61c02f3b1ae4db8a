// Settings of the simulated ad networks: defaults, device.json's "ads" object, command-line flags.
// Leans on Storage/Files for device.json and on the runtime's options for the headless default.
#include "platform/sdk/AdNetworkSettings.h"

#include <nlohmann/json.hpp>

#include "platform/codecs/JsonInput.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

namespace {
std::optional<AdNetworkSettings> g_current;
// Flags win over device.json and over SetCurrent, so they are kept apart.
std::optional<AdNetworkSettings::Mode> g_flagMode;
bool g_flagAutoclose = false;

void Warn(const std::string& key, const std::string& what) {
  Debug::LogWarning("device.json key \"ads." + key + "\" " + what + "; keeping the built-in value");
}

void ReadSeconds(const nlohmann::json& ads, const char* key, float& into) {
  auto it = ads.find(key);
  if (it == ads.end()) return;
  if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 3600) {
    Warn(key, "is not a number of seconds from 0 to 3600");
    return;
  }
  into = it->get<float>();
}

void ReadBool(const nlohmann::json& ads, const char* key, bool& into) {
  auto it = ads.find(key);
  if (it == ads.end()) return;
  if (!it->is_boolean()) {
    Warn(key, "is not true or false");
    return;
  }
  into = it->get<bool>();
}
}  // namespace

bool AdNetworkSettings::AutoClose() const { return autoclose.value_or(Runtime::options().headless); }

std::optional<AdNetworkSettings::Mode> AdNetworkSettings::ParseMode(const std::string& text) {
  if (text == "fill") return Mode::Fill;
  if (text == "nofill") return Mode::NoFill;
  if (text == "flaky") return Mode::Flaky;
  return std::nullopt;
}

const char* AdNetworkSettings::ModeName(Mode mode) {
  switch (mode) {
    case Mode::Fill: return "fill";
    case Mode::NoFill: return "nofill";
    case Mode::Flaky: return "flaky";
  }
  return "fill";
}

void AdNetworkSettings::ReadDeviceSettings(const std::string& text, AdNetworkSettings& into) {
  std::string why;
  std::optional<nlohmann::json> parsed = ParseJsonInput(text, &why);
  if (!parsed || !parsed->is_object()) {
    Debug::LogWarning("device.json is " + (parsed ? std::string("not a JSON object") : why) +
                      "; the ad networks keep their built-in settings");
    return;
  }
  const nlohmann::json& root = *parsed;
  auto adsIt = root.find("ads");
  if (adsIt == root.end()) return;
  if (!adsIt->is_object()) {
    Debug::LogWarning("device.json key \"ads\" is not an object; the ad networks keep their built-in settings");
    return;
  }
  const nlohmann::json& ads = *adsIt;
  if (auto it = ads.find("mode"); it != ads.end()) {
    auto mode = it->is_string() ? ParseMode(it->get<std::string>()) : std::nullopt;
    if (mode) into.mode = *mode;
    else Warn("mode", "is not \"fill\", \"nofill\" or \"flaky\"");
  }
  float both = -1;
  ReadSeconds(ads, "latency", both);
  if (both >= 0) into.mediationLatency = into.directLatency = both;
  ReadSeconds(ads, "mediationLatency", into.mediationLatency);
  ReadSeconds(ads, "directLatency", into.directLatency);
  if (auto it = ads.find("fillRate"); it != ads.end()) {
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 1) into.fillRate = it->get<float>();
    else Warn("fillRate", "is not a number from 0 to 1");
  }
  if (auto it = ads.find("autoclose"); it != ads.end()) {
    if (it->is_boolean()) into.autoclose = it->get<bool>();
    else Warn("autoclose", "is not true or false");
  }
  ReadBool(ads, "showFailure", into.showFailure);
  ReadSeconds(ads, "interstitialSeconds", into.interstitialSeconds);
  ReadSeconds(ads, "rewardedSeconds", into.rewardedSeconds);
  ReadSeconds(ads, "appOpenSeconds", into.appOpenSeconds);
}

const AdNetworkSettings& AdNetworkSettings::Current() {
  if (!g_current) {
    AdNetworkSettings s;
    const std::string path = Storage::DeviceSettingsPath();
    if (Files::Exists(path)) {
      std::string why;
      if (auto text = Files::ReadAll(path, &why)) {
        ReadDeviceSettings(*text, s);
      } else {
        Debug::LogWarning("cannot read " + path + " (" + why + "); the ad networks keep their built-in settings");
      }
    }
    g_current = s;
  }
  if (g_flagMode) g_current->mode = *g_flagMode;
  if (g_flagAutoclose) g_current->autoclose = true;
  return *g_current;
}

void AdNetworkSettings::SetCurrent(const AdNetworkSettings& settings) { g_current = settings; }

AdNetworkSettings::FlagResult AdNetworkSettings::ParseFlag(const std::vector<std::string>& args, size_t& i,
                                                           std::string* error) {
  if (i >= args.size()) return FlagResult::NotMine;
  const std::string& arg = args[i];
  if (arg == "--ads-autoclose") {
    g_flagAutoclose = true;
    return FlagResult::Used;
  }
  if (arg != "--ads") return FlagResult::NotMine;
  if (i + 1 >= args.size()) {
    if (error) *error = "--ads needs a mode: fill, nofill or flaky";
    return FlagResult::Bad;
  }
  auto mode = ParseMode(args[i + 1]);
  if (!mode) {
    if (error) *error = "--ads " + args[i + 1] + ": the mode is fill, nofill or flaky";
    return FlagResult::Bad;
  }
  g_flagMode = *mode;
  ++i;
  return FlagResult::Used;
}

std::string AdNetworkSettings::HelpText() {
  return "  --ads fill|nofill|flaky  how the simulated ad networks answer loads (default fill;\n"
         "                           device.json \"ads\": {\"mode\": ...} sets it too)\n"
         "  --ads-autoclose          adverts close themselves when their count-down ends\n"
         "                           (always so with --headless)\n";
}

void AdNetworkSettings::ResetForTesting() {
  g_current.reset();
  g_flagMode.reset();
  g_flagAutoclose = false;
}
