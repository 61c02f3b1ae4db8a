// The UI record of a dress-up mode: the scene's screen objects, filled by the layout. One type
// serves the four modes; the per-category scrollers follow the mode's description.
#pragma once
#include <string_view>
#include <vector>

#include "dressup/DressUpVariant.h"
#include "platform/engine/Reflector.h"

class GameObject;
class Image;

struct DressUpElements {
  GameObject* GamePanel = nullptr;
  GameObject* WarningPanel = nullptr;
  GameObject* SubmitPanel = nullptr;
  GameObject* ScorePanel = nullptr;
  GameObject* LevelCompletePanel = nullptr;
  GameObject* CoinNotAvailablePanel = nullptr;
  GameObject* VideoNotAvailablePanel = nullptr;
  GameObject* WaitPanel = nullptr;
  GameObject* AdPanel = nullptr;
  GameObject* ObjectOff = nullptr;
  GameObject* AllScroller = nullptr;
  GameObject* CategoryScroller = nullptr;
  GameObject* ItemsScroller = nullptr;
  std::vector<GameObject*> Scrollers;  // C + "Scroller", by category value
  GameObject* Preview = nullptr;
  GameObject* AllButtons = nullptr;
  GameObject* BlueSlot = nullptr;
  GameObject* CoinSlot = nullptr;
  GameObject* VideoSlot = nullptr;
  GameObject* BackBtn = nullptr;
  GameObject* Winner = nullptr;
  GameObject* Loser = nullptr;
  Image* BGImage = nullptr;

  const DressUpVariant* variant = nullptr;
  GameObject*& Scroller(std::string_view category) { return Scrollers.at(variant->Index(category)); }
  void Reflect(Reflector& r);
};
