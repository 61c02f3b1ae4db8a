#include "dressup/ShowWhileEmpty.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void ShowWhileEmpty::Update() {
  if (!watched || !target) return;
  bool empty = watched->text.empty();
  if (target->activeSelf() != empty) target->SetActive(empty);
}
