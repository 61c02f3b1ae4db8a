/*
 * Deactivates the referenced target on enabling; nothing here reactivates it.
 */
#include "dressup/HideOnEnable.h"

#include "platform/engine/GameObject.h"

void HideOnEnable::OnEnable() {
  target->SetActive(false);
}

void HideOnEnable::Reflect(Reflector& r) {
  r.Field("target", target);
}
