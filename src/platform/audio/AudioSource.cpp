// Audio state: sources track playing/stopped on the runtime's real clock, and drive a mixer
// channel while Audio::Init has opened one (platform/audio/Mixer.cpp). Paused time does not
// count toward a one-shot clip's end.
#include "platform/audio/AudioSource.h"

#include <set>

#include "platform/audio/Mixer.h"
#include "platform/audio/MixRecorder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace {
std::vector<std::string> g_history;
bool g_pause = false;
float g_volume = 1;
std::function<AudioSwitches()> g_switches;
}  // namespace

const std::vector<std::string>& AudioSource::History() { return g_history; }
void AudioSource::ClearHistory() { g_history.clear(); }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;  // a disabled source stays silent, as on the phone
  Mixer::Halt(channel_, this);        // playing again restarts the clip
  playing_ = true;
  ++playCount_;
  g_history.push_back(clip);
  // A long session would grow the history without bound; the older half goes past 1024 plays.
  if (g_history.size() > 1024) g_history.erase(g_history.begin(), g_history.begin() + 512);
  float len = Audio::ClipLength(clip);
  static std::set<std::string> told;
  if (len <= 0 && told.insert(clip).second) Debug::LogWarning("AudioSource: no clip named \"" + clip + "\"");
  endsAt_ = loop || len <= 0 ? 0 : Time::realtimeSinceStartup + len;
  appliedVolume_ = EffectiveVolume();
  channel_ = Mixer::Play(this, clip, loop, appliedVolume_);
}

void AudioSource::Stop() {
  playing_ = false;
  Mixer::Halt(channel_, this);
  channel_ = -1;
}

void AudioSource::Update() {
  // A switch turned since the last frame applies before this frame's sound is recorded.
  if (playing_ && !g_pause) {
    if (const float v = EffectiveVolume(); v != appliedVolume_) {
      Mixer::SetVolume(channel_, this, v);
      appliedVolume_ = v;
    }
  }
  // A recording grows frame by frame while sources exist, not only when a channel changes.
  MixRecorder::Advance(Time::realtimeSinceStartup);
  if (!playing_) return;
  if (g_pause) {
    if (endsAt_ > 0) endsAt_ += Time::unscaledDeltaTime;
    return;
  }
  if (!loop && endsAt_ > 0 && Time::realtimeSinceStartup >= endsAt_) Stop();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::isMusic() const { return clip.rfind("music_", 0) == 0; }

float AudioSource::EffectiveVolume() const {
  const AudioSwitches on = AudioListener::switches();
  return (isMusic() ? on.music : on.sound) ? volume : 0.0f;
}

AudioSource::~AudioSource() { Mixer::Halt(channel_, this); }

void AudioListener::SetPause(bool paused) {
  g_pause = paused;
  Mixer::Pause(paused);
}
bool AudioListener::pause() { return g_pause; }
void AudioListener::SetVolume(float volume) {
  g_volume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
  Mixer::SetMaster(g_volume);
}
float AudioListener::volume() { return g_volume; }
void AudioListener::SetSwitches(std::function<AudioSwitches()> source) { g_switches = std::move(source); }
AudioSwitches AudioListener::switches() { return g_switches ? g_switches() : AudioSwitches{}; }
