// Fuzzes device.json through its one reader (DeviceSettings) and every consumer of it: the ad
// networks' settings, the cross-promotion addresses, the consent addresses and the mediation key.
// Whatever the text, every setting keeps a value in its allowed range. Leans on DeviceSettings, the
// four consumers and Storage for the file's place.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/MyAdsManager.h"
#include "fuzz/FuzzSupport.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/MediationNetwork.h"
#include "platform/storage/Files.h"
#include "promo/PromoSettings.h"
#include "screens/ScreenSettings.h"

namespace {

bool Seconds(float s) { return std::isfinite(s) && s >= 0 && s <= 3600; }

void CheckAds(const AdNetworkSettings& a, const std::string& text) {
  fuzz::Check(AdNetworkSettings::ParseMode(AdNetworkSettings::ModeName(a.mode)) == a.mode, "unknown ad mode", text);
  fuzz::Check(Seconds(a.mediationLatency) && Seconds(a.directLatency), "a latency out of range", text);
  fuzz::Check(std::isfinite(a.fillRate) && a.fillRate >= 0 && a.fillRate <= 1, "fillRate out of range", text);
  fuzz::Check(Seconds(a.interstitialSeconds) && Seconds(a.rewardedSeconds) && Seconds(a.appOpenSeconds),
              "a count-down out of range", text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpStorage();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  AdNetworkSettings ads;
  AdNetworkSettings::ReadDeviceSettings(text, ads);
  CheckAds(ads, text);

  PromoSettings promo = PromoSettings::Defaults();
  PromoSettings::ReadDeviceSettings(text, promo);
  fuzz::Check(promo.promoBase.empty() || promo.promoBase.back() == '/', "the promo base does not end in '/'", text);

  ScreenSettings screens = ScreenSettings::Defaults();
  ScreenSettings::ReadDeviceSettings(text, screens);

  // The same text as the file that the running game reads on first use.
  fuzz::Check(Files::WriteAll(Storage::DeviceSettingsPath(), text), "cannot write device.json");
  AdNetworkSettings::ResetForTesting();
  PromoSettings::ResetForTesting();
  ScreenSettings::ResetForTesting();
  MyAdsManager::ResetConfiguredKeyForTesting();
  CheckAds(AdNetworkSettings::Current(), text);
  fuzz::Check(PromoSettings::Current().promoBase == promo.promoBase, "file and text give other promo bases", text);
  fuzz::Check(ScreenSettings::Current().termsConditionsLink == screens.termsConditionsLink,
              "file and text give other consent addresses", text);
  fuzz::Check(MediationNetwork::IsSdkKeyForm(MyAdsManager::ConfiguredMediationSdkKey()),
              "the mediation key in use is not of the key's form", text);
  return 0;
}
