// Audio::Init/Shutdown/ClipLength, the recording, and the mixer channels. Headless runs open SDL's
// dummy audio driver, so the mixer (and its timing) runs the same with no sound card. Every channel
// change also goes to the recording (MixRecorder) while one runs, device or not. Opening the
// device makes no clip: a clip is made when first played, and the rest after the first frame is
// painted (on a worker thread; in the page, one clip a frame), so the first frame waits for none.
// On the desktop SDL2_mixer is loaded when the device is opened, not linked: it pulls in the
// codec and synthesiser libraries (fluidsynth, FLAC, Vorbis, Opus, ...; 3.5 MB of resident
// memory) for clips the game makes itself, and a run with no sound (headless, --audio-out
// included, since the recording mixes by itself) never maps them.
#include "platform/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MixRecorder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace {

// Renders the clip catalogue into memory at Init and plays it on a fixed set of SDL_mixer
// channels. Play hands back a channel number, and the caller passes it back with its owner
// pointer, which must match the owners table before the channel is touched. Channel, pause and
// volume changes go to the recorder first and to the device only if it is open, so a recording
// does not depend on a device.
constexpr int kChannels = 32;

// The SDL2_mixer functions the game calls.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_MasterVolume) MasterVolume;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_Playing) Playing;
};

#ifdef __EMSCRIPTEN__
// The page links its static SDL2_mixer.
const MixerLibrary* LoadMixer(std::string*) {
  static const MixerLibrary lib{Mix_OpenAudio,  Mix_AllocateChannels, Mix_CloseAudio,   Mix_QuickLoad_RAW,
                                Mix_FreeChunk,  Mix_PlayChannel,      Mix_HaltChannel,  Mix_Volume,
                                Mix_MasterVolume, Mix_Pause,          Mix_Resume,       Mix_Playing};
  return &lib;
}
#else
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";  // the name the -dev package links

template <typename F>
bool Resolve(void* lib, const char* name, F*& into, std::string& why) {
  into = reinterpret_cast<F*>(dlsym(lib, name));
  if (!into && why.empty()) why = std::string(kMixerLibrary) + " has no " + name;
  return into != nullptr;
}

// Loaded once per process and never closed (SDL's audio thread may still run its callback while
// the process ends); null with the reason when it cannot be.
const MixerLibrary* LoadMixer(std::string* why) {
  static std::once_flag once;
  static MixerLibrary* loaded = nullptr;
  static std::string failure;
  std::call_once(once, [] {
    void* lib = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* e = dlerror();
      failure = std::string("cannot load ") + kMixerLibrary + (e ? std::string(": ") + e : std::string());
      return;
    }
    auto* l = new MixerLibrary{};
    bool ok = Resolve(lib, "Mix_OpenAudio", l->OpenAudio, failure);
    ok = Resolve(lib, "Mix_AllocateChannels", l->AllocateChannels, failure) && ok;
    ok = Resolve(lib, "Mix_CloseAudio", l->CloseAudio, failure) && ok;
    ok = Resolve(lib, "Mix_QuickLoad_RAW", l->QuickLoad_RAW, failure) && ok;
    ok = Resolve(lib, "Mix_FreeChunk", l->FreeChunk, failure) && ok;
    ok = Resolve(lib, "Mix_PlayChannel", l->PlayChannel, failure) && ok;
    ok = Resolve(lib, "Mix_HaltChannel", l->HaltChannel, failure) && ok;
    ok = Resolve(lib, "Mix_Volume", l->Volume, failure) && ok;
    ok = Resolve(lib, "Mix_MasterVolume", l->MasterVolume, failure) && ok;
    ok = Resolve(lib, "Mix_Pause", l->Pause, failure) && ok;
    ok = Resolve(lib, "Mix_Resume", l->Resume, failure) && ok;
    ok = Resolve(lib, "Mix_Playing", l->Playing, failure) && ok;
    if (ok)
      loaded = l;
    else
      delete l;
  });
  if (!loaded && why) *why = failure;
  return loaded;
}
#endif

struct Clip {
  std::shared_ptr<const std::vector<int16_t>> samples;  // shared with the recording
  // Points into `samples` without copying them, so that vector must not be resized or freed while
  // the chunk exists.
  Mix_Chunk* chunk = nullptr;
};

