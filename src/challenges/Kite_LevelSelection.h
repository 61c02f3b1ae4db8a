// The challenges' level list: numbered normal levels of which the first SaveData.LevelsUnlocked
// are open, and special events that open one after another (the first free when laid out
// unlocked, later ones for coins). Stores the choice in the run state and loads the next scene
// with a percentage. Leans on SaveData, Kite_SaveLoad, GameManager and Kite_AdsManager.
#pragma once
#include <string>
#include <vector>

#include "kit/Scenes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

class AudioSource;
class GameObject;
class Image;
class Text;

struct LevelSelection_Sounds {
  AudioSource* bgMusic = nullptr;
  AudioSource* defaultBtnSFX = nullptr;
  AudioSource* nextBtnSFX = nullptr;
  AudioSource* backBtnSFX = nullptr;
  AudioSource* selectionBtnSFX = nullptr;
  AudioSource* buyingBtnSFX = nullptr;
  bool sameBGMInNextScene = false;

  void Reflect(Reflector& r);
};

struct LevelSelectionUI {
  GameObject* loadingPanel = nullptr;
  GameObject* normalLevelPanel = nullptr;
  GameObject* specialLevelPanel = nullptr;
  GameObject* unlockPanel = nullptr;  // its label named "Coins" shows the price
  GameObject* eventsBtn = nullptr;
  GameObject* levelsBtn = nullptr;
  SpritePtr defaultImage;  // open level buttons
  SpritePtr lockedImage;   // locked level buttons
  Text* loadProgressText = nullptr;
  Text* totalCoins = nullptr;
  Text* notEnoughCoins = nullptr;
  Image* barFill = nullptr;

  void Reflect(Reflector& r);
};

// A normal level's button; its first child holds the level-number label.
struct NormalLevelProperties {
  GameObject* gamelLevel = nullptr;

  void Reflect(Reflector& r);
};

// A special event's button; its first child is the lock badge, whose first child holds the price.
struct SpecialLevelProperties {
  enum class UnlockType { none = 0, withVideo = 1, withCoins = 2 };
  GameObject* gamelLevel = nullptr;
  bool isLocked = true;
  UnlockType unlockType = UnlockType::none;
  int unlockCoins = 0;
  bool isCoinBased = false;

  void Reflect(Reflector& r);
};

// How a normal level's button shows that it is the chosen one; its number's colours.
inline constexpr Color kChosenLevel = Color::Hex(0x8ff0a4);
inline constexpr Color kChosenNumber = Color::Hex(0x1e6b3a);
inline constexpr Color kLevelNumber = Color::Hex(0xd6336c);

class Kite_LevelSelection : public Component {
 public:
  LevelSelection_Sounds soundProps;
  LevelSelectionUI levelSelectionUI;
  std::vector<NormalLevelProperties> normalLevelProps;
  std::vector<SpecialLevelProperties> specialLevelProps;
  Scenes PreviousScene = Scenes::MyPlayerSelection;
  Scenes NextScene = Scenes::MyGamePlay;
  int SequenceID = 2;
  bool LoadingSequence = false;
  int LoadingSequenceID = 4;

  void SpecialEvents();
  void NormalLevels();
  // Hands the level tapped last (0 when none) to the level controller and loads NextScene.
  void PlayLevel();
  void BackBtn();
  // Opens the unlock panel for event levelIndex.
  void UnlockBtn(int levelIndex);
  // Opens the next event in order for the remembered event's price.
  void PurchaseWithCoins();
  void CancleBtn();

  std::string TypeName() const override { return "Kite_LevelSelection"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Start() override;

 private:
  void SelectLevel(int index);
  void RefreshLockState();
  void ShowBalance();
  Coroutine LoadScene();

  int lockedLevelIndex = 0;
  int selectedLevel = 0;
};
