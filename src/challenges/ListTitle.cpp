// The level list's title follows the list on show.
#include "challenges/ListTitle.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void ListTitle::Update() {
  if (!title || !events) return;
  const char* text = events->activeSelf() ? "SPECIAL EVENTS" : "PICK A LEVEL";
  if (title->text != text) title->text = text;
}
