// Challenges main menu: settings, profile, reset, quit and the timed play bar.
#include "challenges/Kite_MainMenu.h"

#include <algorithm>
#include <cctype>

#include "ads/Kite_AdsManager.h"
#include "analytics/LogEvents.h"
#include "challenges/ChallengeText.h"
#include "kit/BgSoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/ProgressOnce.h"
#include "progress/SaveData.h"

namespace {
// Drives the main menu: it shows the saved settings and balance, edits the profile, and leaves
// through a timed loading bar. The settings buttons change a flag in SaveData and then call
// ApplySettings, which brings icons and audio in line with the flags and saves. PlayBtn only arms
// the bar; Update fills it frame by frame and loads the next scene when it is full. Start must
// load the progress before it applies the settings, because applying them also saves.
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void Play(AudioSource* s) {
  if (s) s->Play();
}
}  // namespace

void MainMenu_UI::Reflect(Reflector& r) {
  r.Field("profileImg", profileImg);
  r.Field("ReplaceableAvatar", ReplaceableAvatar);
  r.Field("fillBar", fillBar);
  r.Field("profileName", profileName);
  r.Field("inputName", inputName);
  r.Field("totalCoins", totalCoins);
  r.Field("loadProgressText", loadProgressText);
  r.Field("HelpScreen", HelpScreen);
  r.Field("profilePanel", profilePanel);
  r.Field("menuPanel", menuPanel);
  r.Field("ExitDialogue", ExitDialogue);
  r.Field("loadingPanel", loadingPanel);
}

void Settings_Props::Reflect(Reflector& r) {
  r.Field("soundOn", soundOn);
  r.Field("soundOff", soundOff);
  r.Field("musicOn", musicOn);
  r.Field("musicOff", musicOff);
  r.Field("vibrationOn", vibrationOn);
  r.Field("vibrationOff", vibrationOff);
  r.Field("leftControlOn", leftControlOn);
  r.Field("leftControlOff", leftControlOff);
  r.Field("rightControlOn", rightControlOn);
  r.Field("rightControlOff", rightControlOff);
}

void Kite_MainMenu::Reflect(Reflector& r) {
  r.Field("settingsProps", settingsProps);
  r.Field("menu_UI", menu_UI);
  r.Field("bgMusic", bgMusic);
  r.Field("defaultBtn_SFX", defaultBtn_SFX);
  r.Field("playBtn_SFX", playBtn_SFX);
  r.Field("NextScene", NextScene);
  r.Field("SequenceID", SequenceID);
  r.Field("loadTime", loadTime);
  r.Field("loadNow", loadNow);
  r.Field("loadScene", loadScene);
}

// The table is made on the first call and kept. Its strings are the names by which a button's
// action reaches these methods.
const OpTable* Kite_MainMenu::Ops() const {
  static const OpTable ops = OpTable()
                                 .Add("PlayBtn", &Kite_MainMenu::PlayBtn)
                                 .Add("AdjustSound", &Kite_MainMenu::AdjustSound)
                                 .Add("AdjustMusic", &Kite_MainMenu::AdjustMusic)
                                 .Add("AdjustVibration", &Kite_MainMenu::AdjustVibration)
                                 .Add("RightControls", &Kite_MainMenu::RightControls)
                                 .Add("LeftControls", &Kite_MainMenu::LeftControls)
                                 .Add("ShowProfile", &Kite_MainMenu::ShowProfile)
                                 .Add("SelectAvatar", &Kite_MainMenu::SelectAvatar)
                                 .Add("CreateProfile", &Kite_MainMenu::CreateProfile)
                                 .Add("Exit", &Kite_MainMenu::Exit)
                                 .Add("ResetSaveData", &Kite_MainMenu::ResetSaveData);
  return &ops;
}

void Kite_MainMenu::Start() {
  Time::timeScale = 1;
  AudioListener::SetPause(false);
  BgSoundController::GiveWayInThisScene();  // this screen plays music of its own
  loadScene = SceneName(NextScene);
  // Has to precede ShowBalance and ApplySettings. ApplySettings ends in a save, so calling it
  // first would store the settings as they stood before loading.
  LoadProgressOnce();
  LogEvents::Instance().EventStarted(SceneManager::ActiveSceneName(), "main_menu_started", "started");
  Show(menu_UI.HelpScreen, false);
  Show(menu_UI.ExitDialogue, false);
  ShowBalance();
  ApplySettings();
  Kite_AdsManager::ShowInterstitial(SequenceID, "Main Menu");
  Kite_AdsManager::ShowBanner(SequenceID, "Main Menu");
}

// Idle until PlayBtn sets loadNow. The bar measures time, not loading work: the scene load is
// requested only once the bar is full.
void Kite_MainMenu::Update() {
  if (!loadNow || !menu_UI.fillBar) return;
  // Adds this frame's share of loadTime. With a loadTime of 4 seconds, a frame of 0.02 seconds
  // adds 0.005, so the bar takes about 200 frames.
  menu_UI.fillBar->fillAmount += Time::deltaTime / loadTime;
  if (menu_UI.loadProgressText)
    menu_UI.loadProgressText->text = ChallengeText::Percent(std::min(1.0f, menu_UI.fillBar->fillAmount));
  if (menu_UI.fillBar->fillAmount >= 1) {
    menu_UI.fillBar->fillAmount = 1;
    // Cleared before the load is requested, so another Update in this scene neither logs the
    // completion nor asks for the load a second time.
    loadNow = false;
    LogEvents::Instance().EventCompleted(SceneManager::ActiveSceneName(), "main_menu_completed", "completed");
    SceneManager::LoadScene(loadScene);
  }
}

