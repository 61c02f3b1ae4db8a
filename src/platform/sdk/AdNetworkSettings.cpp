// Settings of the simulated ad networks: defaults, device.json's "ads" object, command-line flags.
// Leans on DeviceSettings for device.json and on the runtime's options for the headless default.
#include "platform/sdk/AdNetworkSettings.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"

namespace {
// Builds one settings record in layers and hands it out by reference. The first call to Current()
// lays device.json over the struct's defaults and stores the result, while SetCurrent replaces the
// record whole. Parsed flags wait in variables of their own and are written over the record at
// each Current() call, so a flag counts whether it is parsed before or after the first read. A bad
// key costs only itself: it is logged and the value already there stays.
std::optional<AdNetworkSettings> g_current;
// Flags win over device.json and over SetCurrent, so they are kept apart.
std::optional<AdNetworkSettings::Mode> g_flagMode;
bool g_flagAutoclose = false;

// This text repeats the limits that TakeSeconds passes, so the two must change together.
constexpr const char* kNotSeconds = "is not a number of seconds from 0 to 3600";

// Callers pass on the problem of a read without testing it; an empty one logs nothing.
void Warn(const char* key, const std::string& problem) {
  if (!problem.empty())
    Debug::LogWarning("device.json key \"ads." + std::string(key) + "\" " + problem + "; keeping the built-in value");
}

void TakeBool(const DeviceSettings& device, const char* key, bool& into) {
  auto s = device.Bool(std::string("ads.") + key);
  // Without a value the target is left untouched, which is how the layer below shows through.
  if (s.value) into = *s.value;
  Warn(key, s.problem);
}

void TakeNumber(const DeviceSettings& device, const char* key, double min, double max, const char* problem,
                float& into) {
  auto s = device.Number(std::string("ads.") + key, min, max, problem);
  if (s.value) into = static_cast<float>(*s.value);
  Warn(key, s.problem);
}

void TakeSeconds(const DeviceSettings& device, const char* key, float& into) {
  TakeNumber(device, key, 0, 3600, kNotSeconds, into);
}
}  // namespace

// An explicit autoclose, true or false, decides; headless counts only while it is unset.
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

void AdNetworkSettings::ApplyDeviceSettings(const DeviceSettings& device, AdNetworkSettings& into) {
  if (!device.problem.empty()) return;
  // If "ads" as a whole is unusable, this one warning stands for it and none of its keys are
  // tried.
  if (std::string problem = device.ObjectProblem("ads"); !problem.empty()) {
    Debug::LogWarning("device.json key \"ads\" " + problem + "; the ad networks keep their built-in settings");
    return;
  }
  auto mode = device.String("ads.mode");
  // Three outcomes: a known name is taken, an unknown name or a failed read is warned about, and a
  // read with neither value nor problem passes silently.
  std::optional<Mode> parsed = mode.value ? ParseMode(*mode.value) : std::nullopt;
  if (parsed)
    into.mode = *parsed;
  else if (mode.value || !mode.problem.empty())
    Warn("mode", "is not \"fill\", \"nofill\" or \"flaky\"");
  // -1 lies below the accepted range, so it marks "latency" as not given while 0 still counts. The
  // shared key goes first so that the specific ones can override it: latency 2 with directLatency
  // 1 gives 2 for mediation and 1 for direct.
  float both = -1;
  TakeSeconds(device, "latency", both);
  if (both >= 0) into.mediationLatency = into.directLatency = both;
  TakeSeconds(device, "mediationLatency", into.mediationLatency);
  TakeSeconds(device, "directLatency", into.directLatency);
  TakeNumber(device, "fillRate", 0, 1, "is not a number from 0 to 1", into.fillRate);
  // Read by hand because TakeBool needs a plain bool, and this field must be able to stay unset.
  auto autoclose = device.Bool("ads.autoclose");
  if (autoclose.value) into.autoclose = *autoclose.value;
  Warn("autoclose", autoclose.problem);
  TakeBool(device, "showFailure", into.showFailure);
  TakeSeconds(device, "interstitialSeconds", into.interstitialSeconds);
  TakeSeconds(device, "rewardedSeconds", into.rewardedSeconds);
  TakeSeconds(device, "appOpenSeconds", into.appOpenSeconds);
  TakeSeconds(device, "interstitialMinGapSeconds", into.interstitialMinGapSeconds);
}

void AdNetworkSettings::ReadDeviceSettings(const std::string& text, AdNetworkSettings& into) {
  ApplyDeviceSettings(DeviceSettings::FromText(text), into);
}

const AdNetworkSettings& AdNetworkSettings::Current() {
  if (!g_current) {
    AdNetworkSettings s;
    ApplyDeviceSettings(DeviceSettings::Current(), s);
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
  // Stored only after the mode has parsed, so a Bad result leaves an earlier flag in force. With
  // "--ads flaky" at 0 and 1, i ends at 1 and the caller's own step moves past the mode.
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
  // The cached device.json goes too, otherwise the next Current() would be built from the old
  // reading.
  DeviceSettings::Forget();
  g_current.reset();
  g_flagMode.reset();
  g_flagAutoclose = false;
}
