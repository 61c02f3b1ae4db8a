// Challenges level controller: level and character set-up, instruction, timer, rewards, leaving.
//
// What the controller guarantees besides the level rules:
// - The end of a level (won or lost) sets the run state's showStats, so the count-down, which
//   runs on real time, stops instead of failing a level that was already won.
// - A level ends once: a second LevelComplete or LevelFailed in the same visit pays nothing.
// - DoubleYourReward pays at most once per level.
// - A selected level or character with no record is clamped into the laid-out ones, and a
//   texture index with no texture leaves the character's texture as it is.
// - Leaving the scene restores the game-time scale and un-pauses audio, so the next screen
//   never starts frozen after a finished or paused level.
#include "challenges/Kite_GameController.h"

#include <algorithm>

#include "ads/Kite_AdsManager.h"
#include "analytics/LogEvents.h"
#include "challenges/ChallengeText.h"
#include "challenges/Helper.h"
#include "kit/BgSoundController.h"
#include "kit/CoinCount.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/CoinBalance.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/ProgressOnce.h"
#include "progress/SaveData.h"

namespace {
// This and the helpers below accept null, so a scene can leave out a panel, sound or label without
// a test at each call.
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
// Looks at the whole hierarchy: a panel switched on under a hidden parent counts as closed.
bool Active(const GameObject* o) { return o && o->activeInHierarchy(); }
void Play(AudioSource* s) {
  if (s) s->Play();
}
void SetText(Text* t, const std::string& text) {
  if (t) t->text = text;
}
// Number of bytes of the UTF-8 character that starts with byte c.
size_t CharLength(unsigned char c) {
  // Tested from the highest lead byte down, because a four-byte lead also passes the lower limits.
  // 0xE2 fails the first test and passes the second, giving 3. Anything below 0xC0 gives 1, so the
  // typing loop moves on even at a stray byte.
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------------

void GamePlay_Sounds::Reflect(Reflector& r) {
  r.Field("bgMusic", bgMusic);
  r.Field("defaultBtnSFX", defaultBtnSFX);
  r.Field("winSFX", winSFX);
  r.Field("loseSFX", loseSFX);
  r.Field("gameCompleteSFX", gameCompleteSFX);
  r.Field("countDownSFX", countDownSFX);
}

void Gameplay_UI::Reflect(Reflector& r) {
  r.Field("pausePanel", pausePanel);
  r.Field("levelCompletePanel", levelCompletePanel);
  r.Field("gameCompletePanel", gameCompletePanel);
  r.Field("levelFailPanel", levelFailPanel);
  r.Field("loadingPanel", loadingPanel);
  r.Field("instructionPanel", instructionPanel);
  r.Field("pauseBtn", pauseBtn);
  r.Field("gameLevel", gameLevel);
  r.Field("levelTime", levelTime);
  r.Field("totalCoins", totalCoins);
  r.Field("totalKills", totalKills);
  r.Field("startInstruction", startInstruction);
  r.Field("loadProgressText", loadProgressText);
  r.Field("levelCompleteCoins", levelCompleteCoins);
  r.Field("levelFailedCoins", levelFailedCoins);
  r.Field("gameCompleteCoins", gameCompleteCoins);
  r.Field("loadingBarFill", loadingBarFill);
}

void Gameplay_Level_Props::Reflect(Reflector& r) {
  r.Field("gameLevel", gameLevel);
  r.Field("spawnPoint", spawnPoint);
  r.Field("winReward", winReward);
  r.Field("loseReward", loseReward);
  r.Field("isKillingIncluded", isKillingIncluded);
  r.Field("targetsToKill", targetsToKill);
  r.Field("perKillReward", perKillReward);
  r.Field("isObjecttiveIncluded", isObjecttiveIncluded);
  r.Field("totalObjectives", totalObjectives);
  r.Field("perObjectiveReward", perObjectiveReward);
  r.Field("isTimeBased", isTimeBased);
  r.Field("timeInSeconds", timeInSeconds);
  r.Field("timeReward", timeReward);
  r.Field("failOnTimeUp", failOnTimeUp);
  r.Field("showInstruction", showInstruction);
  r.Field("levelInstruction", levelInstruction);
}

void Gameplay_PlayerProps::Reflect(Reflector& r) {
  r.Field("player", player);
  r.Field("playerControls", playerControls);
  r.Field("playerCamera", playerCamera);
}

void Kite_GameController::Reflect(Reflector& r) {
  r.Field("soundProps", soundProps);
  r.Field("gameplay_UI", gameplay_UI);
  // Each list is entered as a record whose field names are the positions "0", "1" and so on.
  r.Record("playerProps", [this](Reflector& list) {
    for (size_t i = 0; i < playerProps.size(); ++i) list.Field(std::to_string(i).c_str(), playerProps[i]);
  });
  r.Record("gameplay_Level_Props", [this](Reflector& list) {
    for (size_t i = 0; i < gameplay_Level_Props.size(); ++i)
      list.Field(std::to_string(i).c_str(), gameplay_Level_Props[i]);
  });
  r.Field("isDebug", isDebug);
  r.Field("playLevel", playLevel);
  r.Field("currentPlayer", currentPlayer);
  r.Field("currentTexture", currentTexture);
  r.Field("PreviousScene", PreviousScene);
  r.Field("NextScene", NextScene);
  r.Field("GameWinDelay", GameWinDelay);
  r.Field("GameLooseDelay", GameLooseDelay);
  r.Field("SequenceID", SequenceID);
  r.Field("totalMinutes", totalMinutes);
  r.Field("totalSeconds", totalSeconds);
  r.Field("levelTime", levelTime);
  r.Field("timerPaused", timerPaused);
  r.Field("currentLevel", currentLevel);
  r.Field("totalReward", totalReward);
}

const OpTable* Kite_GameController::Ops() const {
  static const OpTable ops = OpTable()
                                 .Add("StartPlaying", &Kite_GameController::StartPlaying)
                                 .Add("LevelComplete", &Kite_GameController::LevelComplete)
                                 .Add("LevelFailed", &Kite_GameController::LevelFailed)
                                 .Add("DoubleYourReward", &Kite_GameController::DoubleYourReward)
                                 .Add("PauseGame", &Kite_GameController::PauseGame)
                                 .Add("ResumeGame", &Kite_GameController::ResumeGame)
                                 .Add("RetryLevel", &Kite_GameController::RetryLevel)
                                 .Add("NextLevel", &Kite_GameController::NextLevel)
                                 .Add("MainMenu", &Kite_GameController::MainMenu);
  return &ops;
}

// Null when the index has no record, which callers test before use. The pointer leads into the
// vector itself: changes made through it stay for this visit, and the vector must not grow or
// shrink while it is held.
Gameplay_Level_Props* Kite_GameController::CurrentLevel() {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(gameplay_Level_Props.size())) return nullptr;
  return &gameplay_Level_Props[currentLevel];
}

// ---------------------------------------------------------------------------------------------
// Start and set-up
// ---------------------------------------------------------------------------------------------

void Kite_GameController::Awake() { Kite_AdsManager::HideBanner(); }

// The order matters: the run state is cleared and the progress loaded first, then level and
// character are settled, and only then are the level and its routines started, since they read all
// of these.
void Kite_GameController::Start() {
  Time::timeScale = 1;
  AudioListener::SetPause(false);
  BgSoundController::GiveWayInThisScene();  // this screen plays music of its own
  GameManager& run = GameManager::Instance();
  run.totalKills = 0;
  run.objectivesAchieved = 0;
  run.stopPlaying = false;
  // An earlier level leaves this true, and TimerRoutine would then end before its first second.
  run.showStats = false;
  Show(gameplay_UI.pauseBtn, false);

  // Comes before the balance, the music setting and the sound setting are read from SaveData
  // below.
  LoadProgressOnce();
  // The debug fields count from 1 and the run state from 0: playLevel 3 selects index 2.
  // currentPlayer is an input here and is overwritten below with the index in use.
  if (isDebug) {
    run.selectedLevel = playLevel - 1;
    run.selectedPlayer = currentPlayer - 1;
    run.selectedTexture = currentTexture - 1;
  }
  const int levels = static_cast<int>(gameplay_Level_Props.size());
  const int players = static_cast<int>(playerProps.size());
  // Clamping needs at least one entry, as its upper bound would otherwise be -1. With ten levels,
  // index 12 becomes 9. The result is written back to the run state, because the unlock test and
  // NextLevel read the index there.
  if (levels > 0 && (run.selectedLevel < 0 || run.selectedLevel >= levels)) {
    Debug::LogWarning("Kite_GameController: no level " + std::to_string(run.selectedLevel + 1) + "; playing the nearest");
    run.selectedLevel = std::clamp(run.selectedLevel, 0, levels - 1);
  }
  if (players > 0 && (run.selectedPlayer < 0 || run.selectedPlayer >= players)) {
    Debug::LogWarning("Kite_GameController: no character " + std::to_string(run.selectedPlayer) + "; using the nearest");
    run.selectedPlayer = std::clamp(run.selectedPlayer, 0, players - 1);
  }
  currentLevel = run.selectedLevel;
  currentPlayer = run.selectedPlayer;
  SetText(gameplay_UI.gameLevel, std::to_string(currentLevel + 1));
  ShowBalance();
  LogEvents::Instance().EventStarted(SceneManager::ActiveSceneName(),
                                     "gameplay_" + std::to_string(currentLevel + 1) + "_started", "started");

  if (Gameplay_Level_Props* level = CurrentLevel()) {
    // 90 seconds split into 1 minute and 30 seconds.
    totalMinutes = level->timeInSeconds / 60;
    totalSeconds = level->timeInSeconds % 60;
    ShowTime();
    // With an instruction, neither set-up nor timer starts here; both wait for StartPlaying.
    if (level->showInstruction) {
      StartCoroutine(InstructionRoutine(), "InstructionRoutine");
    } else if (level->isTimeBased) {
      // Such a level is set up as play starts, which is now.
      SetLevelUp();
      StartCoroutine(TimerRoutine(), "TimerRoutine");
    } else {
      SetLevelUp();
    }
    // The label's parent is hidden, so whatever frames the clock goes with it.
    if (!level->isTimeBased && gameplay_UI.levelTime) Show(gameplay_UI.levelTime->gameObject()->parent(), false);
  }

  const SaveData& save = SaveData::Instance();
  if (!save.isMusic && soundProps.bgMusic) soundProps.bgMusic->SetEnabled(false);
  // The sources are disabled rather than skipped at each call, so the rest of the class can call
  // Play without asking for the setting.
  if (!save.isSound) {
    for (AudioSource* s : {soundProps.countDownSFX, soundProps.defaultBtnSFX, soundProps.gameCompleteSFX,
                           soundProps.loseSFX, soundProps.winSFX})
      if (s) s->SetEnabled(false);
  }
  Kite_AdsManager::ShowBanner(SequenceID, "Game Play");
}

// Pausing, the instruction and both end routines set the time scale to 0, and LoadingRoutine does
// not set it back, so this is where a level left in that state is released.
void Kite_GameController::OnDestroy() {
  Time::timeScale = 1;
  AudioListener::SetPause(false);
}

// Runs once per visit, from Start or from StartPlaying. It destroys the levels and characters that
// are not in play, so afterwards only the current entry's gameLevel and player may be used.
void Kite_GameController::SetLevelUp() {
  if (levelSetUp) return;
  levelSetUp = true;
  Show(gameplay_UI.pauseBtn, true);
  for (size_t i = 0; i < gameplay_Level_Props.size(); ++i) {
    GameObject* level = gameplay_Level_Props[i].gameLevel;
    if (!level) continue;
    if (static_cast<int>(i) == currentLevel)
      level->SetActive(true);
    else
      GameObject::Destroy(level);
  }
  for (size_t i = 0; i < playerProps.size(); ++i) {
    Gameplay_PlayerProps& p = playerProps[i];
    if (static_cast<int>(i) != currentPlayer) {
      if (p.player) GameObject::Destroy(p.player);
      continue;
    }
    // Both the object and its Camera component are switched on, since either may have been laid
    // out disabled.
    if (p.playerCamera) {
      p.playerCamera->SetActive(true);
      if (auto* cam = p.playerCamera->GetComponent<Camera>()) cam->SetEnabled(true);
    }
    Show(p.playerControls, true);
    if (!p.player) continue;
    // Placed before it is activated, so the character is at the spawn point from its first active
    // frame.
    if (Gameplay_Level_Props* level = CurrentLevel(); level && level->spawnPoint)
      p.player->transform.localPosition = level->spawnPoint->transform.localPosition;
    // Has to come before the texture is set: Helper::SetTextures visits active objects only and
    // would pass over a hidden character.
    p.player->SetActive(true);
    if (!p.playerTextures.empty()) {
      int texture = GameManager::Instance().selectedTexture;
      if (texture >= 0 && texture < static_cast<int>(p.playerTextures.size()))
        Helper::SetTextures(p.player, p.playerTextures[texture]);
      else
        Debug::LogWarning("Kite_GameController: no texture " + std::to_string(texture) + "; keeping the laid-out one");
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Instruction and timer
// ---------------------------------------------------------------------------------------------

Coroutine Kite_GameController::InstructionRoutine() {
  // Play is frozen while the instruction is read. The typing below therefore waits in real time; a
  // wait in game time would not end until StartPlaying.
  Time::timeScale = 0;
  Show(gameplay_UI.instructionPanel, true);
  SetText(gameplay_UI.startInstruction, "");
  Gameplay_Level_Props* level = CurrentLevel();
  // A reference into the level's record, used across the waits, so the record must stay in place
  // until the text is written out.
  const std::string& text = level->levelInstruction;
  for (size_t at = 0; at < text.size();) {
    // Takes a whole character at a time, so no half of a multi-byte one is shown. The minimum
    // covers a text cut off in mid-character: a three-byte lead with two bytes left takes two.
    size_t n = std::min(CharLength(static_cast<unsigned char>(text[at])), text.size() - at);
    if (gameplay_UI.startInstruction) gameplay_UI.startInstruction->text += text.substr(at, n);
    at += n;
    co_await WaitForSecondsRealtime(0.01f);
  }
}

// Releases the freeze set by InstructionRoutine, then makes the set-up that Start put off. The
// timer starts last, so reading time is not taken from the level's time.
void Kite_GameController::StartPlaying() {
  Time::timeScale = 1;
  Show(gameplay_UI.instructionPanel, false);
  // Levels that open on their instruction are set up as play starts.
  SetLevelUp();
  if (Gameplay_Level_Props* level = CurrentLevel(); level && level->isTimeBased)
    StartCoroutine(TimerRoutine(), "TimerRoutine");
}

// Counts real seconds, so a time scale of 0 does not hold it; timerPaused does.
Coroutine Kite_GameController::TimerRoutine() {
  GameManager& run = GameManager::Instance();
  while ((totalMinutes > 0 || totalSeconds >= 1) && !run.showStats) {
    co_await WaitForSecondsRealtime(1);
    // While paused the loop keeps waiting without counting, so resuming needs no new routine. The
    // flag is read at the end of each second: one that ends during a pause is not charged.
    if (!timerPaused) {
      Play(soundProps.countDownSFX);
      totalSeconds -= 1;
      ShowTime();
    }
  }
  // Worked out again because the loop also ends when showStats is set. If the level was won in the
  // very last second, LevelFailed still returns at levelEnded. Without failOnTimeUp the clock runs
  // out and play goes on.
  bool timeLeft = totalMinutes > 0 || totalSeconds >= 1;
  if (Gameplay_Level_Props* level = CurrentLevel(); !timeLeft && level && level->failOnTimeUp) {
    run.showStats = true;
    LevelFailed();
  }
}

void Kite_GameController::ShowTime() {
  // Borrows a minute so that TimerRoutine can go on subtracting seconds: 2 minutes 0 seconds
  // become 1 minute 60 seconds, still 120 in all. Seconds therefore rest at 0 only when no minutes
  // are left, which ends the loop.
  if (totalSeconds == 0 && totalMinutes > 0) {
    totalMinutes -= 1;
    totalSeconds = 60;
  }
  _Minutes = totalMinutes <= 9 ? _Zero + std::to_string(totalMinutes) : std::to_string(totalMinutes);
  if (totalSeconds == 60)
    _Seconds = "00";
  else
    _Seconds = totalSeconds <= 9 ? _Zero + std::to_string(totalSeconds) : std::to_string(totalSeconds);
  levelTime = _Minutes + _Colon + _Seconds;
  SetText(gameplay_UI.levelTime, levelTime);
}

// Reads the stored balance, so it has to follow any change to the coins.
void Kite_GameController::ShowBalance() { SetText(gameplay_UI.totalCoins, std::to_string(SaveData::Instance().Coins)); }

// ---------------------------------------------------------------------------------------------
// Winning and losing
// ---------------------------------------------------------------------------------------------

void Kite_GameController::PerformanceReward() {
  // Pays for time left, kills and objectives. The fixed win or lose reward is credited by the
  // caller.
  Gameplay_Level_Props* level = CurrentLevel();
  if (!level) return;
  const GameManager& run = GameManager::Instance();
  int timePart = 0;
  // The share of time left, scaled by timeReward: with 31 of 60 seconds left and a timeReward of
  // 50, (31 - 1) / 60 is 0.5 and the part is 25 coins. The cast to float keeps the division from
  // dropping to 0.
  if (level->isTimeBased && level->timeInSeconds > 0)
    timePart = static_cast<int>(static_cast<float>(totalMinutes * 60 + totalSeconds - 1) / level->timeInSeconds *
                                100 * level->timeReward / 100);
  // With no time left the "minus one" would charge a coin or more; time left never costs coins.
  timePart = std::max(timePart, 0);
  int killPart = level->isKillingIncluded ? run.totalKills * level->perKillReward : 0;
  int objectivePart = level->isObjecttiveIncluded ? run.objectivesAchieved * level->perObjectiveReward : 0;
  int sum = timePart + killPart + objectivePart;
  CreditCoins(SaveData::Instance().Coins, sum);
  // Remembers what this level has paid, which is the amount DoubleYourReward pays again.
  totalReward = SaturatedCoins(totalReward, sum);
  // LevelComplete credits winReward itself, so it is added only to the text: a sum of 25 and a
  // winReward of 100 show 125.
  SetText(gameplay_UI.levelCompleteCoins, std::to_string(sum + level->winReward));
  SetText(gameplay_UI.gameCompleteCoins, std::to_string(sum + level->winReward));
  Kite_SaveLoad::SaveProgress();
}

void Kite_GameController::LevelComplete() {
  Gameplay_Level_Props* level = CurrentLevel();
  if (!level || levelEnded) return;
  // Set before any coin is paid, so a later end call in this visit returns at the test above.
  levelEnded = true;
  GameManager::Instance().showStats = true;
  if (currentPlayer >= 0 && currentPlayer < static_cast<int>(playerProps.size()))
    Show(playerProps[currentPlayer].playerControls, false);
  // Credited before PerformanceReward, whose save then covers both amounts without waiting for the
  // panel.
  CreditCoins(SaveData::Instance().Coins, level->winReward);
  totalReward = SaturatedCoins(totalReward, level->winReward);
  PerformanceReward();
  StartCoroutine(LevelCompleteRoutine(), "LevelCompleteRoutine");
}

Coroutine Kite_GameController::LevelCompleteRoutine() {
  // This wait runs on game time, so the freeze must come after it, at the end of the routine. A
  // pause during the delay holds the panel back as well.
  co_await WaitForSeconds(GameWinDelay);
  if (soundProps.bgMusic) soundProps.bgMusic->Stop();
  Play(soundProps.winSFX);
  SaveData& save = SaveData::Instance();
  const std::string scene = SceneManager::ActiveSceneName();
  LogEvents::Instance().EventCompleted(scene, "gameplay_" + std::to_string(currentLevel + 1) + "_completed", "completed");
  // The last level opens the game-complete panel and has no further level to unlock.
  if (currentLevel == static_cast<int>(gameplay_Level_Props.size()) - 1) {
    LogEvents::Instance().EventCompleted(scene, "gameplay_completed", "completed");
    Show(gameplay_UI.gameCompletePanel, true);
  } else {
    // Unlocks only when the newest open level was won: with 3 unlocked, winning index 2 makes it
    // 4, while replaying index 0 leaves it at 3.
    if (GameManager::Instance().selectedLevel + 1 == save.LevelsUnlocked) save.LevelsUnlocked += 1;
    Show(gameplay_UI.levelCompletePanel, true);
  }
  ShowBalance();
  // The coins were saved when the level ended; this save adds the unlocked level.
  Kite_SaveLoad::SaveProgress();
  Time::timeScale = 0;
  ShowInterstitial();
}

void Kite_GameController::LevelFailed() {
  Gameplay_Level_Props* level = CurrentLevel();
  if (!level || levelEnded) return;
  levelEnded = true;
  GameManager::Instance().showStats = true;
  // The difference to this value is what PerformanceReward paid. loseReward is not part of
  // totalReward and is added separately: 25 for performance and a loseReward of 10 show 35.
  int before = totalReward;
  PerformanceReward();
  CreditCoins(SaveData::Instance().Coins, level->loseReward);
  SetText(gameplay_UI.levelFailedCoins, std::to_string(totalReward - before + level->loseReward));
  // Cleared only after PerformanceReward has read them. The change is made in this scene's level
  // record.
  level->timeReward = 0;
  level->perKillReward = 0;
  level->perObjectiveReward = 0;
  if (currentPlayer >= 0 && currentPlayer < static_cast<int>(playerProps.size()))
    Show(playerProps[currentPlayer].playerControls, false);
  StartCoroutine(LevelFailedRoutine(), "LevelFailedRoutine");
}

Coroutine Kite_GameController::LevelFailedRoutine() {
  // As on a win, the delay needs running game time, and the freeze follows once the panel is up.
  co_await WaitForSeconds(GameLooseDelay);
  if (soundProps.bgMusic) soundProps.bgMusic->Stop();
  Play(soundProps.loseSFX);
  LogEvents::Instance().EventFailed(SceneManager::ActiveSceneName(),
                                    "gameplay_" + std::to_string(currentLevel + 1) + "_failed", "completed");
  Show(gameplay_UI.levelFailPanel, true);
  ShowBalance();
  Time::timeScale = 0;
  ShowInterstitial();
}

void Kite_GameController::ShowInterstitial() {
  Kite_AdsManager::ShowInterstitial(SequenceID, "Game Play - Level : " + std::to_string(currentLevel + 1));
}

// Pays totalReward a second time: after 125 coins another 125 are credited and the label shows
// 250. The flag is set first, so a repeated tap returns at once.
void Kite_GameController::DoubleYourReward() {
  if (rewardDoubled) return;
  rewardDoubled = true;
  // Taken before the credit, so the count-up has the old balance to start from.
  const int32_t before = SaveData::Instance().Coins;
  CreditCoins(SaveData::Instance().Coins, totalReward);
  Kite_SaveLoad::SaveProgress();
  ShowBalance();
  CoinCount::Show(gameplay_UI.totalCoins, before, SaveData::Instance().Coins);
  // Computed in 64 bits, because twice a reward near the 32-bit limit would overflow.
  SetText(gameplay_UI.levelCompleteCoins, std::to_string(int64_t{2} * totalReward));
}

// ---------------------------------------------------------------------------------------------
// Pause and leaving
// ---------------------------------------------------------------------------------------------

void Kite_GameController::PauseGame() {
  // A toggle, so each PauseGame must be matched by one ResumeGame. The flag stops the real-time
  // timer, while the time scale below stops the falling items and the spawning.
  timerPaused = !timerPaused;
  ShowInterstitial();
  Time::timeScale = 0;
  AudioListener::SetPause(true);
  Show(gameplay_UI.pausePanel, true);
}

// Coming back from another tab or app should not find the timer run down: the level pauses when
// the application goes away and stays on its pause card when it returns.
void Kite_GameController::OnApplicationPause(bool paused) {
  // Nothing to pause before set-up or after the end. A level already paused must be left alone
  // too, as a second PauseGame would flip timerPaused back and let the timer run behind the card.
  if (!paused || !levelSetUp || levelEnded || timerPaused) return;
  if (Active(gameplay_UI.loadingPanel) || Active(gameplay_UI.instructionPanel)) return;
  PauseGame();
}

void Kite_GameController::ResumeGame() {
  Time::timeScale = 1;
  AudioListener::SetPause(false);
  Show(gameplay_UI.pausePanel, false);
  timerPaused = !timerPaused;
}

// The selected level stays in the run state, so the reloaded scene plays it again, unless isDebug
// makes Start choose its own.
void Kite_GameController::RetryLevel() { Leave(SceneManager::ActiveSceneName(), "gameplay_to_replay_level"); }

void Kite_GameController::NextLevel() {
  GameManager& run = GameManager::Instance();
  // Moves the selection before the load, as the next scene's Start reads it. On the last level the
  // index stays, so that level is played again.
  if (run.selectedLevel < static_cast<int>(gameplay_Level_Props.size()) - 1) run.selectedLevel += 1;
  Leave(SceneName(NextScene), "gameplay_to_next_level");
}

void Kite_GameController::MainMenu() { Leave(SceneName(PreviousScene), "gameplay_to_main_menu"); }

// The shared way out for retry, next level and main menu. The loading panel goes up before the
// routine starts and covers its one-second wait.
void Kite_GameController::Leave(const std::string& scene, const char* identifier) {
  Play(soundProps.defaultBtnSFX);
  LogEvents::Instance().Event(SceneManager::ActiveSceneName(), identifier, "completed");
  Show(gameplay_UI.loadingPanel, true);
  StartCoroutine(LoadingRoutine(scene), "LoadingRoutine");
}

// The name is taken by value because the routine outlives the call: a reference to the caller's
// string could dangle after the first wait.
Coroutine Kite_GameController::LoadingRoutine(std::string scene) {
  Show(gameplay_UI.pausePanel, false);
  Show(gameplay_UI.levelCompletePanel, false);
  Show(gameplay_UI.levelFailPanel, false);
  Show(gameplay_UI.gameCompletePanel, false);
  // Real time again, since the scene is often left with the time scale at 0, from a pause or an
  // ended level.
  co_await WaitForSecondsRealtime(1);
  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(scene);
  while (!op->isDone) {
    float progress = op->progress;
    SetText(gameplay_UI.loadProgressText, ChallengeText::Percent(progress));
    if (gameplay_UI.loadingBarFill) gameplay_UI.loadingBarFill->fillAmount = progress;
    // A progress of 0.72 shows as 72%, but from 0.9 on the bar is drawn full, so the player does
    // not see it stop short when the scene changes.
    if (progress >= 0.9f) {
      SetText(gameplay_UI.loadProgressText, "100%");
      if (gameplay_UI.loadingBarFill) gameplay_UI.loadingBarFill->fillAmount = 1;
    }
    // Hands control back each frame; without it the loop would spin and the load could not
    // advance.
    co_await NextFrame();
  }
}
