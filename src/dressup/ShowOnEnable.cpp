#include "dressup/ShowOnEnable.h"

#include "platform/engine/GameObject.h"

void ShowOnEnable::OnEnable() {
  if (target) target->SetActive(true);
}
