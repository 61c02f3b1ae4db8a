// The recording behind --audio-out: the same channels the mixer plays (clip, loop, source volume,
// the global pause, the master volume), mixed again in software on the runtime's real clock and
// written to a WAV file. Sample n of the file sounds at n / kRate seconds after the recording
// started, on the clock the frames run on, so a headless run records exactly what a player would
// have heard, the same on every machine. Internal to platform/audio (AudioSource and Mixer call it).
#pragma once
#include <cstdint>
#include <string>

namespace MixRecorder {

// Starts recording into `path` at real-clock time `now`; false with *why when the file cannot be
// created. A recording already running is finished first.
bool Start(const std::string& path, double now, std::string* why);
// Mixes up to `now` and closes the file; false with *why when any write of the run failed (the
// file then ends where writing stopped).
bool Stop(double now, std::string* why);
bool active();

// Channel changes, each at real-clock time `now`. Everything before `now` is mixed with the state
// as it was, so a clip started during a frame begins exactly at that frame's time.
void Play(const void* owner, const std::string& clip, bool loop, float volume, double now);
void Halt(const void* owner, double now);
void SetVolume(const void* owner, float volume, double now);
void Pause(bool paused, double now);
void SetMaster(float volume, double now);
// Mixes up to `now` without changing anything (a frame boundary).
void Advance(double now);

}  // namespace MixRecorder
