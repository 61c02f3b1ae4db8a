// A falling item: moves down in game time, leaves at the floor, reports taps.
#include "challenges/FallingAccessory.h"

#include "challenges/AccessoryRain.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

const OpTable* FallingAccessory::Ops() const {
  static const OpTable ops = OpTable().Add("Tap", &FallingAccessory::Tap);
  return &ops;
}

void FallingAccessory::Update() {
  transform().localPosition.y -= speed * Time::deltaTime;
  if (transform().localPosition.y < floorY) GameObject::Destroy(gameObject());
}

void FallingAccessory::Tap() {
  if (owner) owner->Tap(this);
}
