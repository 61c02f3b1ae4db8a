// The addresses of the cross-promotion feature: the static file server's base address and the
// fixed store and document links. Defaults are built in (no secrets: public made-up pages and
// the offline folder shipped in assets/promo); device.json keys and --promo-base override them.
#pragma once
#include <string>

#include "platform/storage/DeviceSettings.h"

struct PromoSettings {
  std::string promoBase;          // "promoBase": ends with '/'; catalogue and icons hang below it
  std::string promoAppOneLink;    // "promoAppOneLink": CPScript.CPOne
  std::string promoAppTwoLink;    // "promoAppTwoLink": CPScript.CPTwo
  std::string promoAppThreeLink;  // "promoAppThreeLink": CPScript.CPThree
  std::string moreGamesLink;      // "moreGamesLink": Links.MoreGames, the maker's store page
  std::string rateUsLink;         // "rateUsLink": Links.RateUs, this app's store page
  std::string privacyPolicyLink;  // "privacyPolicyLink": Links.PrivacyPolicy

  // The built-in values; the base is file:// + the assets folder + "/promo/".
  static PromoSettings Defaults();
  // The settings in force: defaults, then device.json (this start's DeviceSettings), then the
  // base address given on the command line.
  static const PromoSettings& Current();
  // --promo-base URL: wins over device.json. A missing trailing '/' is added.
  static void SetBaseAddress(const std::string& url);
  // Takes the keys present in device.json over `into`. A value of the wrong type is logged and
  // skipped; a file that could not be used changes nothing (DeviceSettings warned of it).
  static void ApplyDeviceSettings(const DeviceSettings& device, PromoSettings& into);
  // The same for device.json text.
  static void ReadDeviceSettings(const std::string& text, PromoSettings& into);
  // Forgets what was read and set, device.json too, so the next Current() starts over (tests).
  static void ResetForTesting();
};
