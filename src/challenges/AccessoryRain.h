// The fashion mini-game of the challenge levels: accessories in several colours fall through
// the playfield; tapping one in the level's colour is an objective, tapping a mud stain is a kill,
// tapping a wrong colour is a mistake. Enough objectives (and kills, where the level counts them)
// win the level; too many mistakes lose it. Leans on Kite_GameController and the run state.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

class AudioSource;
class FallingAccessory;
class GameObject;
class Kite_GameController;
class Text;

class AccessoryRain : public Component {
 public:
  Kite_GameController* controller = nullptr;
  GameObject* playfield = nullptr;  // items fall inside this rectangle
  std::vector<Color> palette;
  std::vector<std::string> colourNames;  // upper-case names shown in the goal, one per palette entry
  int targetColour = 0;
  std::vector<SpritePtr> accessorySprites;  // drawn white, tinted with the palette
  SpritePtr stainSprite;
  float spawnInterval = 0.8f;  // seconds of game time between two items
  float minSpeed = 200;
  float maxSpeed = 320;
  int matchChance = 45;  // percent of items in the level's colour
  int stainChance = 0;   // percent of items that are stains
  int mistakesAllowed = 3;
  Text* goalLabel = nullptr;
  Text* progressLabel = nullptr;
  AudioSource* catchSFX = nullptr;
  AudioSource* mistakeSFX = nullptr;

  // A tap on a falling item.
  void Tap(FallingAccessory* item);
  // Drops one item now (tests and the spawn routine).
  FallingAccessory* Spawn();

  int mistakes() const { return mistakes_; }
  bool finished() const { return finished_; }

  std::string TypeName() const override { return "AccessoryRain"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Start() override;

 private:
  Coroutine SpawnRoutine();
  void ShowProgress();
  int objectivesNeeded() const;
  int killsNeeded() const;

  int mistakes_ = 0;
  bool finished_ = false;
  int spawned_ = 0;
};
