// The challenges' level controller: activates the chosen level and character, types the level's
// instruction, runs the minute/second count-down, pays win rewards (fixed, time left, kills,
// objectives) or a consolation, and offers pause, retry, next level and main menu behind a
// loading display. Level content reports wins, losses, kills and objectives through its public
// operations and the run state. Leans on SaveData, Kite_SaveLoad, GameManager, Helper and
// Kite_AdsManager.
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

struct GamePlay_Sounds {
  AudioSource* bgMusic = nullptr;
  AudioSource* defaultBtnSFX = nullptr;
  AudioSource* winSFX = nullptr;
  AudioSource* loseSFX = nullptr;
  AudioSource* gameCompleteSFX = nullptr;
  AudioSource* countDownSFX = nullptr;

  void Reflect(Reflector& r);
};

struct Gameplay_UI {
  GameObject* pausePanel = nullptr;
  GameObject* levelCompletePanel = nullptr;
  GameObject* gameCompletePanel = nullptr;
  GameObject* levelFailPanel = nullptr;
  GameObject* loadingPanel = nullptr;
  GameObject* instructionPanel = nullptr;
  GameObject* pauseBtn = nullptr;
  Text* gameLevel = nullptr;
  Text* levelTime = nullptr;  // its parent is the timer's frame
  Text* totalCoins = nullptr;
  Text* totalKills = nullptr;
  Text* startInstruction = nullptr;
  Text* loadProgressText = nullptr;
  Text* levelCompleteCoins = nullptr;
  Text* levelFailedCoins = nullptr;
  Text* gameCompleteCoins = nullptr;
  Image* loadingBarFill = nullptr;

  void Reflect(Reflector& r);
};

// One level. The runtime's transforms have no rotation, so a spawn point gives a position only.
struct Gameplay_Level_Props {
  GameObject* gameLevel = nullptr;
  GameObject* spawnPoint = nullptr;  // a sibling of the characters: its local position is theirs
  int winReward = 0;
  int loseReward = 0;
  bool isKillingIncluded = false;
  int targetsToKill = 0;
  int perKillReward = 0;
  bool isObjecttiveIncluded = false;
  int totalObjectives = 0;
  int perObjectiveReward = 0;
  bool isTimeBased = false;
  int timeInSeconds = 0;
  int timeReward = 0;
  bool failOnTimeUp = false;
  bool showInstruction = false;
  std::string levelInstruction;

  void Reflect(Reflector& r);
};

// One character.
struct Gameplay_PlayerProps {
  GameObject* player = nullptr;
  GameObject* playerControls = nullptr;
  GameObject* playerCamera = nullptr;
  std::vector<SpritePtr> playerTextures;

  void Reflect(Reflector& r);
};

class Kite_GameController : public Component {
 public:
  GamePlay_Sounds soundProps;
  Gameplay_UI gameplay_UI;
  std::vector<Gameplay_PlayerProps> playerProps;
  std::vector<Gameplay_Level_Props> gameplay_Level_Props;
  bool isDebug = false;
  int playLevel = 1;  // with isDebug: the 1-based level, character and texture to use
  int currentPlayer = 1;
  int currentTexture = 1;
  Scenes PreviousScene = Scenes::MyMainMenu;
  Scenes NextScene = Scenes::MyGamePlay;
  float GameWinDelay = 1;
  float GameLooseDelay = 1;
  int SequenceID = 3;

  // The instruction panel's button: play begins.
  void StartPlaying();
  // Level content: the level is won. Pays the win and performance rewards once per level.
  void LevelComplete();
  // Level content or the timer: the level is lost. Pays the consolation once per level.
  void LevelFailed();
  // Pays the level's total reward once more (at most once per level).
  void DoubleYourReward();
  void PauseGame();
  void ResumeGame();
  void RetryLevel();
  void NextLevel();
  void MainMenu();

  // The level being played (0-based) and its record; null when there are no level records.
  int currentLevelIndex() const { return currentLevel; }
  Gameplay_Level_Props* CurrentLevel();
  // The timer's text as shown, e.g. "02 : 05".
  const std::string& levelTimeText() const { return levelTime; }
  bool levelIsSetUp() const { return levelSetUp; }
  // Sum of the win rewards paid in this visit.
  int totalRewardPaid() const { return totalReward; }

  std::string TypeName() const override { return "Kite_GameController"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void SetLevelUp();
  void ShowTime();
  void ShowBalance();
  // Pays time left, kills and objectives, shows them with the win reward, saves.
  void PerformanceReward();
  void ShowInterstitial();
  void Leave(const std::string& scene, const char* identifier);
  Coroutine InstructionRoutine();
  Coroutine TimerRoutine();
  Coroutine LevelCompleteRoutine();
  Coroutine LevelFailedRoutine();
  Coroutine LoadingRoutine(std::string scene);

  int totalMinutes = 0;
  int totalSeconds = 0;
  std::string levelTime;
  std::string _Minutes;
  std::string _Seconds;
  std::string _Zero = "0";
  std::string _Colon = " : ";
  bool timerPaused = false;
  int currentLevel = 0;
  int totalReward = 0;

  bool levelSetUp = false;
  bool levelEnded = false;
  bool rewardDoubled = false;
};
