// The splash screen: logo (optionally blinking), background music, the progress record loaded
// once per run, and the next scene behind a bar that fills twice per frame; on the first start
// of an installation it goes straight to matchmaking. Reveals cross-promotion icon slots as
// their icons arrive. Leans on PlayerPrefs, Kite_SaveLoad, GameManager and the promo event.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "screens/SplashProperties.h"

class GameObject;

class Kite_SplashScreen : public Component {
 public:
  std::vector<GameObject*> cpIcons;  // one slot per catalogue index, hidden in the layout
  SplashProperties splashProps;
  float maxAlpha = 1;
  float alphaDifference = 0.015f;  // its sign gives the direction (positive fades out)
  float splashDelay = 0;           // computed at start
  float blinkPause = 0;            // computed at start
  float maxValue = 76;
  bool loadNow = false;

  // Shows the icon slot of a catalogue entry whose icon has arrived; an index without a slot
  // is ignored.
  void EnableCP(int index);

  std::string TypeName() const override { return "Kite_SplashScreen"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Coroutine LoadNextScene();
  Coroutine BlinkManager();
  Coroutine BlinkEffect();
  void AddFill();
};
