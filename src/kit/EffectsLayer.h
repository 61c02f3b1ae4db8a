// The layer of short-lived feedback effects of the active scene (coin floats, unlock bursts): one
// root drawn above the screen's own widgets and popups (Canvas order 50) and below adverts and the
// phone's overlays; nothing in it takes taps, and it goes with its scene. Effects are placed over
// a widget's on-screen rectangle, so they are never cut off by the strip or card they came from.
// Leans on the engine, the ui widgets and the frame geometry (ScreenRectOf).
#pragma once
#include <string>

#include "platform/render/ScreenRect.h"

class GameObject;

namespace EffectsLayer {
inline constexpr int kSortingOrder = 50;
// The layer's root in the active scene, made on first use.
GameObject* Root();
// An empty object in the layer covering `rect` (logical screen units, as ScreenRectOf gives).
GameObject* Place(const std::string& name, const ScreenRectF& rect);
// Ends `effect` after `seconds` of real time (effects run on while the game clock is stopped).
void EndAfter(GameObject* effect, float seconds);
}  // namespace EffectsLayer
