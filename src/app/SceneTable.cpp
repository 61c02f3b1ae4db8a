// Every scene of the game, by the name SceneManager loads it under, with the layout that builds
// it. The layouts live beside their controllers; this table is the one place that names them all.
// The program links dd_app whole, so each registrar runs before main().
#include "dressup/DressUpVariant.h"
#include "dressup/Layouts.h"
#include "framework/Layouts.h"
#include "platform/engine/SceneManager.h"
#include "screens/Layouts.h"

namespace {
SceneRegistrar consent("Consent", &BuildConsent);
SceneRegistrar splash("SplashScreen", &BuildSplash);
SceneRegistrar mainMenu("MyMainMenu", &BuildMainMenu);
SceneRegistrar modeSelection("ModeSelection", &BuildModeSelection);
SceneRegistrar matchmaking("LevelSelection", &BuildMatchmaking);
SceneRegistrar trendy("TrendyDressUp", [] { BuildDressUpScene(TrendyDressUpVariant()); });
SceneRegistrar style("StyleAndFashionDressUp", [] { BuildDressUpScene(StyleFashionVariant()); });
SceneRegistrar summer("SummerFashion", [] { BuildDressUpScene(SummerFashionVariant()); });
SceneRegistrar pakistan("PakistanOutfits", [] { BuildDressUpScene(PakistanOutfitsVariant()); });
SceneRegistrar kiteMainMenu("KiteMainMenu", &BuildKiteMainMenu);
SceneRegistrar playerSelection("MyPlayerSelection", &BuildPlayerSelection);
SceneRegistrar levelSelection("MyLevelSelection", &BuildLevelSelection);
SceneRegistrar gamePlay("MyGamePlay", &BuildGamePlay);
SceneRegistrar gallery("Gallery", &BuildGallery);
}  // namespace
