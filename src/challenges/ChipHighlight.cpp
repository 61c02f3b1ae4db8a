// The name chips follow the model on the stage.
#include "challenges/ChipHighlight.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

void ChipHighlight::Update() {
  for (auto& c : chips)
    if (c.image && c.model) c.image->sprite = c.model->activeSelf() ? on : off;
}
