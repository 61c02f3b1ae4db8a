/*
 * Turns `target` on and leaves hiding it to other code.
 */
#include "dressup/ShowOnEnable.h"

#include "platform/engine/GameObject.h"

void ShowOnEnable::OnEnable() {
  target->SetActive(true);
}

void ShowOnEnable::Reflect(Reflector& r) {
  r.Field("target", target);
}
