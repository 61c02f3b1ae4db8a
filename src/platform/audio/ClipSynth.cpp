// Clip synthesis: a few oscillators with envelopes (bells for pings and coins, band-limited saws
// for the brassy jingles), summed into a float buffer and scaled to the clip's loudness.
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <mutex>

namespace {

constexpr float kPi = 3.14159265f;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Buffer {
  std::vector<float> l, r;
  explicit Buffer(float seconds) : l(static_cast<size_t>(seconds * ClipSynth::kRate)), r(l.size()) {}
  size_t size() const { return l.size(); }
};

float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// Sum of the first harmonics of a saw (odd ones only: a square), stopping below 16 kHz, so the
// bright waves do not fold back into a hiss of aliased partials.
float Additive(float phase, float freq, bool oddOnly) {
  float v = 0;
  for (int k = 1; k <= 16 && k * freq < 16000; k += oddOnly ? 2 : 1) v += std::sin(2 * kPi * k * phase) / k;
  return v * (oddOnly ? 0.75f : 0.55f);
}

float Osc(Wave w, float phase, float freq, uint32_t& noise) {
  switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * phase);
    case Wave::Triangle: {
      float f = phase - std::floor(phase);
      return 4 * std::fabs(f - 0.5f) - 1;
    }
    case Wave::Square: return Additive(phase, freq, true);
    case Wave::Saw: return Additive(phase, freq, false);
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
  }
  return 0;
}

// One note: attack then exponential decay; `glide` bends the pitch toward freq*glide.
void Note(Buffer& b, float at, float len, float freq, float amp, Wave w, float decay = 6, float pan = 0,
          float glide = 1, float attack = 0.004f) {
  size_t start = static_cast<size_t>(at * ClipSynth::kRate);
  size_t n = static_cast<size_t>(len * ClipSynth::kRate);
  uint32_t noise = 12345u + static_cast<uint32_t>(freq);
  float phase = 0;
  float gl = std::max(0.0f, pan) , gr = std::max(0.0f, -pan);
  float left = 1 - gl * 0.6f, right = 1 - gr * 0.6f;
  for (size_t i = 0; i < n && start + i < b.size(); ++i) {
    float t = static_cast<float>(i) / ClipSynth::kRate;
    float u = t / len;
    float f = freq * (1 + (glide - 1) * u);
    phase += f / ClipSynth::kRate;
    float env = (t < attack ? t / attack : 1.0f) * std::exp(-decay * t);
    env *= std::min(1.0f, (len - t) / 0.01f);  // no click at the end
    float v = Osc(w, phase, f, noise) * amp * env;
    b.l[start + i] += v * left;
    b.r[start + i] += v * right;
  }
}

// A bell or coin ping: a sine with a few inharmonic partials that die away faster than it does.
void Bell(Buffer& b, float at, float len, float freq, float amp, float decay, float pan = 0) {
  Note(b, at, len, freq, amp, Wave::Sine, decay, pan, 1, 0.002f);
  Note(b, at, len, freq * 2.0f, amp * 0.35f, Wave::Sine, decay * 1.6f, pan, 1, 0.002f);
  Note(b, at, len, freq * 2.76f, amp * 0.22f, Wave::Sine, decay * 2.6f, pan, 1, 0.002f);
  Note(b, at, len * 0.5f, freq * 5.4f, amp * 0.1f, Wave::Sine, decay * 5, pan, 1, 0.001f);
}

// A held brassy note that wobbles (the last, long note of a "wah-wah" sting).
void Wobble(Buffer& b, float at, float len, float freq, float amp, float rate, float depth) {
  size_t start = static_cast<size_t>(at * ClipSynth::kRate);
  size_t n = static_cast<size_t>(len * ClipSynth::kRate);
  uint32_t noise = 1;
  float phase = 0;
  for (size_t i = 0; i < n && start + i < b.size(); ++i) {
    float t = static_cast<float>(i) / ClipSynth::kRate;
    float f = freq * (1 + depth * std::sin(2 * kPi * rate * t)) * (1 - 0.03f * t / len);
    phase += f / ClipSynth::kRate;
    float env = std::min(1.0f, t / 0.03f) * std::min(1.0f, (len - t) / 0.25f);
    float v = Osc(Wave::Saw, phase, f, noise) * amp * env;
    b.l[start + i] += v;
    b.r[start + i] += v;
  }
}

void Chord(Buffer& b, float at, float len, std::initializer_list<int> notes, float amp, Wave w, float decay) {
  float pan = -0.3f;
  for (int n : notes) {
    Note(b, at, len, Midi(n), amp, w, decay, pan, 1, 0.05f);
    pan += 0.3f;
  }
}

