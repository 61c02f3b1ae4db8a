// The challenges' main menu: coin balance, sound/music/vibration/control-side settings saved on
// every change, a profile with name and avatar, reset of the save file, quit, and play behind a
// bar that fills in `loadTime` seconds of game time. Leans on SaveData, Kite_SaveLoad,
// GameManager and Kite_AdsManager.
#pragma once
#include <string>
#include <vector>

#include "kit/Scenes.h"
#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

class AudioSource;
class GameObject;
class Image;
class Text;

struct MainMenu_UI {
  Image* profileImg = nullptr;
  Image* ReplaceableAvatar = nullptr;
  Image* fillBar = nullptr;
  Text* profileName = nullptr;
  Text* inputName = nullptr;
  Text* totalCoins = nullptr;
  Text* loadProgressText = nullptr;
  GameObject* HelpScreen = nullptr;
  GameObject* profilePanel = nullptr;
  GameObject* menuPanel = nullptr;
  GameObject* ExitDialogue = nullptr;
  GameObject* loadingPanel = nullptr;

  void Reflect(Reflector& r);
};

// On/off indicator pairs of the settings panel.
struct Settings_Props {
  GameObject* soundOn = nullptr;
  GameObject* soundOff = nullptr;
  GameObject* musicOn = nullptr;
  GameObject* musicOff = nullptr;
  GameObject* vibrationOn = nullptr;
  GameObject* vibrationOff = nullptr;
  GameObject* leftControlOn = nullptr;
  GameObject* leftControlOff = nullptr;
  GameObject* rightControlOn = nullptr;
  GameObject* rightControlOff = nullptr;

  void Reflect(Reflector& r);
};

class Kite_MainMenu : public Component {
 public:
  std::vector<SpritePtr> playerAvatars;
  Settings_Props settingsProps;
  MainMenu_UI menu_UI;
  AudioSource* bgMusic = nullptr;
  AudioSource* defaultBtn_SFX = nullptr;
  AudioSource* playBtn_SFX = nullptr;
  Scenes NextScene = Scenes::MyPlayerSelection;
  int SequenceID = 0;
  float loadTime = 4;

  // Starts the bar; the scene named by NextScene loads once it is full.
  void PlayBtn();
  void AdjustSound();
  void AdjustMusic();
  void AdjustVibration();
  void RightControls();
  void LeftControls();
  void ShowProfile();
  void SelectAvatar(int avatarIndex);
  // Names the profile: the typed text in upper case, or "Player Name" for an empty first name.
  void CreateProfile();
  void Exit();
  // Deletes the save file and writes it again from the record in memory; resets nothing.
  void ResetSaveData();

  std::string TypeName() const override { return "Kite_MainMenu"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Shows the settings of SaveData on the indicators and audio sources, then saves.
  void ApplySettings();
  void ShowBalance();

  bool loadNow = false;
  std::string loadScene;
};
