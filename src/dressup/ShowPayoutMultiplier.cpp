#include "dressup/ShowPayoutMultiplier.h"

#include "dressup/ContestRules.h"
#include "dressup/DressUpMode.h"
#include "kit/ScreenKit.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"

std::string PayoutTotalText(int base, int multiplier) {
  long long total = static_cast<long long>(base) * multiplier;
  return "\u00d7" + std::to_string(multiplier) + " = " + std::to_string(total);
}

std::string PayoutCaption(int modeIndex, int base, int multiplier) {
  return ScreenKit::ModeTitle(modeIndex) + " pays " + PayoutTotalText(base, multiplier);
}

void ShowPayoutMultiplier::OnEnable() {
  if (const ContestOutcome* result = mode->visit().result()) {
    Show(result->basePayout);
    return;
  }
  // No contest decided (a card shown by hand): the banner of the outcome tells the base.
  Show(ContestRules::BasePayout(mode->uIElements.Winner->activeSelf()));
}

void ShowPayoutMultiplier::Update() {
  const std::string& t = amount->text;
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return;
  int base = std::stoi(t);
  if (base != shown_) Show(base);
}

void ShowPayoutMultiplier::Show(int base) {
  shown_ = base;
  // The decided contest's multiplier; before any, the run state's mode's.
  const ContestOutcome* result = mode->visit().result();
  const int modeIndex = result ? result->modeIndex : GameManager::Instance().selectedLevel;
  const int multiplier = result ? result->multiplier : ContestRules::PayoutMultiplier(modeIndex);
  label->text = PayoutCaption(modeIndex, base, multiplier);
  badge->SetActive(multiplier > 1);
  // The coin and the amount are centred together above the caption.
  coin->transform.localPosition.x = -110;
  amount->gameObject()->transform.localPosition.x = 14;
}

void ShowPayoutMultiplier::Reflect(Reflector& r) {
  r.Field("mode", mode);
  r.Field("badge", badge);
  r.Field("label", label);
  r.Field("amount", amount);
  r.Field("coin", coin);
}