// Scales the clip so that its loudest sample reaches `target` of full scale: effects sit near 0.7,
// music lower, so that a tap or a jingle is heard over the music it plays on.
std::vector<int16_t> Finish(const Buffer& b, float target) {
  float peak = 0;
  for (size_t i = 0; i < b.size(); ++i) peak = std::max({peak, std::fabs(b.l[i]), std::fabs(b.r[i])});
  float gain = peak > 0 ? target / peak : 1.0f;
  std::vector<int16_t> out(b.size() * 2);
  for (size_t i = 0; i < b.size(); ++i) {
    out[2 * i] = static_cast<int16_t>(std::clamp(b.l[i] * gain, -1.0f, 1.0f) * 32000);
    out[2 * i + 1] = static_cast<int16_t>(std::clamp(b.r[i] * gain, -1.0f, 1.0f) * 32000);
  }
  return out;
}

// Four bars of chords with a bass and an arpeggio; every note ends before the loop point.
void Music(Buffer& b, float bpm, const int (&roots)[4], const bool (&minors)[4], bool drums) {
  float beat = 60.0f / bpm, bar = beat * 4;
  for (int k = 0; k < 4; ++k) {
    int root = roots[k];
    bool minor = minors[k];
    int third = root + (minor ? 3 : 4), fifth = root + 7;
    float t0 = k * bar;
    Chord(b, t0, bar * 0.98f, {root + 12, third + 12, fifth + 12}, 0.06f, Wave::Sine, 0.6f);
    for (int q = 0; q < 4; ++q) Note(b, t0 + q * beat, beat * 0.9f, Midi(root - 12), 0.22f, Wave::Triangle, 3);
    const int arp[8] = {root + 24, third + 24, fifth + 24, third + 24, root + 36, fifth + 24, third + 24, fifth + 12};
    for (int e = 0; e < 8; ++e)
      Note(b, t0 + e * beat / 2, beat / 2 * 0.95f, Midi(arp[e]), 0.07f, Wave::Triangle, 7, e % 2 ? 0.4f : -0.4f);
    if (drums)
      for (int q = 0; q < 4; ++q) {
        Note(b, t0 + q * beat, 0.18f, 110, 0.5f, Wave::Sine, 18, 0, 0.4f);             // kick
        Note(b, t0 + q * beat + beat / 2, 0.05f, 8000, 0.05f, Wave::Noise, 60, 0.2f);  // hat
      }
  }
}

}  // namespace

