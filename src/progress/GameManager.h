// The run state handed from screen to screen. A plain record reached through
// GameManager::Instance(); never saved; every start of the app begins with a fresh one.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The four dress-up modes in mode-card order. Each value's name is the name of its mode scene
// and the suffix of the mode's analytics events.
enum class LoadLevel : int32_t {
  TrendyDressUp = 0,
  StyleAndFashionDressUp = 1,
  SummerFashion = 2,
  PakistanOutfits = 3,
};
// How many modes there are: the indexes 0 to kLoadLevelCount - 1 each have a name.
inline constexpr int kLoadLevelCount = static_cast<int>(LoadLevel::PakistanOutfits) + 1;

// The value's name ("TrendyDressUp", ...), or the decimal number for an index outside 0-3.
std::string LoadLevelName(int index);
std::string LoadLevelName(LoadLevel level);

class GameManager {
 public:
  // Members in the record's order. "None" strings are empty.
  bool Initialized = false;
  bool bannerCalled = false;
  std::string GameStatus;
  int32_t objectivesAchieved = 0;
  int32_t SessionStatus = 0;
  bool SessionAd = false;
  int32_t selectedPlayer = 0;
  int32_t selectedLevel = 0;
  int32_t totalKills = 0;
  int32_t selectedTexture = 0;
  bool stopPlaying = false;
  bool showStats = false;
  int32_t PlayerBotImage = 0;
  int32_t OpponentBotImage = 0;
  int32_t PlayerFlagImage = 0;
  int32_t OpponentFlagImage = 0;
  std::string PlayerId;    // the text matchmaking showed; empty before the first matchmaking
  std::string OpponentId;  // likewise

  GameManager() = default;

  // The shared record, created with the parameterless constructor on first use.
  static GameManager& Instance();

  // Test hook: replaces the shared record with a fresh one (as at the start of the app).
  static void ResetForTesting();

 private:
  static std::unique_ptr<GameManager> instance;
};
