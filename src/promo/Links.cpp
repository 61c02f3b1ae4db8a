// Links: each operation opens one configured address.
#include "promo/Links.h"

#include "promo/OpenAddress.h"
#include "promo/PromoSettings.h"

// Each call asks Current() afresh. OpenAddress logs and refuses a configured address that is not
// http or https, and its result is dropped here.
void Links::MoreGames() { PromoLinks::OpenAddress(PromoSettings::Current().moreGamesLink); }
void Links::RateUs() { PromoLinks::OpenAddress(PromoSettings::Current().rateUsLink); }
void Links::PrivacyPolicy() { PromoLinks::OpenAddress(PromoSettings::Current().privacyPolicyLink); }

const OpTable* Links::Ops() const {
  static const OpTable table = [] {
    OpTable t;
    t.Add("MoreGames", &Links::MoreGames).Add("RateUs", &Links::RateUs).Add("PrivacyPolicy", &Links::PrivacyPolicy);
    return t;
  }();
  return &table;
}
