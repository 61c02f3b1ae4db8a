#include "dressup/ShowPayoutMultiplier.h"

#include "dressup/ContestRules.h"
#include "dressup/DressUpMode.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"

std::string PayoutTotalText(int base, int multiplier) {
  long long total = static_cast<long long>(base) * multiplier;
  return "\u00d7" + std::to_string(multiplier) + " = " + std::to_string(total);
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
  int multiplier = result ? result->multiplier : ContestRules::PayoutMultiplier(GameManager::Instance().selectedLevel);
  bool bonus = multiplier > 1;
  label->text = PayoutTotalText(base, multiplier);
  badge->SetActive(bonus);
  // With a badge the row runs coin, amount, badge from the left; alone, coin and amount are centred.
  coin->transform.localPosition.x = bonus ? -236 : -110;
  amount->gameObject()->transform.localPosition.x = bonus ? -112 : 14;
}

void ShowPayoutMultiplier::Reflect(Reflector& r) {
  r.Field("mode", mode);
  r.Field("badge", badge);
  r.Field("label", label);
  r.Field("amount", amount);
  r.Field("coin", coin);
}
