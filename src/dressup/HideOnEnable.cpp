#include "dressup/HideOnEnable.h"

#include "platform/engine/GameObject.h"

void HideOnEnable::OnEnable() {
  if (target) target->SetActive(false);
}
