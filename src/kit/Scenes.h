// An enumeration of scene names: the name of a value is the scene it loads. The splash's next
// scene and the challenge screens' next-scene settings are of this type.
#pragma once
#include <string>

enum class Scenes : int {
  MySplashScreen = 0,
  MyMainMenu = 1,
  MyLevelSelection = 2,
  MyPlayerSelection = 3,
  MyGamePlay = 4,
  GujratiCulture = 5,
};

// The scene name of a value ("MyMainMenu", ...); a value outside the list gives its number.
std::string SceneName(Scenes scene);
