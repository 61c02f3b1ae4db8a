// Software mix for the recording: integer gains (Q16) and sums, so the result does not depend on
// the order channels are visited in. Pieces of about a second go to the WavWriter.
#include "platform/audio/MixRecorder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/WavWriter.h"

namespace {

// Keeps one voice per owner and turns the time between calls into samples. Functions that change
// what sounds first run MixTo, which renders the elapsed stretch with the old state, and only then
// apply the change. Rendered samples gather in the pending buffer and go to the writer once a
// second's worth is there, or at Stop. Everything lives in one shared State with no locking, so
// calls are expected from one thread.
constexpr int kChannels = 2;
constexpr size_t kPiece = ClipSynth::kRate * kChannels;  // one second of samples

struct Voice {
  std::shared_ptr<const std::vector<int16_t>> pcm;
  size_t frame = 0;  // next frame of the clip to sound
  bool loop = false;
  float volume = 1;
};

struct State {
  bool active = false;
  WavWriter writer;
  double startedAt = 0;
  int64_t mixed = 0;  // frames written so far
  bool paused = false;
  float master = 1;
  std::map<const void*, Voice> voices;
  std::vector<int16_t> pending;
};

State& St() {
  static auto* s = new State();
  return *s;
}

// Q16 gain: 1.0 becomes 65536 and 0.5 becomes 32768; values outside 0 to 1 are clamped first.
int32_t Gain(float v) { return static_cast<int32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65536)); }

// The result of Append is not checked here because the writer remembers its first failure, which
// Stop then reports.
void Flush(State& st) {
  st.writer.Append(st.pending);
  st.pending.clear();
}

void MixTo(double now) {
  State& st = St();
  if (!st.active) return;
  // Counted from the start of the recording, not from the last call, so rounding never adds up:
  // 1/60 s gives frame 735 and 1 s gives exactly 44100.
  int64_t target = std::llround((now - st.startedAt) * ClipSynth::kRate);
  if (target <= st.mixed) return;  // the clock never runs backwards for the file
  int64_t n = target - st.mixed;
  size_t base = st.pending.size();
  // The new stretch starts as zeros, so paused time is written as silence while the voices keep
  // their positions.
  st.pending.resize(base + static_cast<size_t>(n) * kChannels, 0);
  if (!st.paused) {
    std::vector<int64_t> acc(static_cast<size_t>(n) * kChannels, 0);
    const int32_t master = Gain(st.master);
    for (auto it = st.voices.begin(); it != st.voices.end();) {
      Voice& v = it->second;
      const std::vector<int16_t>& pcm = *v.pcm;
      const size_t frames = pcm.size() / kChannels;
      // The product of two Q16 gains needs 64 bits. Volume 0.5 under master 0.5 gives 16384, which
      // turns a sample of 8000 into 2000 after the shift below.
      const int64_t gain = (int64_t{Gain(v.volume)} * master) >> 16;
      for (int64_t i = 0; i < n && frames > 0; ++i) {
        // The wrap waits until another frame is needed, so a loop may rest at its end between
        // calls, while a one-shot stops there.
        if (v.frame >= frames) {
          if (!v.loop) break;
          v.frame = 0;
        }
        for (int c = 0; c < kChannels; ++c) acc[i * kChannels + c] += pcm[v.frame * kChannels + c] * gain;
        ++v.frame;
      }
      // A one-shot that has sounded to its end leaves the mix, as the mixer frees its channel.
      if (!v.loop && v.frame >= frames) it = st.voices.erase(it);
      else ++it;
    }
    // Clamping waits until the voices are summed: 30000 plus 10000 is held at 32767 instead of
    // wrapping to a negative sample.
    for (size_t i = 0; i < acc.size(); ++i)
      st.pending[base + i] = static_cast<int16_t>(std::clamp<int64_t>(acc[i] >> 16, -32768, 32767));
  }
  st.mixed = target;
  if (st.pending.size() >= kPiece) Flush(st);
}

// The mixer's own samples of the clip (made once per process), or none for an unknown name.
std::shared_ptr<const std::vector<int16_t>> ClipPcm(const std::string& name) {
  static const auto none = std::make_shared<const std::vector<int16_t>>();
  auto pcm = ClipSynth::Shared(name);
  return pcm ? pcm : none;
}

}  // namespace

namespace MixRecorder {

bool active() { return St().active; }

bool Start(const std::string& path, double now, std::string* why) {
  State& st = St();
  if (st.active) Stop(now, nullptr);
  st.voices.clear();
  st.pending.clear();
  st.mixed = 0;
  st.startedAt = now;
  // The recording becomes active only after the file opens; on failure MixTo and Play keep
  // returning early.
  if (!st.writer.Open(path, ClipSynth::kRate, kChannels, why)) return false;
  st.active = true;
  return true;
}

bool Stop(double now, std::string* why) {
  State& st = St();
  if (!st.active) return true;
  MixTo(now);
  Flush(st);
  st.active = false;
  st.voices.clear();
  if (!st.writer.ok()) {
    if (why) *why = st.writer.error();
    return false;
  }
  return true;
}

void Play(const void* owner, const std::string& clip, bool loop, float volume, double now) {
  State& st = St();
  if (!st.active) return;
  MixTo(now);
  auto pcm = ClipPcm(clip);
  if (pcm->empty()) {
    // A clip with no samples still replaces what the owner was playing, so the old voice goes.
    st.voices.erase(owner);
    return;
  }
  st.voices[owner] = Voice{pcm, 0, loop, volume};
}

void Halt(const void* owner, double now) {
  State& st = St();
  if (!st.active || !st.voices.count(owner)) return;
  MixTo(now);
  st.voices.erase(owner);
}

void SetVolume(const void* owner, float volume, double now) {
  State& st = St();
  auto it = st.voices.find(owner);
  if (!st.active || it == st.voices.end()) return;
  MixTo(now);
  it->second.volume = volume;
}

void Pause(bool paused, double now) {
  State& st = St();
  if (!st.active) {
    st.paused = paused;
    return;
  }
  MixTo(now);
  st.paused = paused;
}

void SetMaster(float volume, double now) {
  State& st = St();
  if (st.active) MixTo(now);
  st.master = volume;
}

void Advance(double now) { MixTo(now); }

}  // namespace MixRecorder
