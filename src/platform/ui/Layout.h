// Helpers that let scene layouts read as data: each call creates one object with its rectangle
// and widget, under a parent. Positions are logical units, y up, relative to the anchor point.
#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Layout {

// Common anchors (x, y in the parent's rectangle, 0..1).
inline constexpr Vector2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1},
    kBottomLeft{0, 0}, kBottomRight{1, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};

// An empty object at pos with size, anchored (and pivoted) at `anchor`.
GameObject* Node(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Vector2 anchor = kCenter);
// An object stretched over its parent.
GameObject* Fill(GameObject* parent, const std::string& name);
// A full-parent panel with a plain colour (blocks clicks behind it).
Image* Panel(GameObject* parent, const std::string& name, Color color);
// An image from an asset path ("art/ui/coin.svg"); empty path gives a plain colour box.
Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 pos, Vector2 size,
               Vector2 anchor = kCenter, Color color = Color::White());
// A text label.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Vector2 pos,
            Vector2 size, Color color = Color::White(), Vector2 anchor = kCenter);
// A button with a picture and an optional caption (child "Label").
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& sprite, const std::string& caption,
                   Vector2 pos, Vector2 size, Vector2 anchor = kCenter, int fontSize = 36);

}  // namespace Layout
