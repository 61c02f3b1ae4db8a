// Clip synthesis: a few oscillators with envelopes, summed into a float buffer and limited.
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

constexpr float kPi = 3.14159265f;

enum class Wave { Sine, Triangle, Square, Noise };

struct Buffer {
  std::vector<float> l, r;
  explicit Buffer(float seconds) : l(static_cast<size_t>(seconds * ClipSynth::kRate)), r(l.size()) {}
  size_t size() const { return l.size(); }
};

float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

float Osc(Wave w, float phase, uint32_t& noise) {
  switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * phase);
    case Wave::Triangle: {
      float f = phase - std::floor(phase);
      return 4 * std::fabs(f - 0.5f) - 1;
    }
    case Wave::Square: return phase - std::floor(phase) < 0.5f ? 0.6f : -0.6f;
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
    float v = Osc(w, phase, noise) * amp * env;
    b.l[start + i] += v * left;
    b.r[start + i] += v * right;
  }
}

void Chord(Buffer& b, float at, float len, std::initializer_list<int> notes, float amp, Wave w, float decay) {
  float pan = -0.3f;
  for (int n : notes) {
    Note(b, at, len, Midi(n), amp, w, decay, pan, 1, 0.05f);
    pan += 0.3f;
  }
}

std::vector<int16_t> Finish(const Buffer& b) {
  float peak = 0;
  for (size_t i = 0; i < b.size(); ++i) peak = std::max({peak, std::fabs(b.l[i]), std::fabs(b.r[i])});
  float gain = peak > 0.8f ? 0.8f / peak : 1.0f;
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
      {"click", 0.06f, false},     {"category", 0.14f, false}, {"item", 0.16f, false},
      {"purchase", 0.55f, false},  {"coins", 0.4f, true},      {"win", 1.6f, false},
      {"lose", 1.3f, false},       {"tick", 0.08f, false},     {"connected", 0.45f, false},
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
  if (n == "click") {
    Note(b, 0, 0.05f, 1400, 0.5f, Wave::Sine, 60, 0, 0.7f, 0.001f);
  } else if (n == "category") {
    Note(b, 0, 0.06f, Midi(76), 0.35f, Wave::Triangle, 30);
    Note(b, 0.06f, 0.08f, Midi(83), 0.35f, Wave::Triangle, 25);
  } else if (n == "item") {
    Note(b, 0, 0.16f, Midi(81), 0.4f, Wave::Triangle, 18);
    Note(b, 0, 0.16f, Midi(93), 0.12f, Wave::Sine, 25);
  } else if (n == "purchase") {
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Note(b, i * 0.09f, 0.55f - i * 0.09f, Midi(notes[i]), 0.3f, Wave::Triangle, 6);
  } else if (n == "coins") {
    // Two coin pings per loop, evenly spaced so the loop never stutters.
    for (int i = 0; i < 2; ++i) {
      Note(b, i * 0.2f, 0.19f, Midi(88), 0.3f, Wave::Square, 22);
      Note(b, i * 0.2f + 0.05f, 0.14f, Midi(93), 0.25f, Wave::Square, 25);
    }
  } else if (n == "win") {
    const int notes[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) Note(b, i * 0.12f, 0.3f, Midi(notes[i]), 0.3f, Wave::Triangle, 5);
    Chord(b, 0.5f, 1.1f, {72, 76, 79, 84}, 0.18f, Wave::Triangle, 2.5f);
  } else if (n == "lose") {
    const int notes[] = {67, 65, 63, 60};
    for (int i = 0; i < 4; ++i) Note(b, i * 0.22f, 0.4f, Midi(notes[i]), 0.3f, Wave::Triangle, 4, 0, 0.985f);
    Note(b, 0.9f, 0.4f, Midi(48), 0.3f, Wave::Sine, 5);
  } else if (n == "tick") {
    Note(b, 0, 0.03f, 3000, 0.25f, Wave::Noise, 120, 0, 1, 0.0005f);
    Note(b, 0, 0.07f, 1800, 0.35f, Wave::Sine, 70, 0, 1, 0.0005f);
  } else if (n == "connected") {
    Note(b, 0, 0.2f, Midi(79), 0.35f, Wave::Sine, 8);
    Note(b, 0.12f, 0.33f, Midi(86), 0.35f, Wave::Sine, 6);
  } else if (n == "music_menu") {
    const int roots[4] = {60, 57, 53, 55};  // C, Am, F, G
    const bool minors[4] = {false, true, false, false};
    Music(b, 96, roots, minors, false);
  } else if (n == "music_game") {
    const int roots[4] = {53, 55, 52, 57};  // F, G, Em, Am
    const bool minors[4] = {false, false, true, true};
    Music(b, 120, roots, minors, true);
  }
  return Finish(b);
}

}  // namespace ClipSynth
