// Splash screen: start-up order, the doubled bar fill, the blink routines, icon slots.
// Leans on PlayerPrefs, SceneManager's held-back activation, Kite_SaveLoad and GameManager.
#include "screens/Kite_SplashScreen.h"

#include <algorithm>

#include "analytics/GAManager.h"
#include "kit/BgSoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/ProgressOnce.h"
#include "promo/CrossPromotionManager.h"

// Runs the splash scene up to the hand-over to the next one. Start resets global state, loads the
// progress and launches two independent coroutines: one blinks the logo, the other loads the next
// scene in the background and holds it back until the bar is full. Update and that loading routine
// push the same bar, so its fill amount decides when the scene changes. The blink routines share
// maxAlpha and alphaDifference, whose sign BlinkManager turns between fades.
void SplashProperties::Reflect(Reflector& r) {
  r.Field("splashImage", splashImage);
  r.Field("fillBar", fillBar);
  r.Field("canBlink", canBlink);
  r.Field("blinkType", blinkType);
  r.Field("blinkSpeed", blinkSpeed);
  r.Field("blinkDuration", blinkDuration);
  r.Field("waitTime", waitTime);
  r.Field("nextScene", nextScene);
  r.Field("playBgMusic", playBgMusic);
  r.Field("bgMusic", bgMusic);
  r.Field("sameBGMInNextScene", sameBGMInNextScene);
}

void Kite_SplashScreen::Start() {
  LogDesign("Splash:Start");
  // The listener captures this screen and is registered under its pointer; OnDestroy removes it by
  // the same key, so the event cannot call a destroyed screen.
  CrossPromotionManager::onCpLoadedEvent.Add(this, [this](int index) { EnableCP(index); });
  Runtime::SetNeverSleep(true);
  Time::timeScale = 1;
  AudioListener::SetPause(false);

  SplashProperties& p = splashProps;
  if (p.fillBar) p.fillBar->SetFill(0);
  if (p.playBgMusic && p.bgMusic) {
    p.bgMusic->Play();
    if (p.sameBGMInNextScene) {
      GameObject* music = p.bgMusic->gameObject();
      auto* keeper = music->GetComponent<BgSoundController>();
      // A controller already on the music object is reused, so a second one is not added.
      if (!keeper) keeper = music->AddComponent<BgSoundController>();
      keeper->SetEnabled(true);
    }
  }

  // Seconds between two opacity steps; a higher blinkSpeed shortens it. If blinkSpeed / 223 comes
  // to 0.01, the delay is 3 * 0.015 - 0.01 = 0.035.
  splashDelay = 3 * alphaDifference - p.blinkSpeed / 223;
  // Time from the start of one fade to the next. With the same 0.01 it is 0.035 * (76 + 10) = 3.01
  // seconds, against 76 * 0.035 = 2.66 for the steps themselves, which leaves a short rest. Both
  // values must be computed before BlinkManager starts.
  blinkPause = splashDelay * (maxValue + p.blinkSpeed / 223 * 1000);

  LoadProgressOnce();

  // BlinkEffect uses splashImage without checking it, so the blink may only start when an image is
  // assigned.
  if (p.canBlink) {
    if (p.splashImage)
      StartCoroutine(BlinkManager(), "BlinkManager");
    else
      Debug::Log("No splash image reference is assigned to blink");
  }
  StartCoroutine(LoadNextScene(), "LoadNextScene");
  loadNow = true;
}

// One bar step of (frame time) / waitTime; a wait time of zero or less fills at once.
void Kite_SplashScreen::AddFill() {
  // The bar is not checked here; both callers do that first.
  Image* bar = splashProps.fillBar;
  float step = splashProps.waitTime > 0 ? Time::deltaTime / splashProps.waitTime : 1;
  bar->SetFill(bar->fillAmount + step);
}

void Kite_SplashScreen::Update() {
  if (!loadNow || !splashProps.fillBar) return;
  AddFill();
  // Ends this method's share of the filling once the bar is full.
  if (splashProps.fillBar->fillAmount >= 1) loadNow = false;
}

