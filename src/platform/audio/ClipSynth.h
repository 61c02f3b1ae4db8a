// The game's sounds, synthesised instead of read from files: interface blips, coin and result
// jingles, the count-down tick and two music loops. 44.1 kHz stereo, 16-bit samples. A clip is
// made when first asked for (or ahead of time by Prepare), once per process. Pure arithmetic; no
// SDL here.
#pragma once
#include <cstdint>
#include <memory>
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
// Interleaved stereo samples of the clip (empty for an unknown name), made anew on every call.
std::vector<int16_t> Render(const std::string& name);
// The same samples, made once per process on first use and shared by every caller; null for an
// unknown name. Any thread; a caller asking for a clip another thread is making waits for it.
std::shared_ptr<const std::vector<int16_t>> Shared(const std::string& name);
// Whether Shared has made the clip already.
bool Ready(const std::string& name);
// Makes the next clip of the catalogue that is not made yet; false when every clip is made.
bool PrepareNext();
}  // namespace ClipSynth
