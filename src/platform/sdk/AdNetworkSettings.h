// How the two simulated ad networks behave: fill mode, latency, count-downs, self-closing.
// Built-in defaults, then the "ads" object of device.json (read on first use), then the
// command-line flags. Leans on Storage for device.json's place; the networks read Current().
#pragma once
#include <optional>
#include <string>
#include <vector>

struct AdNetworkSettings {
  // fill: every load of a unit the network accepts fills; nofill: every load answers "no fill";
  // flaky: a load fills with probability fillRate, otherwise fails with no fill or a time-out.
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

  // Whether adverts close themselves when their count-down ends.
  bool AutoClose() const;

  // The settings in force: defaults, device.json's "ads" object, then the flags.
  static const AdNetworkSettings& Current();
  // Replaces the settings in force (tests and tools); flags given later still apply on top.
  static void SetCurrent(const AdNetworkSettings& settings);
  // Reads the "ads" object of device.json text over `into`; keys of the wrong type or value are
  // logged and skipped, text that is not a JSON object is logged and changes nothing.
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
