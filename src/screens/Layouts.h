// The scene builders of the game's own screens: each creates its scene's objects, adds the
// components and fills their fields. The program registers them under their scene names
// (app/SceneTable.cpp); a builder runs only from SceneManager while its scene is being built.
#pragma once

void BuildConsent();        // "Consent"
void BuildSplash();         // "SplashScreen"
void BuildMainMenu();       // "MyMainMenu"
void BuildModeSelection();  // "ModeSelection"
void BuildMatchmaking();    // "LevelSelection": the staged opponent search
void BuildGallery();        // "Gallery": every widget of the runtime on one screen
