// Coin label counts and the floating difference.
#include "kit/CoinCount.h"

#include <algorithm>
#include <cmath>

#include "kit/EffectsLayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kFloatSeconds = 1.1f;
constexpr float kFloatTravel = 14;  // layout units

// The difference appears just below the label and rises toward it, fading out as it ends: it
// stays beside the balance instead of running over the screen beneath, and never reaches the
// balance's own digits.
class CoinFloat : public Component {
 public:
  Text* text = nullptr;
  float age = 0;
  Vector3 start{0, 0, 0};
  Color color;
  std::string TypeName() const override { return "CoinFloat"; }
  void Update() override {
    age += Time::unscaledDeltaTime;
    float u = std::min(1.0f, age / kFloatSeconds);
    float eased = 1 - (1 - u) * (1 - u);
    gameObject()->transform.localPosition = start + Vector3{0, kFloatTravel * eased, 0};
    float alpha = u < 0.55f ? 1 : std::max(0.0f, 1 - (u - 0.55f) / 0.45f);
    if (text) {
      text->color = {color.r, color.g, color.b, alpha};
      text->outlineColor = {0.2f, 0.05f, 0.15f, 0.8f * alpha};
    }
    if (age >= kFloatSeconds) GameObject::Destroy(gameObject());
  }
};

std::string Digits(int32_t v) { return std::to_string(v); }

void Float(Text* label, int64_t change) {
  ScreenRectF r = ScreenRectOf(label->gameObject());
  if (r.w <= 0 || r.h <= 0) return;
  const bool gain = change > 0;
  // Below the label (coin labels sit at the top of their screens), in a box as tall as its
  // text, rising to just under the label's bottom edge.
  const int fontSize = std::max(26, label->fontSize * 4 / 5);
  ScreenRectF at{r.x - 40, r.y + r.h + 4 + kFloatTravel, r.w + 80, static_cast<float>(fontSize + 8)};
  GameObject* o = EffectsLayer::Place(gain ? "CoinGain" : "CoinSpent", at);
  Text* t = o->AddComponent<Text>();
  t->text = (gain ? "+" : "\u2212") + std::to_string(gain ? change : -change);
  t->fontSize = fontSize;
  t->bold = true;
  t->outline = 3;
  t->alignment = Text::Align::Center;
  auto* f = o->AddComponent<CoinFloat>();
  f->text = t;
  f->start = o->transform.localPosition;
  f->color = gain ? Color::Hex(0x39d98a) : Color::Hex(0xff4f79);
  f->Update();
}

}  // namespace

void CoinCount::Show(Text* label, int32_t from, int32_t to, Format format) {
  if (!label || !label->gameObject() || from == to) return;
  CoinCount* c = label->gameObject()->GetComponent<CoinCount>();
  if (!c) c = label->gameObject()->AddComponent<CoinCount>();
  // A count still running goes on from what it shows, so the label never jumps back.
  int32_t start = c->counting_ && c->label_ == label ? c->shown_ : from;
  c->label_ = label;
  c->format_ = format ? format : &Digits;
  c->from_ = start;
  c->to_ = to;
  c->elapsed_ = 0;
  c->counting_ = true;
  c->Write(start);
  Float(label, static_cast<int64_t>(to) - from);
}

void CoinCount::Write(int32_t value) {
  shown_ = value;
  written_ = format_(value);
  label_->text = written_;
}

void CoinCount::Update() {
  if (!counting_ || !label_) return;
  // The screen may show the balance again meanwhile (the count's own end value: it goes on);
  // anything else written there has the last word.
  if (label_->text != written_ && label_->text != format_(to_)) {
    counting_ = false;
    return;
  }
  elapsed_ += Time::unscaledDeltaTime;
  float u = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1;
  float eased = 1 - std::pow(1 - u, 3.0f);
  Write(u >= 1 ? to_ : static_cast<int32_t>(std::lround(from_ + (static_cast<double>(to_) - from_) * eased)));
  if (u >= 1) counting_ = false;
}
