// Names of the scene enumeration.
#include "kit/Scenes.h"

// Maps a scene value to its name; the switch has no default, so a value such as 9 cast to the type
// falls out and returns "9".
std::string SceneName(Scenes scene) {
  switch (scene) {
    case Scenes::MySplashScreen: return "MySplashScreen";
    case Scenes::MyMainMenu: return "MyMainMenu";
    case Scenes::MyLevelSelection: return "MyLevelSelection";
    case Scenes::MyPlayerSelection: return "MyPlayerSelection";
    case Scenes::MyGamePlay: return "MyGamePlay";
    case Scenes::GujratiCulture: return "GujratiCulture";
  }
  return std::to_string(static_cast<int>(scene));
}
