// Keeps the background music's object alive across scene loads: the first instance survives and
// registers itself; a later one destroys its own object.
#pragma once
#include "platform/engine/Component.h"

class BgSoundController : public Component {
 public:
  static inline BgSoundController* instance = nullptr;

  std::string TypeName() const override { return "BgSoundController"; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};
