// One promoted app of the cross-promotion catalogue: what the catalogue file says about it,
// plus its icon once downloaded. Plain record; the catalogue reader fills it.
#pragma once
#include <string>

#include "platform/ui/Sprite.h"

struct GamesData {
  std::string appVersion;  // carried, not used by the game
  std::string appName;     // also the icon's file name without extension
  std::string appLink;     // store page opened when the icon is tapped
  SpritePtr appIcon;       // not in the file; set when the icon has arrived
};
