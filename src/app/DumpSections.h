// The game's sections of the driver's dump: the run state (GameManager) and the progress record
// in memory (SaveData). The program registers them at its start, beside its scenes.
#pragma once

// Adds both sections to SceneDump; calling it again changes nothing.
void RegisterDumpSections();
