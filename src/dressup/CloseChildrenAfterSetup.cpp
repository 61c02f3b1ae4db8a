/*
 * Deactivates its object's children once, in its first Update; later ones do nothing.
 */
#include "dressup/CloseChildrenAfterSetup.h"

#include "platform/engine/GameObject.h"

void CloseChildrenAfterSetup::Update() {
  if (done_) return;
  done_ = true;
  for (auto& child : gameObject()->children()) child->SetActive(false);
}
