// The scene builders of the level-based challenge screens. The program registers them under
// their scene names (app/SceneTable.cpp); a builder runs only from SceneManager while its scene is
// being built.
#pragma once

void BuildKiteMainMenu();     // "KiteMainMenu"
void BuildPlayerSelection();  // "MyPlayerSelection"
void BuildLevelSelection();   // "MyLevelSelection"
void BuildGamePlay();         // "MyGamePlay"
