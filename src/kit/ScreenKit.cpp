// Shared layout pieces of the screens.
#include "kit/ScreenKit.h"

#include <algorithm>
#include <cstdint>

#include "platform/input/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "progress/SaveData.h"

namespace ScreenKit {

// The range check guards the array index, and its 4 must change together with the number of
// titles. A mode outside the list shows as its number, so 7 gives "7".
std::string ModeTitle(int mode) {
  static const char* const kTitles[] = {"Trendy Dress Up", "Style & Fashion", "Summer Fashion", "Pakistan Outfits"};
  return mode >= 0 && mode < 4 ? kTitles[mode] : std::to_string(mode);
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* root = GameObject::Create(name);
  root->transform.Stretch();
  root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return root;
}

// Builds one base panel in the bottom colour and hangs the bands and sparkles under it. Each
// picture has raycastTarget off, so the background does not catch taps meant for the widgets.
void MakeBackground(GameObject* parent, Color top, Color bottom) {
  Image* base = Layout::Panel(parent, "Background", bottom);
  base->raycastTarget = false;
  // Bands blending from the top colour down give a soft gradient without a picture.
  constexpr int kBands = 32;
  // t runs from 0 to 31/32, so the first band has exactly the top colour and the last stops just
  // short of the bottom one. Band 16 has t = 0.5: it starts at -640 with the colour halfway
  // between.
  for (int i = 0; i < kBands; ++i) {
    float t = static_cast<float>(i) / kBands;
    Color c(top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t, 1);
    // Bands start 40 units apart (1280 / 32) but are 42 tall, so each overlaps the next by 2 and
    // no seam shows between them.
    Image* band = Layout::Picture(base->gameObject(), "Band" + std::to_string(i), "", {0, -1280.0f * t},
                                  {720, 1280.0f / kBands + 2}, Layout::kTop, c);
    // Stretches the band between the parent's left and right edges. The size is set again
    // afterwards because, with stretched anchors, a width of 0 means as wide as the parent, while
    // the 720 given above would be added to that width.
    band->transform().anchorMin = {0, 1};
    band->transform().anchorMax = {1, 1};
    band->transform().sizeDelta = {0, 1280.0f / kBands + 2};
    band->raycastTarget = false;
  }
  // Kept out of the corners, where screens put their back and quit buttons.
  const Vector2 sparkles[] = {{-300, 400}, {250, 430}, {-320, -250}, {300, -400}, {40, 590}};
  for (size_t i = 0; i < std::size(sparkles); ++i) {
    Image* s = Layout::Picture(base->gameObject(), "Sparkle" + std::to_string(i), "art/ui/sparkle.svg", sparkles[i],
                               {54, 54}, Layout::kCenter, Color(1, 1, 1, 0.7f));
    s->raycastTarget = false;
  }
}

// Returns the fill, not the frame, because callers move the bar through its fillAmount, which
// starts at 0. The frame can be reached as the fill's parent.
Image* MakeBar(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Vector2 anchor) {
  Image* frame = Layout::Picture(parent, name, "art/ui/bar_frame.svg", pos, size, anchor, Color::White());
  frame->raycastTarget = false;
  Image* fill = Layout::Picture(frame->gameObject(), "Fill", "art/ui/bar_fill.svg", {0, 0},
                                {size.x - 16, size.y - 14}, Layout::kCenter, Color::White());
  // With no picture loaded the fill would be a plain white block, so it takes the pink instead.
  if (!fill->sprite) fill->color = kPink;
  fill->type = Image::Type::Filled;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  return fill;
}

// Returns the amount label, so the caller can rewrite the number without searching for it under
// the badge.
Text* MakeCoinBadge(GameObject* parent, const std::string& name, const std::string& text) {
  Image* badge = Layout::Picture(parent, name, "art/ui/badge.svg", {-24, -28}, {230, 76}, Layout::kTopRight,
                                 Color(1, 1, 1, 0.95f));
  Layout::Picture(badge->gameObject(), "Coin", "art/ui/coin.svg", {14, 0}, {60, 60}, Layout::kLeft);
  Text* label = Layout::Label(badge->gameObject(), "Amount", text, 34, {-18, 0}, {140, 60}, kInk, Layout::kRight);
  label->bold = true;
  label->alignment = Text::Align::Right;
  return label;
}

// The bar's fill goes out through `fill`, which must not be null. It starts at 0, and LoadingScene
// counts on from whatever the bar shows, so a fresh panel gives the full wait.
GameObject* MakeLoadingPanel(GameObject* parent, Image** fill) {
  Image* panel = Layout::Panel(parent, "LoadingPanel", kLoadingVeil);
  GameObject* p = panel->gameObject();
  MakeTitle(p, "Caption", "Loading...", 48, {0, 40}, {600, 80});
  *fill = MakeBar(p, "LoadingBar", {0, -50}, {560, 56});
  // Built hidden; the caller shows it when loading begins.
  p->SetActive(false);
  return p;
}

// Builds the whole dialog and hides it, so the caller only has to activate the returned panel. The
// close button hides the panel rather than destroying it, so the same dialog can be shown again.
GameObject* MakeModal(GameObject* parent, const std::string& name, const std::string& title,
                      const std::string& message, const std::string& closeCaption) {
  Image* dim = Layout::Panel(parent, name, kDim);
  GameObject* panel = dim->gameObject();
  Image* card = Layout::Picture(panel, "Card", "art/ui/panel.svg", {0, 0}, {600, 420}, Layout::kCenter, kCream);
  MakeRibbonTitle(card->gameObject(), "Title", title, 44, {600, 420});
  // Room for five lines at full size between the title ribbon and the button.
  Text* body = Layout::Label(card->gameObject(), "Message", message, 30, {0, 20}, {540, 190}, kInk);
  body->raycastTarget = false;
  Button* close = Layout::MakeButton(card->gameObject(), "CloseBtn", "art/ui/button_pink.svg", closeCaption,
                                     {0, 40}, {260, 88}, Layout::kBottom, 36);
  // Hiding the panel is the layout's own wiring, as a scene editor binds SetActive(false).
  close->onClick.AddListener([panel] { panel->SetActive(false); });
  OnBackKey(close);
  panel->SetActive(false);
  return panel;
}

// Safe to repeat: a button that already has a BackAction gets no second one. Null is passed
// through, and the button is returned so that calls can be chained.
Button* OnBackKey(Button* button) {
  if (button && !button->gameObject()->GetComponent<BackAction>()) button->gameObject()->AddComponent<BackAction>();
  return button;
}

Text* MakeRibbonTitle(GameObject* card, const std::string& name, const std::string& text, int fontSize,
                      Vector2 cardSize) {
  // The ribbon of panel.svg (600x700): x 60 to 540, y 0 to 92.
  Vector2 band{cardSize.x * 480 / 600 - 24, cardSize.y * 92 / 700};
  // For a 600x420 card the band is 600 * 480 / 600 - 24 = 456 wide and 420 * 92 / 700 = 55.2 tall;
  // the 24 leaves 12 units free at either end of the ribbon.
  return MakeTitle(card, name, text, fontSize, {0, 0}, band, Layout::kTop, Color::White());
}

Text* MakeTitle(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Vector2 pos,
                Vector2 size, Vector2 anchor, Color color) {
  Text* t = Layout::Label(parent, name, text, fontSize, pos, size, color, anchor);
  t->bold = true;
  t->outline = 3;
  t->outlineColor = Color(0.35f, 0.1f, 0.3f, 0.6f);
  return t;
}

// Only exactly 1 takes the singular. Refresh calls this with positive amounts only.
std::string CoinsMissingText(int missing) {
  return "You need " + std::to_string(missing) + (missing == 1 ? " more coin" : " more coins");
}

// Rewrites the label only while the balance falls short of the price. Once the coins suffice the
// text is left as it stands, so whoever owns the label must replace it.
void ShowCoinsMissing::Refresh() {
  if (!label || !price) return;
  // In 64 bits: a price and a balance near the 32-bit ends do not wrap.
  long long missing = static_cast<long long>(price()) - SaveData::Instance().Coins;
  if (missing <= 0) return;
  // The shortfall is capped before it is narrowed to int: a price of 2147483647 with a balance of
  // -1 lacks 2147483648, which is shown as 2147483647.
  std::string text = CoinsMissingText(static_cast<int>(std::min<long long>(missing, INT32_MAX))) + after;
  // Assigns only on a change, so repeated refreshes with the same balance leave the label
  // untouched.
  if (label->text != text) label->text = text;
}

}  // namespace ScreenKit
