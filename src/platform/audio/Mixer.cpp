// Audio::Init/Shutdown/ClipLength, the recording, and the mixer channels. Headless runs open SDL's
// dummy audio driver, so the mixer (and its timing) runs the same with no sound card. Every channel
// change also goes to the recording (MixRecorder) while one runs, device or not. Opening the
// device makes no clip: a clip is made when first played, and the rest after the first frame is
// painted (on a worker thread; in the page, one clip a frame), so the first frame waits for none.
#include "platform/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MixRecorder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace {

constexpr int kChannels = 32;

struct Clip {
  std::shared_ptr<const std::vector<int16_t>> samples;  // shared with the recording
  Mix_Chunk* chunk = nullptr;
};

struct State {
  bool open = false;
  std::map<std::string, Clip> clips;  // the clips played so far, each with its mixer chunk
#ifndef __EMSCRIPTEN__
  std::thread preparer;  // makes the clips not played yet, after the first painted frame
#endif
  std::vector<const void*> owners = std::vector<const void*>(kChannels, nullptr);
};
State& St() {
  static auto* s = new State();
  return *s;
}

int Level(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

bool Audio::Init(bool withDevice) {
  State& st = St();
  if (st.open) return true;
  // Headless: SDL's dummy driver consumes the mix at real speed without a sound card.
  if (!withDevice) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("no sound: ") + SDL_GetError() + "; sources keep their state silently");
    return false;
  }
  if (Mix_OpenAudio(ClipSynth::kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Debug::LogWarning(std::string("no sound: ") + Mix_GetError() + "; sources keep their state silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  st.open = true;
  Mixer::SetMaster(AudioListener::volume());
  Mixer::Pause(AudioListener::pause());
  Debug::Log(std::string("audio: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " driver, " +
             std::to_string(ClipSynth::Catalogue().size()) + " synthesised clips, each made when first needed");
  return true;
}

void Audio::PrepareClips() {
  State& st = St();
  if (!st.open) return;
#ifdef __EMSCRIPTEN__
  // No threads in the page: one clip a frame, so no frame makes them all.
  ClipSynth::PrepareNext();
#else
  if (!st.preparer.joinable())
    st.preparer = std::thread([] {
      while (ClipSynth::PrepareNext()) {
      }
    });
#endif
}

void Audio::Shutdown() {
  State& st = St();
  if (!st.open) return;
  Mix_HaltChannel(-1);
#ifndef __EMSCRIPTEN__
  if (st.preparer.joinable()) st.preparer.join();
#endif
  for (auto& [name, c] : st.clips)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  st.clips.clear();
  std::fill(st.owners.begin(), st.owners.end(), nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  st.open = false;
}

bool Audio::StartRecording(const std::string& path, std::string* why) {
  if (!MixRecorder::Start(path, Time::realtimeSinceStartup, why)) return false;
  MixRecorder::SetMaster(AudioListener::volume(), Time::realtimeSinceStartup);
  MixRecorder::Pause(AudioListener::pause(), Time::realtimeSinceStartup);
  Debug::Log("audio: recording what the mixer plays to " + path);
  return true;
}

bool Audio::StopRecording(std::string* why) { return MixRecorder::Stop(Time::realtimeSinceStartup, why); }

bool Audio::recording() { return MixRecorder::active(); }

float Audio::ClipLength(const std::string& clip) {
  const ClipSpec* spec = ClipSynth::Find(clip);
  return spec ? spec->seconds : 0;
}

namespace Mixer {

bool open() { return St().open; }

int Play(const void* owner, const std::string& clip, bool loop, float volume) {
  MixRecorder::Play(owner, clip, loop, volume, Time::realtimeSinceStartup);
  State& st = St();
  if (!st.open) return -1;
  auto it = st.clips.find(clip);
  if (it == st.clips.end()) {
    auto samples = ClipSynth::Shared(clip);
    if (!samples || samples->empty()) return -1;
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples->data())),
                                         static_cast<Uint32>(samples->size() * sizeof(int16_t)));
    it = st.clips.emplace(clip, Clip{std::move(samples), chunk}).first;
  }
  if (!it->second.chunk) return -1;
  int ch = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return -1;
  st.owners[ch] = owner;
  Mix_Volume(ch, Level(volume));
  if (AudioListener::pause()) Mix_Pause(ch);
  return ch;
}

void Halt(int channel, const void* owner) {
  MixRecorder::Halt(owner, Time::realtimeSinceStartup);
  State& st = St();
  if (!st.open || channel < 0 || channel >= kChannels || st.owners[channel] != owner) return;
  st.owners[channel] = nullptr;
  Mix_HaltChannel(channel);
}

void SetVolume(int channel, const void* owner, float volume) {
  MixRecorder::SetVolume(owner, volume, Time::realtimeSinceStartup);
  State& st = St();
  if (!st.open || channel < 0 || channel >= kChannels || st.owners[channel] != owner) return;
  Mix_Volume(channel, Level(volume));
}

bool Playing(int channel, const void* owner) {
  State& st = St();
  return st.open && channel >= 0 && channel < kChannels && st.owners[channel] == owner && Mix_Playing(channel);
}

void Pause(bool paused) {
  MixRecorder::Pause(paused, Time::realtimeSinceStartup);
  if (!St().open) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void SetMaster(float volume) {
  MixRecorder::SetMaster(volume, Time::realtimeSinceStartup);
  if (St().open) Mix_MasterVolume(Level(volume));
}

}  // namespace Mixer
