// The first screen of every start: asks once per installation for acceptance of the privacy
// policy and terms ("IsFirstTime" in the preferences store), then loads the splash scene.
// Leans on PlayerPrefs, SceneManager, GAManager and the promo link opener.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class GameObject;

class Kite_ConsentScript : public Component {
 public:
  std::string PrivacyPolicyLink;
  std::string TermConditionsLink;
  std::string SplashScreen = "SplashScreen";  // the scene loaded next
  GameObject* dialog = nullptr;               // the consent panel, hidden in the layout

  // Accept: remembers the answer at once, then loads the splash scene.
  void Yes();
  // Decline (also the pass-on when consent was given earlier): nothing is stored.
  void No();
  void openPrivacyPolicy();
  void openTermPolicy();

  std::string TypeName() const override { return "Kite_ConsentScript"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Start() override;
};
