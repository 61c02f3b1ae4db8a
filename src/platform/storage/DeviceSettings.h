// device.json in the storage root, the settings of the simulated phone, read and typed in one
// place. Each key comes out as its value, when present and of the right type and range, or as
// what is wrong with it; a key that is absent or wrong leaves the consumer's built-in value in
// force. The consumers take their keys from here and say what they do about a problem: the ad
// networks (AdNetworkSettings), cross-promotion (PromoSettings), the consent panel
// (ScreenSettings) and the ads façade (the mediation key). Leans on Storage, Files and JsonInput,
// so device.json gets the same size, nesting and file-kind limits as every file from outside.
#pragma once
#include <optional>
#include <string>

class DeviceSettings {
 public:
  // How the simulated ad networks answer loads.
  enum class AdMode { Fill, NoFill, Flaky };

  // One key: `value` when it is present and valid; otherwise, when present, `problem` says what
  // is wrong with it ("is not a string"), ready to follow `device.json key "NAME" `.
  template <class T>
  struct Setting {
    std::optional<T> value;
    std::string problem;
  };

  // The "ads" object.
  struct Ads {
    std::string problem;             // "ads" is present but is no object: "is not an object"
    Setting<AdMode> mode;            // "mode": "fill" | "nofill" | "flaky"
    Setting<float> latency;          // "latency": seconds from 0 to 3600, for both networks
    Setting<float> mediationLatency;  // "mediationLatency": seconds from 0 to 3600
    Setting<float> directLatency;    // "directLatency": seconds from 0 to 3600
    Setting<float> fillRate;         // "fillRate": 0 to 1
    Setting<bool> autoclose;         // "autoclose"
    Setting<bool> showFailure;       // "showFailure"
    Setting<float> interstitialSeconds;  // "interstitialSeconds": seconds from 0 to 3600
    Setting<float> rewardedSeconds;      // "rewardedSeconds": seconds from 0 to 3600
    Setting<float> appOpenSeconds;       // "appOpenSeconds": seconds from 0 to 3600
    Setting<float> interstitialMinGapSeconds;  // "interstitialMinGapSeconds": seconds from 0 to 3600
  };

  // What kept the whole file from being used, ready for a consumer to add what it does instead:
  // "cannot read PATH (why)" or "device.json is not valid JSON (...)" (or "... is not a JSON
  // object", "... is nested deeper than 64 levels (...)"). Empty when the file is absent or read;
  // every key is then unset.
  std::string problem;
  Ads ads;
  // "mediationSdkKey": any string (its form is the ads façade's to check).
  Setting<std::string> mediationSdkKey;
  // The addresses, strings as given.
  Setting<std::string> promoBase, promoAppOneLink, promoAppTwoLink, promoAppThreeLink, moreGamesLink, rateUsLink;
  Setting<std::string> privacyPolicyLink, termsConditionsLink;

  // Reads device.json from the storage root now (each consumer reads it once, on its first use,
  // and keeps what it took). A missing file gives no settings and no problem.
  static DeviceSettings Load();
  // The settings of a device.json text.
  static DeviceSettings FromText(const std::string& text);

  // "fill", "nofill", "flaky"; anything else is no mode.
  static std::optional<AdMode> ParseAdMode(const std::string& text);
  static const char* AdModeName(AdMode mode);
};
