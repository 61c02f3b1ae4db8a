// The model picker's locks: one over the model on the stage while that model is locked, and one
// on the chip of each locked model. Leans on Kite_PlayerSelection's player list.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class GameObject;
class Kite_PlayerSelection;

class ShowModelLocks : public Component {
 public:
  Kite_PlayerSelection* picker = nullptr;
  GameObject* stageLock = nullptr;
  std::vector<GameObject*> chipLocks;  // by model
  std::string TypeName() const override { return "ShowModelLocks"; }

 protected:
  void Update() override;
};
