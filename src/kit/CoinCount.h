// The feedback of a balance change outside a payout (coins for a video, a purchase): the coin
// label counts from the old balance to the new one and a short "+2000" / "−300" floats beside it.
// Payouts keep the coin counter's own steps (CoinsAdder). Leans on Text and the effects layer.
#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

class Text;

class CoinCount : public Component {
 public:
  using Format = std::string (*)(int32_t balance);
  // Shows the change from `from` to `to` on `label` (which shows the new balance already, or will
  // this frame): the label counts over `seconds` of real time and the difference floats beside
  // it. `format` writes a balance as the screen does (plain digits when null). Nothing happens
  // without a label or a change. A second change during a count continues from the shown value.
  static void Show(Text* label, int32_t from, int32_t to, Format format = nullptr);
  static inline float seconds = 0.7f;

  bool counting() const { return counting_; }
  int32_t shown() const { return shown_; }
  std::string TypeName() const override { return "CoinCount"; }

 protected:
  void Update() override;

 private:
  void Write(int32_t value);
  Text* label_ = nullptr;
  Format format_ = nullptr;
  int32_t from_ = 0, to_ = 0, shown_ = 0;
  float elapsed_ = 0;
  bool counting_ = false;
  std::string written_;  // what the count last wrote; another value (but the end one) takes over
};
