// CPScript: each operation opens one configured store page.
#include "promo/CPScript.h"

#include "promo/OpenAddress.h"
#include "promo/PromoSettings.h"

// The link is looked up on each call, not stored in the component.
void CPScript::CPOne() { PromoLinks::OpenAddress(PromoSettings::Current().promoAppOneLink); }
void CPScript::CPTwo() { PromoLinks::OpenAddress(PromoSettings::Current().promoAppTwoLink); }
void CPScript::CPThree() { PromoLinks::OpenAddress(PromoSettings::Current().promoAppThreeLink); }

// The lambda fills the table on the first call only; every CPScript then shares it, and the
// returned pointer must not be deleted.
const OpTable* CPScript::Ops() const {
  static const OpTable table = [] {
    OpTable t;
    t.Add("CPOne", &CPScript::CPOne).Add("CPTwo", &CPScript::CPTwo).Add("CPThree", &CPScript::CPThree);
    return t;
  }();
  return &table;
}
