// Once-per-run progress load, shared by every screen that may be the first of a run.
#include "progress/ProgressOnce.h"

#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"

void LoadProgressOnce() {
  GameManager& run = GameManager::Instance();
  if (run.Initialized) return;
  run.Initialized = true;
  Kite_SaveLoad::LoadProgress();
}
