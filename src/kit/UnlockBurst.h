// A small burst of stars over a widget when something is unlocked (a mode card, an item, a model,
// an event): a one-off spray that fades within a second, drawn in the effects layer above the
// widget's strip or card. Leans on ParticleEffect and the effects layer.
#pragma once

class GameObject;

namespace UnlockBurst {
// Bursts over the widget's on-screen rectangle; nothing when the widget is not on screen.
void At(const GameObject* widget);
inline constexpr float kSeconds = 0.9f;
}  // namespace UnlockBurst
