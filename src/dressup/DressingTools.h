// The dressing screen's tools: Undo, Reset (after the player confirms) and Surprise me, and the
// state of their buttons. The history itself is the visit's (DressUpVisit); this stage hands the
// taps to it and shows the look it gives back on the character's layers, the strip and Preview.
// Refuses once the look is handed in (the submit stage onwards).
#pragma once
#include <vector>

#include "platform/ui/Sprite.h"

class Component;
class DressUpMode;

class DressingTools {
 public:
  explicit DressingTools(DressUpMode& mode) : m_(mode) {}

  // The visit's first frame, once the layers show their starting pictures: the look to reset to.
  void Begin();
  void Undo();
  // Shows the confirmation; ConfirmReset does it, CancelReset leaves the look as it is.
  void ResetLook();
  void ConfirmReset();
  void CancelReset();
  void SurpriseMe();
  // The buttons follow the history: Undo with nothing to undo and Reset on the starting look are
  // disabled. Called after every change of the look.
  void Refresh();
  const Component* guardSubject() const;

 private:
  bool LookLocked() const;
  // The character's layers, the strip's worn mark and Preview as the visit's look stands.
  void ShowLook();

  DressUpMode& m_;
  std::vector<SpritePtr> startSprites_;  // by category value: each layer's picture at the start
};
