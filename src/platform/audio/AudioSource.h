// Audio sources play synthesised clips by name ("click", "coins", "music_menu", ...). The
// global pause and master volume silence everything (full-screen adverts use them). Headless
// runs keep the same play/stop state with no sound device, so tests can assert what played, and
// can record what a player would hear (Audio::StartRecording, the --audio-out flag).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

// What the player allows to be heard: sound effects and music, switched apart.
struct AudioSwitches {
  bool sound = true;
  bool music = true;
};

class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;

  ~AudioSource() override;
  // Starts the clip from its beginning (restarts it if playing); nothing when disabled.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Music clips are named "music_..."; everything else is a sound effect.
  bool isMusic() const;
  // The volume the mixer plays: `volume`, or 0 while the player's switch for this kind is off.
  float EffectiveVolume() const;
  int playCount() const { return playCount_; }

  std::string TypeName() const override { return "AudioSource"; }
  std::string Describe() const override { return clip + (playing_ ? " (playing)" : ""); }
  void Reflect(Reflector& r) override { r.Field("clip", clip); }
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // The play starts since the last ClearHistory, in order (clip names), for tests: the latest
  // 512 to 1024 of them.
  static const std::vector<std::string>& History();
  static void ClearHistory();

 private:
  bool playing_ = false;
  int playCount_ = 0;
  double endsAt_ = 0;
  int channel_ = -1;
  float appliedVolume_ = 1;
};

class AudioListener {
 public:
  static void SetPause(bool paused);
  static bool pause();
  static void SetVolume(float volume);
  static float volume();
  // Where the player's sound and music switches come from (the program points this at the saved
  // settings); unset, both are on. Every source asks when it starts and again each frame, so a
  // switch turned on any screen takes effect at once without that screen's code knowing.
  static void SetSwitches(std::function<AudioSwitches()> source);
  static AudioSwitches switches();
};

// Clip registry and output device; the app starts it (withDevice=false: SDL's dummy driver, for
// headless runs). Without Init, sources keep their state and clip lengths but make no sound.
class Audio {
 public:
  static bool Init(bool withDevice);
  static void Shutdown();
  // Makes the clips not played yet, once the first frame is painted (the app calls it every frame
  // after that; nothing once they are made, or without Init).
  static void PrepareClips();
  // Length of a clip in seconds (0 if unknown); known without Init.
  static float ClipLength(const std::string& clip);
  // Records what the mixer plays from now on into a 16-bit stereo 44.1 kHz WAV file, mixed in
  // software on the runtime's real clock (device or not): sample n sounds n / 44100 s after this
  // call. False with *why when the file cannot be created.
  static bool StartRecording(const std::string& path, std::string* why = nullptr);
  // Ends the recording at the current time; false with *why when a write of it failed.
  static bool StopRecording(std::string* why = nullptr);
  static bool recording();
};
