// How the two simulated ad networks behave: fill mode, latency, count-downs, self-closing.
// Built-in defaults, then the "ads" object of device.json (the keys named here, taken from
// DeviceSettings' one reading of the file), then the command-line flags. The networks read Current().
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/DeviceSettings.h"

struct AdNetworkSettings {
  // Fill: every load of a unit the network accepts fills; NoFill: every load answers "no fill";
  // Flaky: a load fills with probability fillRate, otherwise fails with no fill or a time-out.
  enum class Mode { Fill, NoFill, Flaky };

  Mode mode = Mode::Fill;                 // "mode": "fill" | "nofill" | "flaky"
  float mediationLatency = 0.5f;          // "mediationLatency" (or "latency"): real seconds per answer
  float directLatency = 0.5f;             // "directLatency" (or "latency")
  float fillRate = 0.5f;                  // "fillRate": flaky mode only, 0..1
  std::optional<bool> autoclose;          // "autoclose": unset means "when headless"
  bool showFailure = false;               // "showFailure": every show fails to display
  float interstitialSeconds = 5;          // "interstitialSeconds": count-down before Close appears
  float rewardedSeconds = 10;             // "rewardedSeconds": watch time that earns the reward
  float appOpenSeconds = 3;               // "appOpenSeconds"
  // "interstitialMinGapSeconds": the networks' frequency cap. No interstitial or app-open advert
  // is served until this many real seconds after the previous one closed (a load answers only
  // then, is-ready says no); rewarded adverts are never capped. 0 turns the cap off.
  float interstitialMinGapSeconds = 150;

  // Whether adverts close themselves when their count-down ends.
  bool AutoClose() const;

  // The settings in force: defaults, device.json's "ads" object, then the flags.
  static const AdNetworkSettings& Current();
  // Replaces the settings in force (tests and tools); flags given later still apply on top.
  static void SetCurrent(const AdNetworkSettings& settings);
  // Takes the "ads" keys of device.json over `into`; keys of the wrong type or value are logged
  // and skipped, a file that could not be used changes nothing (DeviceSettings warned of it).
  static void ApplyDeviceSettings(const DeviceSettings& device, AdNetworkSettings& into);
  // The same for device.json text.
  static void ReadDeviceSettings(const std::string& text, AdNetworkSettings& into);

  enum class FlagResult { NotMine, Used, Bad };
  // Looks at args[i]: "--ads MODE" (consumes two) or "--ads-autoclose". On Used, i points at the
  // last argument taken; on Bad, *error says what is wrong. NotMine leaves everything alone.
  static FlagResult ParseFlag(const std::vector<std::string>& args, size_t& i, std::string* error);
  // The flag lines for --help.
  static std::string HelpText();
  static std::optional<Mode> ParseMode(const std::string& text);
  static const char* ModeName(Mode mode);

  // Forgets what was read, set and flagged, so the next Current() starts over (tests).
  static void ResetForTesting();
};
