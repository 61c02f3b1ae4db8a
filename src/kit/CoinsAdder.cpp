// Payouts in visible steps; the balance grows during the count and is saved once at its end.
#include "kit/CoinsAdder.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/CoinBalance.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/ProgressOnce.h"
#include "progress/SaveData.h"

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
    // The count restarts from the record, so the label continues from the real balance whatever
    // totalCoins held.
    totalCoins = SaveData::Instance().Coins;
    addNow = false;
    StartCoroutine(CoinsAddition(), "CoinsAddition");
    if (coinsAnim) coinsAnim->SetActive(true);
  }
  if (resetNow) {
    resetNow = false;
    ResetVlaues();
  }
}

void CoinsAdder::ResetVlaues() {
  totalCoins = 0;
  addCoins = 0;
}

void CoinsAdder::ShowTotal() {
  if (coins) coins->text = std::to_string(totalCoins);
}

Coroutine CoinsAdder::CoinsAddition() {
  int32_t step = doItrations > 0 ? addCoins / doItrations : 0;
  // Paying 2005 in 10 steps gives ten steps of 200, and the remainder of 5 is added after the
  // loop.
  int32_t remainder = doItrations > 0 ? addCoins % doItrations : 0;
  int32_t steps = doItrations;
  if (step == 0) {
    // Payouts smaller than the number of steps (or no steps) go in ones.
    step = 1;
    remainder = 0;
    // Paying 7 with 10 iterations gives a step of 0, so seven steps of 1 are made instead.
    steps = addCoins;
  }
  if (coinSound) coinSound->Play();
  SaveData& save = SaveData::Instance();
  for (int32_t i = 0; i < steps; ++i) {
    totalCoins = SaturatedCoins(totalCoins, step);
    CreditCoins(save.Coins, step);
    ShowTotal();
    co_await WaitForSecondsRealtime(0.1f);
  }
  totalCoins = SaturatedCoins(totalCoins, remainder);
  CreditCoins(save.Coins, remainder);
  ShowTotal();
  if (coinSound) coinSound->Stop();
  Kite_SaveLoad::SaveProgress();
  if (coinsAnim) coinsAnim->SetActive(false);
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
