// Particles age on the real clock, so they run on while the game clock is stopped.
#include "platform/ui/ParticleEffect.h"

#include "platform/engine/Time.h"

void ParticleEffect::Update() { time += Time::unscaledDeltaTime; }
