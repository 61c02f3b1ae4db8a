// Sound output through SDL2_mixer for AudioSource and AudioListener: one mixer channel per
// playing source, the global pause, the master volume. Without an open device every call is a
// no-op and sources keep only their state. Internal to platform/audio.
#pragma once
#include <string>

namespace Mixer {
// Starts the clip for `owner`; returns the channel, or -1 when nothing plays (no device).
int Play(const void* owner, const std::string& clip, bool loop, float volume);
// Stops the channel if `owner` still holds it.
void Halt(int channel, const void* owner);
void SetVolume(int channel, const void* owner, float volume);
// Whether the owner's channel is still sounding.
bool Playing(int channel, const void* owner);
void Pause(bool paused);
void SetMaster(float volume);
bool open();
}  // namespace Mixer
