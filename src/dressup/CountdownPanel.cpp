/*
 * Polls the label every frame: non-empty text switches the panel on, so enabling must clear the
 * label or old text would reopen it.
 */
#include "dressup/CountdownPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void CountdownPanel::OnEnable() {
  waitText->text.clear();
  waitPanel->SetActive(false);
}

void CountdownPanel::Update() {
  if (!waitText->text.empty() && !waitPanel->activeSelf()) waitPanel->SetActive(true);
}

void CountdownPanel::OnDisable() {
  waitPanel->SetActive(false);
}

void CountdownPanel::Reflect(Reflector& r) {
  r.Field("waitText", waitText);
  r.Field("waitPanel", waitPanel);
}