void Kite_MainMenu::ShowBalance() {
  if (menu_UI.totalCoins) menu_UI.totalCoins->text = ChallengeText::Balance(SaveData::Instance().Coins);
}

// The one place where the saved flags reach the screen. It sets both states of each pair and can
// therefore run from Start as well as after a change, whatever was showing before.
void Kite_MainMenu::ApplySettings() {
  const SaveData& save = SaveData::Instance();
  const Settings_Props& s = settingsProps;
  // The two control sides exclude each other and share one flag: when isRightControls is true,
  // right shows as on and left as off, and the other two icons are hidden.
  Show(s.rightControlOn, save.isRightControls);
  Show(s.leftControlOff, save.isRightControls);
  Show(s.rightControlOff, !save.isRightControls);
  Show(s.leftControlOn, !save.isRightControls);

  if (playBtn_SFX) playBtn_SFX->SetEnabled(save.isSound);
  if (defaultBtn_SFX) defaultBtn_SFX->SetEnabled(save.isSound);
  Show(s.soundOn, save.isSound);
  Show(s.soundOff, !save.isSound);

  if (save.isMusic) {
    // Music is started only if its source was disabled. ApplySettings runs for each settings
    // change, and without this check a tap on vibration would start the track over.
    if (bgMusic && !bgMusic->enabled()) {
      bgMusic->SetEnabled(true);
      bgMusic->Play();
    }
  } else if (bgMusic) {
    bgMusic->SetEnabled(false);
  }
  Show(s.musicOn, save.isMusic);
  Show(s.musicOff, !save.isMusic);

  Show(s.vibrationOn, save.isVibration);
  Show(s.vibrationOff, !save.isVibration);
  // Saves on each call, so the settings methods need no save of their own.
  Kite_SaveLoad::SaveProgress();
}

// Flips the flag first, because ApplySettings reads it to decide what to show; music and vibration
// work the same way.
void Kite_MainMenu::AdjustSound() {
  SaveData::Instance().isSound = !SaveData::Instance().isSound;
  ApplySettings();
}

void Kite_MainMenu::AdjustMusic() {
  SaveData::Instance().isMusic = !SaveData::Instance().isMusic;
  ApplySettings();
}

void Kite_MainMenu::AdjustVibration() {
  SaveData::Instance().isVibration = !SaveData::Instance().isVibration;
  ApplySettings();
}

// Sets the side instead of flipping it, so a second tap on the same side changes nothing.
// LeftControls is its counterpart on the same flag.
void Kite_MainMenu::RightControls() {
  SaveData::Instance().isRightControls = true;
  ApplySettings();
}

void Kite_MainMenu::LeftControls() {
  SaveData::Instance().isRightControls = false;
  ApplySettings();
}

void Kite_MainMenu::ShowProfile() {
  Play(defaultBtn_SFX);
  Show(menu_UI.menuPanel, false);
  Show(menu_UI.profilePanel, true);
}

// Keeps the choice in SaveData and updates both pictures, but doesn't save; that is left to
// CreateProfile or ApplySettings. A refused index leaves the earlier avatar and its pictures in
// place.
void Kite_MainMenu::SelectAvatar(int avatarIndex) {
  Play(defaultBtn_SFX);
  // An index with no picture would read past the list: the choice is refused instead.
  if (avatarIndex < 0 || avatarIndex >= static_cast<int>(playerAvatars.size())) {
    Debug::LogWarning("Kite_MainMenu: no avatar " + std::to_string(avatarIndex) + "; the choice is kept");
    return;
  }
  SaveData::Instance().SelectedAvatar = avatarIndex;
  if (menu_UI.profileImg) menu_UI.profileImg->sprite = playerAvatars[avatarIndex];
  if (menu_UI.ReplaceableAvatar) menu_UI.ReplaceableAvatar->sprite = playerAvatars[avatarIndex];
}

// Stores the typed name in capitals, so "mia" becomes "MIA". An empty field gives "Player Name"
// only while no profile exists; once there is one, the field is taken as it stands.
void Kite_MainMenu::CreateProfile() {
  Play(defaultBtn_SFX);
  SaveData& save = SaveData::Instance();
  std::string typed = menu_UI.inputName ? menu_UI.inputName->text : std::string();
  if (!typed.empty() || save.ProfileCreated) {
    // The cast matters: char may be signed, and toupper is undefined for negative values other
    // than EOF.
    for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    save.ProfileName = typed;
  } else {
    save.ProfileName = "Player Name";
  }
  // Set after the branch above, which needs to know whether a profile existed before this call.
  save.ProfileCreated = true;
  if (menu_UI.profileName) menu_UI.profileName->text = save.ProfileName;
  Show(menu_UI.menuPanel, true);
  Show(menu_UI.profilePanel, false);
  Kite_SaveLoad::SaveProgress();
}

// Empties the bar before arming it, so each press starts the wait from zero. The scene name is
// worked out again here, so a NextScene changed since Start still counts.
void Kite_MainMenu::PlayBtn() {
  Play(playBtn_SFX);
  if (menu_UI.fillBar) menu_UI.fillBar->fillAmount = 0;
  Show(menu_UI.loadingPanel, true);
  loadScene = SceneName(NextScene);
  loadNow = true;
}

// Only asks for the quit; the runtime carries it out.
void Kite_MainMenu::Exit() { Runtime::RequestQuit(); }

// The order matters: loading before the delete would read the old progress back in.
void Kite_MainMenu::ResetSaveData() {
  Kite_SaveLoad::DeleteProgress();
  Kite_SaveLoad::LoadProgress();
}
