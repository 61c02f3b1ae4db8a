// One accessory (or mud stain) falling through the catch mini-game's playfield; a tap on it is
// handed to the level content. Leans on AccessoryRain for what a tap means.
#pragma once
#include "platform/engine/Component.h"

class AccessoryRain;

class FallingAccessory : public Component {
 public:
  AccessoryRain* owner = nullptr;
  int colour = 0;        // index into the owner's palette; -1 for a stain
  float speed = 250;     // layout units per second of game time
  float floorY = -600;   // below this it has left the playfield

  bool isStain() const { return colour < 0; }
  // The item's button: a catch, a mistake or a popped stain.
  void Tap();

  std::string TypeName() const override { return "FallingAccessory"; }
  void Reflect(Reflector& r) override {
    r.Field("colour", colour);
    r.Field("speed", speed);
  }
  const OpTable* Ops() const override;

 protected:
  void Update() override;
};
