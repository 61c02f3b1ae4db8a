// Every scene of the game, by the name SceneManager loads it under, with the layout that builds
// it. The layouts live beside their controllers; this table is the one place that names them all.
#include "app/SceneTable.h"

#include "dressup/DressUpVariant.h"
#include "dressup/Layouts.h"
#include "challenges/Layouts.h"
#include "platform/engine/SceneManager.h"
#include "screens/Layouts.h"

void RegisterScenes() {
  SceneManager::Register("Consent", &BuildConsent);
  SceneManager::Register("SplashScreen", &BuildSplash);
  SceneManager::Register("MyMainMenu", &BuildMainMenu);
  SceneManager::Register("ModeSelection", &BuildModeSelection);
  SceneManager::Register("LevelSelection", &BuildMatchmaking);
  SceneManager::Register("TrendyDressUp", [] { BuildDressUpScene(TrendyDressUpVariant()); });
  SceneManager::Register("StyleAndFashionDressUp", [] { BuildDressUpScene(StyleFashionVariant()); });
  SceneManager::Register("SummerFashion", [] { BuildDressUpScene(SummerFashionVariant()); });
  SceneManager::Register("PakistanOutfits", [] { BuildDressUpScene(PakistanOutfitsVariant()); });
  SceneManager::Register("KiteMainMenu", &BuildKiteMainMenu);
  SceneManager::Register("MyPlayerSelection", &BuildPlayerSelection);
  SceneManager::Register("MyLevelSelection", &BuildLevelSelection);
  SceneManager::Register("MyGamePlay", &BuildGamePlay);
  SceneManager::Register("Gallery", &BuildGallery);
}
