// Names of the design events that carry a mode or an index.
#include "analytics/EventNames.h"

#include "progress/GameManager.h"

namespace EventNames {

std::string ModeName(int modeIndex) { return LoadLevelName(modeIndex); }
std::string LevelStart(int modeIndex) { return "LevelStart:" + ModeName(modeIndex); }
std::string LevelComplete(int modeIndex) { return "LevelComplete:" + ModeName(modeIndex); }
// Carries the raw index, so SelectedMode(2) ends in "2"; a renamed mode changes LevelStart and
// LevelComplete but not this event.
std::string SelectedMode(int modeIndex) { return "ModeSelection:SelectedMode:" + std::to_string(modeIndex); }
std::string CrossPromotionIconClick(int iconIndex) { return "CrossPromotionIconClick:" + std::to_string(iconIndex); }

std::string GameplayIdentifier(int levelIndex, const std::string& what) {
  // The index counts from zero and the name from one: levelIndex 0 with "started" gives
  // "gameplay_1_started".
  return "gameplay_" + std::to_string(levelIndex + 1) + "_" + what;
}

}  // namespace EventNames
