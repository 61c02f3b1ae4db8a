// The catalogue of design-event names in one place, so screens never spell them by hand.
// Mode names come from the LoadLevel enumeration (progress/GameManager.h).
#pragma once
#include <string>

namespace EventNames {

inline constexpr const char* kConsentPanelShow = "ConsentPanel:Show";
inline constexpr const char* kConsentPanelPrivacyPolicy = "ConsentPanel:PrivacyPolicy";
inline constexpr const char* kConsentPanelAccept = "ConsentPanel:Accept";
inline constexpr const char* kSplashStart = "Splash:Start";
inline constexpr const char* kSplashDirectLoadGamePlay = "Splash:DirectLoadGamePlay";
inline constexpr const char* kSplashMainMenu = "Splash:MainMenu";
inline constexpr const char* kMainMenuShow = "MainMenu:Show";
inline constexpr const char* kMainMenuPlayClick = "MainMenu:PlayClick";
inline constexpr const char* kModeSelectionShow = "ModeSelection:Show";
inline constexpr const char* kFindOpponentShow = "FindOpponent:Show";
inline constexpr const char* kFindOpponentPlay = "FindOpponent:Play";

// The mode's name in events: the LoadLevel value's name, or the decimal index outside 0-3.
std::string ModeName(int modeIndex);
// "LevelStart:" + mode name.
std::string LevelStart(int modeIndex);
// "LevelComplete:" + mode name.
std::string LevelComplete(int modeIndex);
// "ModeSelection:SelectedMode:" + the index in decimal.
std::string SelectedMode(int modeIndex);
// "CrossPromotionIconClick:" + the icon index in decimal.
std::string CrossPromotionIconClick(int iconIndex);

// The challenges' LogEvents identifier "gameplay_" + (levelIndex + 1) + "_" + what.
std::string GameplayIdentifier(int levelIndex, const std::string& what);

}  // namespace EventNames
