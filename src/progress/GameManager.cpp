// The run state.
#include "progress/GameManager.h"

// Owns the single run record, built on first access, and turns mode indexes into names.
std::unique_ptr<GameManager> GameManager::instance;

GameManager& GameManager::Instance() {
  if (!instance) instance = std::make_unique<GameManager>();
  return *instance;
}

// The old record is destroyed here, so references obtained earlier from Instance() must not be
// used afterwards.
void GameManager::ResetForTesting() { instance = std::make_unique<GameManager>(); }

std::string LoadLevelName(int index) {
  switch (index) {
    case 0: return "TrendyDressUp";
    case 1: return "StyleAndFashionDressUp";
    case 2: return "SummerFashion";
    case 3: return "PakistanOutfits";
    default: return std::to_string(index);
  }
}

std::string LoadLevelName(LoadLevel level) { return LoadLevelName(static_cast<int>(level)); }
