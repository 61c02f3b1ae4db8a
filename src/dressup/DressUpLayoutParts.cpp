// The layout-side behaviours of the dress-up scenes.
#include "dressup/DressUpLayoutParts.h"

#include <vector>

#include "dressup/ContestRules.h"
#include "dressup/DressUpMode.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"

// Small components watch the dress-up scene and adjust what it shows. Some act once at each
// activation; several with an Update compare the scene with the wanted state and write only on a
// difference. The contest's outcome is read from whether the mode's Winner object is active, so
// Winner has to be set before the result card or the bursts are enabled. Pointers are set from
// outside, and a null one is skipped.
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

// A missing main camera counts as perspective. Only y of the position is written, so x stays free
// for whatever else moves the object.
void OrthographicZoom::Update() {
  Camera* camera = Camera::main();
  bool ortho = camera && camera->orthographic;
  float scale = ortho ? orthographicScale : perspectiveScale;
  Vector3& s = gameObject()->transform.localScale;
  if (s.x != scale || s.y != scale) s = {scale, scale, 1};
  float y = ortho ? -orthographicDrop : 0;
  Vector3& p = gameObject()->transform.localPosition;
  if (p.y != y) p.y = y;
}

std::string PayoutTotalText(int base, int multiplier) {
  // Widened before multiplying: 999999999 times 3 does not fit a 32-bit int.
  long long total = static_cast<long long>(base) * multiplier;
  return "\u00d7" + std::to_string(multiplier) + " = " + std::to_string(total);
}

void ShowPayoutMultiplier::OnEnable() {
  // The banner of the outcome is up before the card: it tells which base the contest paid.
  bool won = mode && mode->uIElements.Winner && mode->uIElements.Winner->activeSelf();
  Show(ContestRules::BasePayout(won));
}

void ShowPayoutMultiplier::Update() {
  if (!amount) return;
  const std::string& t = amount->text;
  // Text that is not plain digits leaves the row as it was, and the limit of nine digits keeps
  // std::stoi within int, so it cannot throw.
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return;
  int base = std::stoi(t);
  if (base != shown_) Show(base);
}

void ShowPayoutMultiplier::Show(int base) {
  shown_ = base;
  int multiplier = ContestRules::PayoutMultiplier(GameManager::Instance().selectedLevel);
  bool bonus = multiplier > 1;
  if (label) label->text = PayoutTotalText(base, multiplier);
  if (badge) badge->SetActive(bonus);
  // With a badge the row runs coin, amount, badge from the left; alone, coin and amount are centred.
  if (coin) coin->transform.localPosition.x = bonus ? -236 : -110;
  if (amount) amount->gameObject()->transform.localPosition.x = bonus ? -112 : 14;
}

void ResultLook::OnEnable() {
  if (!mode) return;
  bool won = mode->uIElements.Winner && mode->uIElements.Winner->activeSelf();
  // A loss without a lostPicture falls back on wonPicture; if the chosen one is null, the mode
  // keeps the picture it has.
  const SpritePtr& picture = won || !lostPicture ? wonPicture : lostPicture;
  if (picture) mode->LevelCompletePanelBGSprites = picture;
}

void BurstsOnWin::OnEnable() {
  bool won = mode && mode->uIElements.Winner && mode->uIElements.Winner->activeSelf();
  // Children are switched both ways, so bursts left on by an earlier win go off after a loss.
  for (auto& child : gameObject()->children()) child->SetActive(won);
}

float CentreNearMiddle::ShiftFor(float x) {
  float ax = x < 0 ? -x : x;
  if (ax <= 50) return x;
  if (ax >= 100) return 0;
  // The shift meets both neighbouring ranges without a jump: 50 at x = 50, 37.5 at x = 75 and 0 at
  // x = 100.
  return x * (100 - ax) / 50;
}

void CentreNearMiddle::Update() {
  if (!figure) return;
  float x = figureX - ShiftFor(gameObject()->transform.localPosition.x);
  if (figure->transform.localPosition.x != x) figure->transform.localPosition.x = x;
}

void CloseChildrenAfterSetup::Update() {
  if (done_) return;
  done_ = true;
  for (auto& child : gameObject()->children()) child->SetActive(false);
}

void CountdownPanel::OnEnable() {
  // Leftover text would make Update open the panel at once, so it is cleared on entry.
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
  if (missing.empty()) return {};
  // The two-piece alternative reads as its own clause when the dress is all that is missing,
  // and in brackets inside a list.
  if (!dress && twoPiece) missing[0] += missing.size() == 1 ? ", or a top and a bottom" : " (or a top and a bottom)";
  std::string out = "Put on " + missing[0];
  // With dress and shoes missing in a two-piece mode the result is "Put on a dress (or a top and a
  // bottom) and shoes".
  for (size_t i = 1; i < missing.size(); ++i) out += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
  return out;
}

void ShowMissingOutfit::Refresh() {
  if (!mode || !message) return;
  std::string text =
      MissingOutfitMessage(mode->IsDressTrue, mode->IsHairTrue, mode->IsShoesTrue, mode->variant().twoPieceLayers);
  // A complete look gives an empty text; the last message then stays instead of a blank one.
  if (!text.empty() && text != message->text) message->text = text;
}
