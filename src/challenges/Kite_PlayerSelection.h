// The challenges' character picker: keeps SaveData.Players in step with the laid-out characters,
// shows one at a time with its three bars, pages, sells locked ones for coins and starts play
// with the chosen one through the run state. Leans on SaveData, Kite_SaveLoad, GameManager and
// Kite_AdsManager.
#pragma once
#include <string>
#include <vector>

#include "kit/Scenes.h"
#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"
#include "progress/SaveData.h"

class AudioSource;
class Button;
class GameObject;
class Image;
class Text;

// One laid-out character.
struct PlayerProperties {
  enum class UnlockType { none = 0, withVideo = 1, withCoins = 2 };
  std::string playerName;
  int playerHealth = 0;  // 0-100
  int playerDamage = 0;
  int playerRange = 0;
  GameObject* playerObject = nullptr;
  bool isLocked = false;
  UnlockType unlockType = UnlockType::none;
  int unlockCoins = 0;
  bool isCoinBased = false;
  // The laid-out name and statistics replace the saved ones at every start.
  bool updateNow = false;

  void Reflect(Reflector& r);
};

struct PlayerSelection_Sounds {
  AudioSource* bgMusic = nullptr;
  AudioSource* defaultBtnSFX = nullptr;
  AudioSource* nextBtnSFX = nullptr;
  AudioSource* backBtnSFX = nullptr;
  AudioSource* selectionBtnSFX = nullptr;
  AudioSource* purchasingSFX = nullptr;
  bool sameBGMInNextScene = false;

  void Reflect(Reflector& r);
};

struct PlayerSelectionUI {
  Button* buyBtn = nullptr;
  Button* nextBtn = nullptr;
  Image* profileImg = nullptr;
  Image* buyingCoinSlot = nullptr;
  Image* loadingFillBar = nullptr;
  Text* profileName = nullptr;
  Text* requiredCoins = nullptr;
  Text* loadProgressText = nullptr;
  Text* totalCoins = nullptr;
  Text* notEnoughCoins = nullptr;
  GameObject* buyingPopup = nullptr;
  GameObject* rightBtn = nullptr;
  GameObject* leftBtn = nullptr;
  GameObject* loadingPanel = nullptr;

  void Reflect(Reflector& r);
};

struct PlayerStats {
  Text* playerName = nullptr;
  Image* healthFill = nullptr;
  Image* damageFill = nullptr;
  Image* rangeFill = nullptr;

  void Reflect(Reflector& r);
};

class Kite_PlayerSelection : public Component {
 public:
  PlayerSelection_Sounds soundProps;
  PlayerSelectionUI uIElements;
  PlayerStats playerStats;
  std::vector<SpritePtr> playerAvatars;
  std::vector<PlayerProperties> playerProps;
  Scenes PreviousScene = Scenes::MyMainMenu;
  Scenes NextScene = Scenes::MyLevelSelection;
  int SequenceID = 1;
  bool LoadingSequence = false;
  int LoadingSequenceID = 4;

  // Makes character selectIndex the current one.
  void ScrollSelect(int selectIndex);
  void RightSeletionBtn();
  void LeftSelectionBtn();
  // Opens the buying popup with the current character's price.
  void BuyBtn();
  void BuyWithCoins();
  void CancelPopup();
  // Hands the current character to the level controller and loads NextScene.
  void PlayLevel();
  void BackBtn();

  int playerCounterForTesting() const { return playerCounter; }

  std::string TypeName() const override { return "Kite_PlayerSelection"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Start() override;

 private:
  // Brings SaveData.Players in step with the laid-out characters and saves.
  void SyncPlayers();
  void ShowCurrentPlayer();
  void ShowBalance();
  Coroutine LoadScene();

  int playerCounter = 0;
  std::vector<PlayerProps> tempProps;
};
