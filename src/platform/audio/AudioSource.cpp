// Audio state: sources track playing/stopped on the runtime's real clock. Sound output through
// SDL2_mixer hooks in via Audio::Init (platform/audio/Mixer.cpp); without it all stays silent.
#include "platform/audio/AudioSource.h"

#include <map>

#include "platform/engine/Time.h"

namespace {
std::vector<std::string> g_history;
bool g_pause = false;
float g_volume = 1;
}  // namespace

const std::vector<std::string>& AudioSource::History() { return g_history; }
void AudioSource::ClearHistory() { g_history.clear(); }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;  // a disabled source stays silent, as on the phone
  playing_ = true;
  ++playCount_;
  g_history.push_back(clip);
  float len = Audio::ClipLength(clip);
  endsAt_ = loop || len <= 0 ? 0 : Time::realtimeSinceStartup + len;
}

void AudioSource::Stop() { playing_ = false; }

void AudioSource::Update() {
  if (playing_ && !loop && endsAt_ > 0 && !g_pause && Time::realtimeSinceStartup >= endsAt_) playing_ = false;
}

void AudioSource::OnDisable() { playing_ = false; }

void AudioListener::SetPause(bool paused) { g_pause = paused; }
bool AudioListener::pause() { return g_pause; }
void AudioListener::SetVolume(float volume) { g_volume = volume; }
float AudioListener::volume() { return g_volume; }

// Replaced by the mixer build of the presentation layer; these defaults make the state model
// complete on its own (clips have no length, so one-shot sounds stay "playing" until stopped).
bool __attribute__((weak)) Audio::Init(bool) { return false; }
void __attribute__((weak)) Audio::Shutdown() {}
float __attribute__((weak)) Audio::ClipLength(const std::string&) { return 0.5f; }
