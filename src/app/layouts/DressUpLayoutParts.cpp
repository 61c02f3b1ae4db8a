// The layout-side behaviours of the dress-up scenes.
#include "app/layouts/DressUpLayoutParts.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "progress/GameManager.h"

void HideOnEnable::OnEnable() {
  if (target) target->SetActive(false);
}

void ShowOnEnable::OnEnable() {
  if (target) target->SetActive(true);
}

void ShowWhileEmpty::Update() {
  if (!watched || !target) return;
  bool empty = watched->text.empty();
  if (target->activeSelf() != empty) target->SetActive(empty);
}

void OrthographicZoom::Update() {
  Camera* camera = Camera::main();
  float scale = camera && camera->orthographic ? orthographicScale : perspectiveScale;
  Vector3& s = gameObject()->transform.localScale;
  if (s.x != scale || s.y != scale) s = {scale, scale, 1};
}

void ShowPayoutMultiplier::OnEnable() {
  int multiplier = GameManager::Instance().selectedLevel + 1;
  if (label) label->text = "\u00d7" + std::to_string(multiplier) + " BONUS";
  if (badge) badge->SetActive(multiplier > 1);
}

void CloseChildrenAfterSetup::Update() {
  if (done_) return;
  done_ = true;
  for (auto& child : gameObject()->children()) child->SetActive(false);
}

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
