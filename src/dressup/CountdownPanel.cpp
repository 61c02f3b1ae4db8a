#include "dressup/CountdownPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void CountdownPanel::OnEnable() {
  if (waitText) waitText->text.clear();
  if (waitPanel) waitPanel->SetActive(false);
}

void CountdownPanel::Update() {
  if (waitText && waitPanel && !waitText->text.empty() && !waitPanel->activeSelf()) waitPanel->SetActive(true);
}

void CountdownPanel::OnDisable() {
  if (waitPanel) waitPanel->SetActive(false);
}
