// Consent screen: the panel once per installation, the answer in the preferences store.
// Leans on PlayerPrefs (written to storage on accept), SceneManager and PromoLinks.
#include "screens/Kite_ConsentScript.h"

#include "analytics/GAManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "promo/OpenAddress.h"

// Decides at start-up whether the player sees the consent panel or goes straight on to the splash
// scene. Start reads the "IsFirstTime" flag: 0 shows the panel and waits for a button, while
// another value takes the same way out as declining. Both answers lead to the same scene, and only
// accepting changes the flag.
void Kite_ConsentScript::Start() {
  // A missing flag becomes 0, which means not yet accepted. Declining leaves it at 0, so the panel
  // returns on the next start.
  if (!PlayerPrefs::HasKey("IsFirstTime")) PlayerPrefs::SetInt("IsFirstTime", 0);
  if (PlayerPrefs::GetInt("IsFirstTime") != 0) {
    No();
    return;
  }
  LogDesign("ConsentPanel:Show");
  if (dialog) dialog->SetActive(true);
}

void Kite_ConsentScript::Yes() {
  GAManager::SetEventsDeclined(false);  // accepting after a decline turns analytics on from here
  LogDesign("ConsentPanel:Accept");
  PlayerPrefs::SetInt("IsFirstTime", 1);
  PlayerPrefs::Save();
  SceneManager::LoadScene(SplashScreen);
  if (dialog) dialog->SetActive(false);
}

void Kite_ConsentScript::No() {
  // "Not now" on the panel declines analytics for the rest of this run; the pass-on of a start
  // whose consent is on record also comes here, with the panel never shown.
  if (dialog && dialog->activeSelf()) GAManager::SetEventsDeclined(true);
  if (dialog) dialog->SetActive(false);
  SceneManager::LoadScene(SplashScreen);
}

void Kite_ConsentScript::openPrivacyPolicy() {
  LogDesign("ConsentPanel:PrivacyPolicy");
  PromoLinks::OpenAddress(PrivacyPolicyLink);
}

void Kite_ConsentScript::openTermPolicy() { PromoLinks::OpenAddress(TermConditionsLink); }

void Kite_ConsentScript::Reflect(Reflector& r) {
  r.Field("PrivacyPolicyLink", PrivacyPolicyLink);
  r.Field("TermConditionsLink", TermConditionsLink);
  r.Field("SplashScreen", SplashScreen);
  r.Field("dialog", dialog);
}

const OpTable* Kite_ConsentScript::Ops() const {
  static const OpTable ops = OpTable()
                                 .Add("Yes", &Kite_ConsentScript::Yes)
                                 .Add("No", &Kite_ConsentScript::No)
                                 .Add("openPrivacyPolicy", &Kite_ConsentScript::openPrivacyPolicy)
                                 .Add("openTermPolicy", &Kite_ConsentScript::openTermPolicy);
  return &ops;
}
