// Adds the run state and the progress record (in memory) to the driver's dump; the driver lives
// in platform and cannot see the game's records itself.
#include "app/DumpSections.h"

#include "platform/automation/SceneDump.h"
#include "progress/GameManager.h"
#include "progress/SaveData.h"

namespace {

nlohmann::ordered_json GameManagerJson() {
  const GameManager& g = GameManager::Instance();
  return {{"Initialized", g.Initialized},
          {"bannerCalled", g.bannerCalled},
          {"GameStatus", g.GameStatus},
          {"objectivesAchieved", g.objectivesAchieved},
          {"SessionStatus", g.SessionStatus},
          {"SessionAd", g.SessionAd},
          {"selectedPlayer", g.selectedPlayer},
          {"selectedLevel", g.selectedLevel},
          {"totalKills", g.totalKills},
          {"selectedTexture", g.selectedTexture},
          {"stopPlaying", g.stopPlaying},
          {"showStats", g.showStats},
          {"PlayerBotImage", g.PlayerBotImage},
          {"OpponentBotImage", g.OpponentBotImage},
          {"PlayerFlagImage", g.PlayerFlagImage},
          {"OpponentFlagImage", g.OpponentFlagImage},
          {"PlayerId", g.PlayerId},
          {"OpponentId", g.OpponentId}};
}

}  // namespace

void RegisterDumpSections() {
  SceneDump::AddSection("GameManager", GameManagerJson);
  SceneDump::AddSection("SaveData", [] { return ToJson(SaveData::Instance()); });
}
