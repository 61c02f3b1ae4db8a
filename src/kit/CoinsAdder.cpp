// Payouts in visible steps; the balance grows during the count and is saved once at its end, or
// at once when the count cannot finish.
#include "kit/CoinsAdder.h"

#include <algorithm>

#include "kit/CoinPayout.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/CoinBalance.h"
#include "progress/ProgressOnce.h"
#include "progress/SaveData.h"

CoinsAdder::CoinsAdder() = default;
CoinsAdder::~CoinsAdder() = default;

// Pays a reward in steps that can be watched. Update turns a request flag into one run of the
// coroutine, which raises the displayed total and the record's coins side by side, so the label
// never reads the record back during a count. The record must be loaded before the first balance
// is shown, hence the load in Start.
void CoinsAdder::Start() {
  LoadProgressOnce();
  if (coins) coins->text = std::to_string(SaveData::Instance().Coins);
}

void CoinsAdder::Update() {
  if (addNow) {
    addNow = false;
    Pay(addCoins);
  }
  if (resetNow) {
    resetNow = false;
    ResetVlaues();
  }
}

void CoinsAdder::Pay(int32_t amount) {
  addCoins = amount;
  totalCoins = SaveData::Instance().Coins;
  auto payout = std::make_shared<CoinPayout>(amount, doItrations);
  running_.push_back(payout);
  if (coinSound) coinSound->Play();
  // An inactive label cannot count: the payout is credited and saved at once.
  if (!isActiveAndEnabled()) {
    Finish(payout, true);
    return;
  }
  StartCoroutine(CoinsAddition(payout), "CoinsAddition");
  // After the count's start, as it always was: a payout of nothing has ended by now and leaves
  // the animation up.
  if (coinsAnim) coinsAnim->SetActive(true);
}

int CoinsAdder::counting() const { return static_cast<int>(running_.size()); }

void CoinsAdder::ResetVlaues() {
  totalCoins = 0;
  addCoins = 0;
}

void CoinsAdder::ShowTotal() {
  if (coins) coins->text = std::to_string(totalCoins);
}

Coroutine CoinsAdder::CoinsAddition(std::shared_ptr<CoinPayout> payout) {
  // The steps, each followed by 0.1 s; the remainder (when there is one) comes with the end.
  for (size_t i = 0; i < payout->stepCount() && !payout->settled(); ++i) {
    totalCoins = SaturatedCoins(totalCoins, payout->CreditNext());
    ShowTotal();
    co_await WaitForSecondsRealtime(0.1f);
  }
  if (!payout->settled()) Finish(payout, true);
}

void CoinsAdder::Finish(const std::shared_ptr<CoinPayout>& payout, bool showOnLabel) {
  totalCoins = SaturatedCoins(totalCoins, payout->Settle());
  if (showOnLabel) ShowTotal();
  running_.erase(std::remove(running_.begin(), running_.end(), payout), running_.end());
  if (!running_.empty()) return;
  if (coinSound) coinSound->Stop();
  if (coinsAnim) coinsAnim->SetActive(false);
}

void CoinsAdder::SettleAll(bool showOnLabel) {
  // Finish takes each payout off the list.
  std::vector<std::shared_ptr<CoinPayout>> owed = running_;
  for (const auto& payout : owed) Finish(payout, showOnLabel);
}

void CoinsAdder::OnDisable() { SettleAll(true); }

// The label and the sound may be gone with the object already; only the bank is settled.
void CoinsAdder::OnDestroy() {
  coins = nullptr;
  coinSound = nullptr;
  coinsAnim = nullptr;
  SettleAll(false);
}

void CoinsAdder::OnApplicationPause(bool paused) {
  if (paused) SettleAll(true);
}

void CoinsAdder::Reflect(Reflector& r) {
  r.Field("coins", coins);
  r.Field("totalCoins", totalCoins);
  r.Field("addCoins", addCoins);
  r.Field("doItrations", doItrations);
  r.Field("addNow", addNow);
  r.Field("resetNow", resetNow);
  r.Field("coinSound", coinSound);
  r.Field("coinsAnim", coinsAnim);
}

const OpTable* CoinsAdder::Ops() const {
  static const OpTable ops = [] {
    OpTable t;
    t.Add("Pay", &CoinsAdder::Pay);
    return t;
  }();
  return &ops;
}
