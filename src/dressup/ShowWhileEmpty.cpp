/*
 * Compares the text with the target's own active flag each frame, so SetActive is called only on a
 * change.
 */
#include "dressup/ShowWhileEmpty.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void ShowWhileEmpty::Update() {
  bool empty = watched->text.empty();
  if (target->activeSelf() != empty) target->SetActive(empty);
}

void ShowWhileEmpty::Reflect(Reflector& r) {
  r.Field("watched", watched);
  r.Field("target", target);
}
