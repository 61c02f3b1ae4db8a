// Settings of the simulated ad networks: defaults, device.json's "ads" object, command-line flags.
// Leans on DeviceSettings for device.json and on the runtime's options for the headless default.
#include "platform/sdk/AdNetworkSettings.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"

namespace {
std::optional<AdNetworkSettings> g_current;
// Flags win over device.json and over SetCurrent, so they are kept apart.
std::optional<AdNetworkSettings::Mode> g_flagMode;
bool g_flagAutoclose = false;

template <class T>
void Take(const char* key, const DeviceSettings::Setting<T>& setting, T& into) {
  if (setting.value)
    into = *setting.value;
  else if (!setting.problem.empty())
    Debug::LogWarning("device.json key \"ads." + std::string(key) + "\" " + setting.problem + "; keeping the built-in value");
}
}  // namespace

bool AdNetworkSettings::AutoClose() const { return autoclose.value_or(Runtime::options().headless); }

std::optional<AdNetworkSettings::Mode> AdNetworkSettings::ParseMode(const std::string& text) {
  return DeviceSettings::ParseAdMode(text);
}

const char* AdNetworkSettings::ModeName(Mode mode) { return DeviceSettings::AdModeName(mode); }

void AdNetworkSettings::ApplyDeviceSettings(const DeviceSettings& device, AdNetworkSettings& into) {
  if (!device.problem.empty()) {
    Debug::LogWarning(device.problem + "; the ad networks keep their built-in settings");
    return;
  }
  const DeviceSettings::Ads& ads = device.ads;
  if (!ads.problem.empty()) {
    Debug::LogWarning("device.json key \"ads\" " + ads.problem + "; the ad networks keep their built-in settings");
    return;
  }
  Take("mode", ads.mode, into.mode);
  float both = -1;
  Take("latency", ads.latency, both);
  if (both >= 0) into.mediationLatency = into.directLatency = both;
  Take("mediationLatency", ads.mediationLatency, into.mediationLatency);
  Take("directLatency", ads.directLatency, into.directLatency);
  Take("fillRate", ads.fillRate, into.fillRate);
  if (ads.autoclose.value)
    into.autoclose = *ads.autoclose.value;
  else if (!ads.autoclose.problem.empty())
    Debug::LogWarning("device.json key \"ads.autoclose\" " + ads.autoclose.problem + "; keeping the built-in value");
  Take("showFailure", ads.showFailure, into.showFailure);
  Take("interstitialSeconds", ads.interstitialSeconds, into.interstitialSeconds);
  Take("rewardedSeconds", ads.rewardedSeconds, into.rewardedSeconds);
  Take("appOpenSeconds", ads.appOpenSeconds, into.appOpenSeconds);
  Take("interstitialMinGapSeconds", ads.interstitialMinGapSeconds, into.interstitialMinGapSeconds);
}

void AdNetworkSettings::ReadDeviceSettings(const std::string& text, AdNetworkSettings& into) {
  ApplyDeviceSettings(DeviceSettings::FromText(text), into);
}

const AdNetworkSettings& AdNetworkSettings::Current() {
  if (!g_current) {
    AdNetworkSettings s;
    ApplyDeviceSettings(DeviceSettings::Load(), s);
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