struct State {
  bool open = false;
  const MixerLibrary* mix = nullptr;  // while open
  std::map<std::string, Clip> clips;  // the clips played so far, each with its mixer chunk
#ifndef __EMSCRIPTEN__
  std::thread preparer;  // makes the clips not played yet, after the first painted frame
#endif
  // The owner that last started each channel. An entry stays after a clip ends by itself, until
  // the channel is reused or halted.
  std::vector<const void*> owners = std::vector<const void*>(kChannels, nullptr);
};
State& St() {
  static auto* s = new State();
  return *s;
}

// Adding 0.5 rounds to the nearest step of MIX_MAX_VOLUME, which is 128: 0.7 gives 89.6 and so
// level 90.
int Level(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

bool Audio::Init(bool withDevice) {
  State& st = St();
  if (st.open) return true;
  // Headless: SDL's dummy driver consumes the mix at real speed without a sound card.
  if (!withDevice) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  std::string why;
  const MixerLibrary* mix = LoadMixer(&why);
  if (!mix) {
    Debug::LogWarning("no sound: " + why + "; sources keep their state silently");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("no sound: ") + SDL_GetError() + "; sources keep their state silently");
    return false;
  }
  if (mix->OpenAudio(ClipSynth::kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Debug::LogWarning(std::string("no sound: ") + Mix_GetError() + "; sources keep their state silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix->AllocateChannels(kChannels);
  st.mix = mix;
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
  st.mix->HaltChannel(-1);
#ifndef __EMSCRIPTEN__
  if (st.preparer.joinable()) st.preparer.join();
#endif
  for (auto& [name, c] : st.clips)
    if (c.chunk) st.mix->FreeChunk(c.chunk);
  st.clips.clear();
  std::fill(st.owners.begin(), st.owners.end(), nullptr);
  st.mix->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  st.open = false;
  st.mix = nullptr;
}

bool Audio::StartRecording(const std::string& path, std::string* why) {
  if (!MixRecorder::Start(path, Time::realtimeSinceStartup, why)) return false;
  // MixRecorder::Start leaves master and pause as they were, so both are set from the listener
  // before any time is mixed.
  MixRecorder::SetMaster(AudioListener::volume(), Time::realtimeSinceStartup);
  MixRecorder::Pause(AudioListener::pause(), Time::realtimeSinceStartup);
  Debug::Log("audio: recording what the mixer plays to " + path);
  return true;
}

bool Audio::StopRecording(std::string* why) { return MixRecorder::Stop(Time::realtimeSinceStartup, why); }

bool Audio::recording() { return MixRecorder::active(); }

float Audio::ClipLength(const std::string& clip) {
  // Reads the catalogue, not the rendered clips, so lengths are the same before Init and after
  // Shutdown.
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
    Mix_Chunk* chunk = st.mix->QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples->data())),
                                             static_cast<Uint32>(samples->size() * sizeof(int16_t)));
    it = st.clips.emplace(clip, Clip{std::move(samples), chunk}).first;
  }
  if (!it->second.chunk) return -1;
  int ch = st.mix->PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return -1;
  st.owners[ch] = owner;
  st.mix->Volume(ch, Level(volume));
  if (AudioListener::pause()) st.mix->Pause(ch);
  return ch;
}

void Halt(int channel, const void* owner) {
  MixRecorder::Halt(owner, Time::realtimeSinceStartup);
  State& st = St();
  if (!st.open || channel < 0 || channel >= kChannels || st.owners[channel] != owner) return;
  st.owners[channel] = nullptr;
  st.mix->HaltChannel(channel);
}

void SetVolume(int channel, const void* owner, float volume) {
  MixRecorder::SetVolume(owner, volume, Time::realtimeSinceStartup);
  State& st = St();
  if (!st.open || channel < 0 || channel >= kChannels || st.owners[channel] != owner) return;
  st.mix->Volume(channel, Level(volume));
}

bool Playing(int channel, const void* owner) {
  State& st = St();
  return st.open && channel >= 0 && channel < kChannels && st.owners[channel] == owner && st.mix->Playing(channel);
}

void Pause(bool paused) {
  MixRecorder::Pause(paused, Time::realtimeSinceStartup);
  State& st = St();
  if (!st.open) return;
  if (paused)
    st.mix->Pause(-1);
  else
    st.mix->Resume(-1);
}

void SetMaster(float volume) {
  MixRecorder::SetMaster(volume, Time::realtimeSinceStartup);
  State& st = St();
  if (st.open) st.mix->MasterVolume(Level(volume));
}

}  // namespace Mixer
