// Typing device.json: one parse, then each key checked against its type and range. Nothing here
// logs; the consumers log the problems of their own keys, with what they keep instead.
#include "platform/storage/DeviceSettings.h"

#include <nlohmann/json.hpp>

#include "platform/codecs/JsonInput.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

namespace {

using Json = nlohmann::json;

template <class T, class Check>
void Read(const Json& object, const char* key, DeviceSettings::Setting<T>& into, Check check, const char* problem) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (std::optional<T> v = check(*it))
    into.value = std::move(v);
  else
    into.problem = problem;
}

std::optional<std::string> String(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}

std::optional<bool> Bool(const Json& v) {
  if (!v.is_boolean()) return std::nullopt;
  return v.get<bool>();
}

std::optional<float> Seconds(const Json& v) {
  if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 3600) return std::nullopt;
  return v.get<float>();
}

std::optional<float> Fraction(const Json& v) {
  if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) return std::nullopt;
  return v.get<float>();
}

std::optional<DeviceSettings::AdMode> Mode(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  return DeviceSettings::ParseAdMode(v.get<std::string>());
}

constexpr const char* kNotString = "is not a string";
constexpr const char* kNotSeconds = "is not a number of seconds from 0 to 3600";
constexpr const char* kNotBool = "is not true or false";

}  // namespace

std::optional<DeviceSettings::AdMode> DeviceSettings::ParseAdMode(const std::string& text) {
  if (text == "fill") return AdMode::Fill;
  if (text == "nofill") return AdMode::NoFill;
  if (text == "flaky") return AdMode::Flaky;
  return std::nullopt;
}

const char* DeviceSettings::AdModeName(AdMode mode) {
  switch (mode) {
    case AdMode::Fill: return "fill";
    case AdMode::NoFill: return "nofill";
    case AdMode::Flaky: return "flaky";
  }
  return "fill";
}

DeviceSettings DeviceSettings::FromText(const std::string& text) {
  DeviceSettings d;
  std::string why;
  std::optional<Json> parsed = ParseJsonInput(text, &why);
  if (!parsed || !parsed->is_object()) {
    d.problem = "device.json is " + (parsed ? std::string("not a JSON object") : why);
    return d;
  }
  const Json& root = *parsed;
  if (auto it = root.find("ads"); it != root.end()) {
    if (!it->is_object()) {
      d.ads.problem = "is not an object";
    } else {
      const Json& ads = *it;
      Ads& a = d.ads;
      Read(ads, "mode", a.mode, Mode, "is not \"fill\", \"nofill\" or \"flaky\"");
      Read(ads, "latency", a.latency, Seconds, kNotSeconds);
      Read(ads, "mediationLatency", a.mediationLatency, Seconds, kNotSeconds);
      Read(ads, "directLatency", a.directLatency, Seconds, kNotSeconds);
      Read(ads, "fillRate", a.fillRate, Fraction, "is not a number from 0 to 1");
      Read(ads, "autoclose", a.autoclose, Bool, kNotBool);
      Read(ads, "showFailure", a.showFailure, Bool, kNotBool);
      Read(ads, "interstitialSeconds", a.interstitialSeconds, Seconds, kNotSeconds);
      Read(ads, "rewardedSeconds", a.rewardedSeconds, Seconds, kNotSeconds);
      Read(ads, "appOpenSeconds", a.appOpenSeconds, Seconds, kNotSeconds);
      Read(ads, "interstitialMinGapSeconds", a.interstitialMinGapSeconds, Seconds, kNotSeconds);
    }
  }
  Read(root, "mediationSdkKey", d.mediationSdkKey, String, kNotString);
  Read(root, "promoBase", d.promoBase, String, kNotString);
  Read(root, "promoAppOneLink", d.promoAppOneLink, String, kNotString);
  Read(root, "promoAppTwoLink", d.promoAppTwoLink, String, kNotString);
  Read(root, "promoAppThreeLink", d.promoAppThreeLink, String, kNotString);
  Read(root, "moreGamesLink", d.moreGamesLink, String, kNotString);
  Read(root, "rateUsLink", d.rateUsLink, String, kNotString);
  Read(root, "privacyPolicyLink", d.privacyPolicyLink, String, kNotString);
  Read(root, "termsConditionsLink", d.termsConditionsLink, String, kNotString);
  return d;
}

DeviceSettings DeviceSettings::Load() {
  const std::string path = Storage::DeviceSettingsPath();
  if (!Files::Exists(path)) return {};
  std::string why;
  std::optional<std::string> text = Files::ReadAll(path, &why);
  if (!text) {
    DeviceSettings d;
    d.problem = "cannot read " + path + " (" + why + ")";
    return d;
  }
  return FromText(*text);
}
