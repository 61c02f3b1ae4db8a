// The once-per-run load of the progress record: the first screen to start reads the save file;
// every later screen finds the run state's Initialized flag set and reads nothing.
#pragma once

// Sets GameManager::Initialized and loads the save file, unless a screen of this run did already.
void LoadProgressOnce();
