// The animated coin label through which rewards are paid. Pay(amount) starts a payout at once:
// the bank (CoinPayout) credits SaveData.Coins in equal steps every 0.1 s of real time while
// this label counts them, the coin sound plays, and the record is saved once at the end. A count
// cut short (the label disabled or destroyed, the scene left, the program quitting, the page
// hidden) credits the rest and saves at once. The old requests (addCoins with addNow, resetNow)
// still answer scripts that set them. Leans on CoinPayout, SaveData and GameManager (the
// once-per-run load).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class AudioSource;
class CoinPayout;
class GameObject;
class Text;

class CoinsAdder : public Component {
 public:
  CoinsAdder();
  ~CoinsAdder() override;

  Text* coins = nullptr;
  int32_t totalCoins = 0;   // the number shown while counting
  int32_t addCoins = 0;     // the amount of the last payout (a script may set it before addNow)
  int32_t doItrations = 10;  // equal steps of a payout
  bool addNow = false;      // a script's request: Pay(addCoins) at the next frame
  bool resetNow = false;    // a script's request: clear totalCoins and addCoins at the next frame
  AudioSource* coinSound = nullptr;
  GameObject* coinsAnim = nullptr;

  // Credits `amount` coins in the counter's steps, starting now; a second payout during a count
  // runs beside it in its own steps.
  void Pay(int32_t amount);
  // Payouts still counting.
  int counting() const;

  std::string TypeName() const override { return "CoinsAdder"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  Coroutine CoinsAddition(std::shared_ptr<CoinPayout> payout);
  // Credits and saves what every running payout still owes, and ends their counts.
  void SettleAll(bool showOnLabel);
  void Finish(const std::shared_ptr<CoinPayout>& payout, bool showOnLabel);
  void ResetVlaues();
  void ShowTotal();
  std::vector<std::shared_ptr<CoinPayout>> running_;
};
