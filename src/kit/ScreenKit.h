// Building blocks shared by the screen layouts: the screen canvas, backgrounds, the coin badge,
// loading panels with their bar, modal panels with a close control. Leans on platform/ui/Layout.
#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

class Button;

namespace ScreenKit {

// Palette of the game's screens.
inline constexpr Color kPink = Color::Hex(0xff5fa2);
inline constexpr Color kDeepPink = Color::Hex(0xd6336c);
inline constexpr Color kPlum = Color::Hex(0x5b2a86);
inline constexpr Color kCream = Color::Hex(0xfff4f8);
inline constexpr Color kInk = Color::Hex(0x3a1f4d);
inline constexpr Color kDim = Color(0.12f, 0.05f, 0.18f, 0.72f);
inline constexpr Color kLoadingVeil = Color(0.2f, 0.07f, 0.28f, 0.9f);

// Icon slots on the splash: one per catalogue index the cross-promotion manager downloads.
inline constexpr int kPromoIconSlots = 2;

// The title a player reads for a mode index ("Summer Fashion"); other indices give the number.
std::string ModeTitle(int mode);

// A full-screen root object with a Canvas at `sortingOrder`.
GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// A full-parent background: a two-tone gradient look from stacked panels, plus sparkles.
void MakeBackground(GameObject* parent, Color top, Color bottom);
// A filled bar (frame and fill); returns the fill image, whose fillAmount starts at 0.
Image* MakeBar(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
               Vector2 anchor = Layout::kCenter);
// A coin badge (icon and balance label) at the top right; returns the label.
Text* MakeCoinBadge(GameObject* parent, const std::string& name, const std::string& text);
// A hidden full-screen loading panel with a caption and a bar; returns the panel, bar in *fill.
GameObject* MakeLoadingPanel(GameObject* parent, Image** fill);
// A hidden modal panel: dimmed screen, a card with a title and a message, and a close button
// ("CloseBtn") that hides the panel again. Returns the panel; the card is its child "Card".
GameObject* MakeModal(GameObject* parent, const std::string& name, const std::string& title,
                      const std::string& message, const std::string& closeCaption = "OK");
// Makes the phone's back key (Escape in a window) press `button` while it is the top-most such
// button on the screen: popups close, screens step back. Returns the button.
Button* OnBackKey(Button* button);
// A white title on the ribbon of a card drawn with "art/ui/panel.svg" at `cardSize`: the band
// keeps its share of the card, so the title is sized and placed from the card, not by hand.
Text* MakeRibbonTitle(GameObject* card, const std::string& name, const std::string& text, int fontSize,
                      Vector2 cardSize);
// A bold title label with an outline.
Text* MakeTitle(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                Vector2 pos, Vector2 size, Vector2 anchor = Layout::kCenter, Color color = Color::White());

// "You need 350 more coins" (one coin: "1 more coin").
std::string CoinsMissingText(int missing);

// On a not-enough-coins message: while it shows, `label` tells how many coins the balance lacks
// for `price()` (the price of what the player tried to buy), followed by `after`.
class ShowCoinsMissing : public Component {
 public:
  std::function<int()> price;
  Text* label = nullptr;
  std::string after;
  std::string TypeName() const override { return "ShowCoinsMissing"; }

 protected:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace ScreenKit
