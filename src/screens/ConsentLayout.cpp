// Layout of the first scene, "Consent": the long-lived singletons (analytics, ads, cross-
// promotion) and the consent panel with accept, decline and the two document links.
// Leans on ScreenKit, ScreenSettings for the addresses, and the façades' own objects.
#include "ads/MyAdsManager.h"
#include "analytics/GAManager.h"
#include "kit/ScreenKit.h"
#include "platform/engine/SceneManager.h"
#include "promo/CrossPromotionManager.h"
#include "screens/Kite_ConsentScript.h"
#include "screens/Layouts.h"
#include "screens/ScreenSettings.h"

using namespace Layout;
using namespace ScreenKit;

void BuildConsent() {
  // The façades come first so that they exist when the consent screen starts.
  GameObject::Create("GAManager")->AddComponent<GAManager>();
  CreateAdsManagerObject();
  GameObject::Create("CrossPromotionManager")->AddComponent<CrossPromotionManager>()->maxLoads = kPromoIconSlots;

  GameObject* canvas = MakeCanvas("Canvas");
  MakeBackground(canvas, Color::Hex(0xffc2dc), Color::Hex(0xff8fbf));
  Picture(canvas, "Logo", "art/ui/logo.svg", {0, -30}, {430, 260}, kTop);

  Image* dim = Panel(canvas, "Dialog", kDim);
  GameObject* dialog = dim->gameObject();
  Image* card = Picture(dialog, "Card", "art/ui/panel.svg", {0, -95}, {640, 700}, kCenter, kCream);
  GameObject* c = card->gameObject();
  MakeRibbonTitle(c, "Title", "Before you play", 50, {640, 700});
  Label(c, "Message",
        "We use analytics and adverts to keep Dress Duel free. Please read and accept our Privacy Policy "
        "and Terms & Conditions to continue.",
        30, {0, -140}, {560, 200}, kInk, kTop);
  // Both document buttons alike, each caption on one line. Every button is at least 88 units
  // tall: 44 CSS px or more, a finger's width, on a phone 390 px wide.
  Button* privacy = MakeButton(c, "PrivacyBtn", "art/ui/button_blue.svg", "Privacy Policy", {-152, 254}, {296, 88},
                               kBottom, 24);
  Button* terms = MakeButton(c, "TermsBtn", "art/ui/button_blue.svg", "Terms & Conditions", {152, 254}, {296, 88},
                             kBottom, 24);
  Button* accept = MakeButton(c, "AcceptBtn", "art/ui/button_green.svg", "Accept", {0, 140}, {420, 96}, kBottom, 40);
  Button* decline = MakeButton(c, "DeclineBtn", "art/ui/button_pink.svg", "Not now", {0, 36}, {300, 88}, kBottom, 30);
  dialog->SetActive(false);

  auto* consent = GameObject::Create("ConsentScript")->AddComponent<Kite_ConsentScript>();
  const ScreenSettings& links = ScreenSettings::Current();
  consent->PrivacyPolicyLink = links.privacyPolicyLink;
  consent->TermConditionsLink = links.termsConditionsLink;
  consent->SplashScreen = "SplashScreen";
  consent->dialog = dialog;
  Wire(accept, consent, "Yes");
  Wire(decline, consent, "No");
  Wire(privacy, consent, "openPrivacyPolicy");
  Wire(terms, consent, "openTermPolicy");
}
