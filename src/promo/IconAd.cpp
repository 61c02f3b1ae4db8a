// IconAd: hidden by default, shown on enable when its entry has both a link and an icon.
#include "promo/IconAd.h"

#include "analytics/GAManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/GamesInfo.h"
#include "promo/OpenAddress.h"

void IconAd::SetShown(bool shown) {
  if (iconBtn) iconBtn->interactable = shown;
  if (iconImage) iconImage->SetEnabled(shown);
  if (adIcon) adIcon->SetActive(shown);
}

void IconAd::OnEnable() {
  // Hidden first, so each early return below leaves the widget hidden, even if it was shown before
  // and the catalogue has changed since.
  SetShown(false);
  const GamesInfo& info = GamesInfo::Instance();
  // With three entries, 0 to 2 pass; the cast keeps the comparison signed.
  if (iconIndex < 0 || iconIndex >= static_cast<int>(info.gamesData.size())) return;
  if (info.adsData.empty() || !info.adsData.front().canShowCP) return;
  const GamesData& entry = info.gamesData[iconIndex];
  if (entry.appLink.empty() || !entry.appIcon) {
    SetShown(false);
    return;
  }
  // Copied rather than looked up at the tap, so link and picture stay a pair even if the catalogue
  // is replaced while the widget is shown.
  appLink = entry.appLink;
  if (iconImage) iconImage->sprite = entry.appIcon;
  Debug::Log(entry.appIcon->name + " (Sprite)");
  SetShown(true);
}

// The event is sent even if OpenAddress then refuses the link.
void IconAd::OpenLink() {
  LogDesign("CrossPromotionIconClick:" + std::to_string(iconIndex));
  PromoLinks::OpenAddress(appLink);
}

void IconAd::Reflect(Reflector& r) {
  r.Field("adIcon", adIcon);
  r.Field("iconImage", iconImage);
  r.Field("iconBtn", iconBtn);
  r.Field("iconIndex", iconIndex);
  r.Field("appLink", appLink);
}

const OpTable* IconAd::Ops() const {
  static const OpTable table = [] {
    OpTable t;
    t.Add("OpenLink", &IconAd::OpenLink);
    return t;
  }();
  return &table;
}
