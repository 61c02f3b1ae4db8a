// Settings that the command line hands to other subsystems: how the simulated ad networks answer
// and where the cross-promotion catalogue is fetched from. Empty or false means "not given on
// the command line", so device.json and the built-in defaults decide. Leans on nothing.
#pragma once
#include <string>

struct AppSettings {
  std::string adsMode;        // --ads fill|nofill|flaky
  bool adsAutoclose = false;  // --ads-autoclose
  std::string promoBase;      // --promo-base URL

  // The settings of this run, filled by the program before the first scene loads.
  static AppSettings& Current();
};
