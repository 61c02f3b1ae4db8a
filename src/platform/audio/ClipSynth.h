// The game's sounds, synthesised at start instead of read from files: interface blips, coin and
// result jingles, the count-down tick and two music loops. 44.1 kHz stereo, 16-bit samples.
// Pure arithmetic; no SDL here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ClipSpec {
  const char* name;
  float seconds;
  bool loops;  // written to loop seamlessly
};

namespace ClipSynth {
inline constexpr int kRate = 44100;
// Every clip the game may play, by name.
const std::vector<ClipSpec>& Catalogue();
// The clip's spec, or null for an unknown name.
const ClipSpec* Find(const std::string& name);
// Interleaved stereo samples of the clip (empty for an unknown name).
std::vector<int16_t> Render(const std::string& name);
}  // namespace ClipSynth