Coroutine Kite_SplashScreen::LoadNextScene() {
  // A missing key counts as 1, so the first start goes to "LevelSelection". The 0 stored there
  // sends later starts to the configured nextScene.
  if (!PlayerPrefs::HasKey("DirectLoadGamePlay")) PlayerPrefs::SetInt("DirectLoadGamePlay", 1);
  std::shared_ptr<AsyncOperation> op;
  if (PlayerPrefs::GetInt("DirectLoadGamePlay") == 1) {
    LogDesign("Splash:DirectLoadGamePlay");
    op = SceneManager::LoadSceneAsync("LevelSelection");
    PlayerPrefs::SetInt("DirectLoadGamePlay", 0);
    // Written at once: the runtime does not write the store when the app is killed.
    PlayerPrefs::Save();
  } else {
    op = SceneManager::LoadSceneAsync(SceneName(splashProps.nextScene));
    LogDesign("Splash:MainMenu");
  }
  // Lets the scene load while the splash stays up; without it the scene could appear before the
  // bar is full.
  op->allowSceneActivation = false;
  float ownFill = 0;  // without a bar the routine times the same fill on its own
  for (;;) {
    Image* bar = splashProps.fillBar;
    float fill = bar ? bar->fillAmount : ownFill;
    // Tested before the next step is added, so a bar that has just become full stays for one more
    // frame before the scene changes. With a waitTime of 4 the two fillers need about 2 seconds,
    // while ownFill, stepped only here, needs about 4.
    if (fill >= 1) break;
    if (bar) {
      AddFill();
    } else {
      ownFill = splashProps.waitTime > 0 ? std::min(1.0f, ownFill + Time::deltaTime / splashProps.waitTime) : 1;
    }
    co_await NextFrame();
  }
  op->allowSceneActivation = true;
}

Coroutine Kite_SplashScreen::BlinkManager() {
  int passes = 0;
  switch (splashProps.blinkType) {
    case SplashProperties::BlinkType::onlyOnce:
      StartCoroutine(BlinkEffect(), "BlinkEffect");
      // BlinkEffect runs beside this routine and is not awaited; this pause alone keeps the sign
      // from turning while a fade is still under way.
      co_await WaitForSeconds(blinkPause);
      alphaDifference = -alphaDifference;
      StartCoroutine(BlinkEffect(), "BlinkEffect");
      break;
    case SplashProperties::BlinkType::inLoop:
      StartCoroutine(BlinkEffect(), "BlinkEffect");
      co_await WaitForSeconds(blinkPause);
      for (;;) {
        // 76 steps of 0.015 move the opacity by 1.14, so a fade out from 1 ends at -0.14.
        // Resetting to exactly 0 here, and to 1 after the fade in, starts each fade from a clean
        // end value.
        maxAlpha = 0;
        alphaDifference = -alphaDifference;
        StartCoroutine(BlinkEffect(), "BlinkEffect");
        co_await WaitForSeconds(blinkPause);
        maxAlpha = 1;
        alphaDifference = -alphaDifference;
        // Checked after a fade in, so the loop stops with the logo visible, after 100 fades out
        // and 100 fades in.
        if (++passes >= 100) break;
        StartCoroutine(BlinkEffect(), "BlinkEffect");
        co_await WaitForSeconds(blinkPause);
      }
      break;
  }
}

Coroutine Kite_SplashScreen::BlinkEffect() {
  for (int step = 0; step < maxValue; ++step) {
    maxAlpha -= alphaDifference;
    // The widget limits the shown opacity to 0..1; maxAlpha itself is not clamped.
    splashProps.splashImage->color = Color(1, 1, 1, maxAlpha);
    co_await WaitForSeconds(splashDelay);
  }
}

void Kite_SplashScreen::EnableCP(int index) {
  // The index comes from the promotion event and need not match a slot in this layout.
  if (index < 0 || static_cast<size_t>(index) >= cpIcons.size() || !cpIcons[index]) return;
  cpIcons[index]->SetActive(true);
}

void Kite_SplashScreen::OnDestroy() {
  CrossPromotionManager::onCpLoadedEvent.Remove(this);
}

void Kite_SplashScreen::Reflect(Reflector& r) {
  r.Record("cpIcons", [this](Reflector& items) {
    for (size_t i = 0; i < cpIcons.size(); ++i) items.Object(std::to_string(i).c_str(), cpIcons[i]);
  });
  r.Field("splashProps", splashProps);
  r.Field("maxAlpha", maxAlpha);
  r.Field("alphaDifference", alphaDifference);
  r.Field("splashDelay", splashDelay);
  r.Field("blinkPause", blinkPause);
  r.Field("maxValue", maxValue);
  r.Field("loadNow", loadNow);
}

const OpTable* Kite_SplashScreen::Ops() const {
  static const OpTable ops = OpTable().Add("EnableCP", &Kite_SplashScreen::EnableCP);
  return &ops;
}
