// Keeps the background music's object alive across scene loads: the first instance survives and
// registers itself; a later one destroys its own object. A screen with music of its own (the
// challenge screens) asks it to give way, so two songs never play over each other.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class BgSoundController : public Component {
 public:
  static inline BgSoundController* instance = nullptr;

  // Called by a screen that plays its own music, in its first frame: the surviving music stops
  // while that scene is the active one, and starts again from its beginning in the first frame of
  // a later scene that does not ask the same (only if it was playing). Nothing without an instance.
  static void GiveWayInThisScene();
  bool givingWay() const { return !heldIn_.empty(); }

  std::string TypeName() const override { return "BgSoundController"; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::string heldIn_;  // the scene the music gives way in; empty while it plays as usual
  bool resume_ = false;
};
