// An event's picture follows its button's state.
#include "challenges/PictureWhileOpen.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

void PictureWhileOpen::Update() {
  if (button && picture && picture->activeSelf() != button->interactable) picture->SetActive(button->interactable);
}
