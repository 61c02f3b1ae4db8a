// The layout-side behaviours of the dress-up scenes.
#include "app/layouts/DressUpLayoutParts.h"

#include <vector>

#include "dressup/DressUpMode.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "progress/GameManager.h"

// Small components that react to activation or poll once a frame, each working through pointers
// that the layout sets and that may be null. The activation hooks act once per showing. The
// polling ones compare first and write only on a difference, so an unchanged screen is left alone.
// The missing-outfit sentence is built by a free function from plain flags, and its component only
// copies it to the label.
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
  // With no main camera the perspective scale applies.
  float scale = camera && camera->orthographic ? orthographicScale : perspectiveScale;
  // A reference, so the assignment below resizes the object itself.
  Vector3& s = gameObject()->transform.localScale;
  if (s.x != scale || s.y != scale) s = {scale, scale, 1};
}

void ShowPayoutMultiplier::OnEnable() {
  // The same plus-one rule as ContestRules::PayoutMultiplier, so the two must change together.
  // Index 2 reads "×3 BONUS"; index 0 gives 1 and hides the badge.
  int multiplier = GameManager::Instance().selectedLevel + 1;
  if (label) label->text = "\u00d7" + std::to_string(multiplier) + " BONUS";
  if (badge) badge->SetActive(multiplier > 1);
}

void CloseChildrenAfterSetup::Update() {
  // The flag is not cleared here, so a strip opened later stays open.
  if (done_) return;
  done_ = true;
  for (auto& child : gameObject()->children()) child->SetActive(false);
}

void CountdownPanel::OnEnable() {
  // Without this, text left by an earlier count-down would open the panel in the first Update.
  if (waitText) waitText->text.clear();
  if (waitPanel) waitPanel->SetActive(false);
}

void CountdownPanel::Update() {
  if (waitText && waitPanel && !waitText->text.empty() && !waitPanel->activeSelf()) waitPanel->SetActive(true);
}

void CountdownPanel::OnDisable() {
  if (waitPanel) waitPanel->SetActive(false);
}

std::string MissingOutfitMessage(bool dress, bool hair, bool shoes, bool twoPiece) {
  std::vector<std::string> missing;
  if (!dress) missing.push_back("a dress");
  if (!hair) missing.push_back("a hairstyle");
  if (!shoes) missing.push_back("shoes");
  // Also guards missing[0] below, which needs at least one entry.
  if (missing.empty()) return {};
  // The two-piece alternative reads as its own clause when the dress is all that is missing,
  // and in brackets inside a list.
  if (!dress && twoPiece) missing[0] += missing.size() == 1 ? ", or a top and a bottom" : " (or a top and a bottom)";
  // The dress is pushed first, so when it is missing it is entry 0, the one that takes the
  // two-piece wording.
  std::string out = "Put on " + missing[0];
  for (size_t i = 1; i < missing.size(); ++i) out += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
  return out;
}

void ShowMissingOutfit::Refresh() {
  if (!mode || !message) return;
  std::string text =
      MissingOutfitMessage(mode->IsDressTrue, mode->IsHairTrue, mode->IsShoesTrue, mode->variant().twoPieceLayers);
  // Once the look is complete the last message stays, rather than the panel going blank.
  if (!text.empty() && text != message->text) message->text = text;
}