namespace ClipSynth {

const std::vector<ClipSpec>& Catalogue() {
  static const std::vector<ClipSpec> clips = {
      {"click", 0.07f, false},     {"category", 0.16f, false}, {"item", 0.22f, false},
      {"purchase", 0.7f, false},   {"coins", 0.4f, true},      {"win", 1.8f, false},
      {"lose", 1.8f, false},       {"tick", 1.0f, true},       {"connected", 0.6f, false},
      {"music_menu", 60.0f / 96 * 16, true},                   {"music_game", 60.0f / 120 * 16, true},
  };
  return clips;
}

const ClipSpec* Find(const std::string& name) {
  for (const ClipSpec& c : Catalogue())
    if (name == c.name) return &c;
  return nullptr;
}

std::vector<int16_t> Render(const std::string& name) {
  const ClipSpec* spec = Find(name);
  if (!spec) return {};
  Buffer b(spec->seconds);
  const std::string& n = name;
  float peak = 0.7f;
  if (n == "click") {
    // A soft "pop": a sine that jumps up an octave in a few milliseconds.
    Note(b, 0, 0.06f, 520, 0.6f, Wave::Sine, 55, 0, 2.1f, 0.001f);
    Note(b, 0, 0.012f, 2400, 0.08f, Wave::Noise, 300, 0, 1, 0.0005f);
    peak = 0.55f;
  } else if (n == "category") {
    // Two quick marimba notes going up (E6, B6).
    Bell(b, 0, 0.08f, Midi(88), 0.4f, 38);
    Bell(b, 0.065f, 0.095f, Midi(95), 0.4f, 32);
    peak = 0.55f;
  } else if (n == "item") {
    // A bright "bloop" that rises, with a little sparkle on top.
    Note(b, 0, 0.14f, Midi(76), 0.5f, Wave::Sine, 20, 0, 1.5f, 0.002f);
    Bell(b, 0.05f, 0.17f, Midi(100), 0.16f, 24, 0.3f);
    peak = 0.6f;
  } else if (n == "purchase") {
    // "Cha-ching": a fast rising bell arpeggio (C6 E6 G6 C7) over a short shimmer of noise.
    const int notes[] = {84, 88, 91, 96};
    // It starts as the item's own "bloop" of the same tap fades, so the two onsets never add up.
    const float at = 0.06f;
    for (int i = 0; i < 4; ++i)
      Bell(b, at + i * 0.06f, 0.7f - at - i * 0.06f, Midi(notes[i]), 0.35f, 7, i % 2 ? 0.25f : -0.25f);
    Note(b, at + 0.18f, 0.1f, 7000, 0.03f, Wave::Noise, 30, 0, 1, 0.005f);
    peak = 0.6f;
  } else if (n == "coins") {
    // Coins counted in: two "bling"s per loop, each a high B then E (the classic coin pickup).
    for (int i = 0; i < 2; ++i) {
      Bell(b, i * 0.2f, 0.06f, Midi(83), 0.32f, 30, i ? 0.2f : -0.2f);
      Bell(b, i * 0.2f + 0.055f, 0.14f, Midi(88), 0.36f, 22, i ? 0.2f : -0.2f);
    }
    peak = 0.55f;
  } else if (n == "win") {
    // A bright fanfare: G4 C5 E5 rising to a held C major chord with a bass and a sparkle run.
    const int notes[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) Note(b, i * 0.11f, 0.28f, Midi(notes[i]), 0.3f, Wave::Saw, 6, 0, 1, 0.01f);
    Chord(b, 0.45f, 1.3f, {72, 76, 79, 84}, 0.16f, Wave::Saw, 2.2f);
    Note(b, 0.45f, 1.3f, Midi(48), 0.35f, Wave::Triangle, 2.5f);
    const int sparkle[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i) Bell(b, 0.55f + i * 0.07f, 0.6f, Midi(sparkle[i]), 0.12f, 7, i % 2 ? 0.4f : -0.4f);
  } else if (n == "lose") {
    // "Wah wah wah waaah": three short falling notes, then a long one that wobbles and sags.
    const int notes[] = {70, 69, 68};
    for (int i = 0; i < 3; ++i) Note(b, i * 0.3f, 0.27f, Midi(notes[i]), 0.32f, Wave::Saw, 3, 0, 0.99f, 0.03f);
    Wobble(b, 0.9f, 0.9f, Midi(67), 0.32f, 6, 0.012f);
    Note(b, 0.9f, 0.9f, Midi(43), 0.22f, Wave::Triangle, 2);
    peak = 0.6f;
  } else if (n == "tick") {
    // A clock: a woodblock tick on the second and a softer tock on the half second.
    Note(b, 0, 0.05f, 1900, 0.5f, Wave::Sine, 90, 0, 0.9f, 0.0005f);
    Note(b, 0, 0.008f, 4000, 0.12f, Wave::Noise, 400, 0, 1, 0.0003f);
    Note(b, 0.5f, 0.05f, 1350, 0.32f, Wave::Sine, 90, 0, 0.9f, 0.0005f);
    Note(b, 0.5f, 0.008f, 3000, 0.08f, Wave::Noise, 400, 0, 1, 0.0003f);
    peak = 0.5f;
  } else if (n == "connected") {
    // "Opponent found": a rising two-bell chime (G5, D6) with the octave answering.
    Bell(b, 0, 0.3f, Midi(79), 0.4f, 7, -0.2f);
    Bell(b, 0.13f, 0.45f, Midi(86), 0.4f, 5, 0.2f);
    Bell(b, 0.26f, 0.34f, Midi(91), 0.18f, 6);
  } else if (n == "music_menu") {
    const int roots[4] = {60, 57, 53, 55};  // C, Am, F, G
    const bool minors[4] = {false, true, false, false};
    Music(b, 96, roots, minors, false);
    peak = 0.32f;
  } else if (n == "music_game") {
    const int roots[4] = {53, 55, 52, 57};  // F, G, Em, Am
    const bool minors[4] = {false, false, true, true};
    Music(b, 120, roots, minors, true);
    peak = 0.36f;
  }
  return Finish(b, peak);
}

namespace {

struct Made {
  std::once_flag once;
  std::atomic<bool> ready{false};
  std::shared_ptr<const std::vector<int16_t>> pcm;
};

// One entry per catalogue clip; never freed, so a maker still running at exit has somewhere to put it.
Made* MadeClips() {
  static Made* made = new Made[Catalogue().size()];
  return made;
}

int IndexOf(const std::string& name) {
  const auto& clips = Catalogue();
  for (size_t i = 0; i < clips.size(); ++i)
    if (name == clips[i].name) return static_cast<int>(i);
  return -1;
}

Made& MakeOnce(int index) {
  Made& m = MadeClips()[index];
  std::call_once(m.once, [&] {
    m.pcm = std::make_shared<const std::vector<int16_t>>(Render(Catalogue()[index].name));
    m.ready.store(true, std::memory_order_release);
  });
  return m;
}

}  // namespace

std::shared_ptr<const std::vector<int16_t>> Shared(const std::string& name) {
  const int i = IndexOf(name);
  if (i < 0) return nullptr;
  return MakeOnce(i).pcm;
}

bool Ready(const std::string& name) {
  const int i = IndexOf(name);
  return i >= 0 && MadeClips()[i].ready.load(std::memory_order_acquire);
}

bool PrepareNext() {
  for (size_t i = 0; i < Catalogue().size(); ++i) {
    if (MadeClips()[i].ready.load(std::memory_order_acquire)) continue;
    MakeOnce(static_cast<int>(i));
    return true;
  }
  return false;
}

}  // namespace ClipSynth
