// The animated coin label through which rewards are paid: a caller sets addCoins and then
// addNow; the next frame starts a payout that adds equal steps to SaveData.Coins every 0.1 s of
// real time, shows the count, plays the coin sound and saves the record once at the end.
// Leans on SaveData, Kite_SaveLoad and GameManager (the once-per-run load).
#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

class AudioSource;
class GameObject;
class Text;

class CoinsAdder : public Component {
 public:
  Text* coins = nullptr;
  int32_t totalCoins = 0;   // the number shown while counting
  int32_t addCoins = 0;     // the amount to pay in; set before addNow
  int32_t doItrations = 10;  // equal steps of a payout
  bool addNow = false;      // request: start a payout at the next frame
  bool resetNow = false;    // request: clear totalCoins and addCoins at the next frame
  AudioSource* coinSound = nullptr;
  GameObject* coinsAnim = nullptr;

  std::string TypeName() const override { return "CoinsAdder"; }
  void Reflect(Reflector& r) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  Coroutine CoinsAddition();
  void ResetVlaues();
  void ShowTotal();
};
