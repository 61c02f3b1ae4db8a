// clipwav: writes every synthesised game clip to FOLDER/<name>.wav (16-bit stereo 44.1 kHz), to
// listen to them or to look at them with sox (`sox click.wav -n stat`, `... spectrogram`).
// Usage: clipwav FOLDER [CLIP...]. Leans on ClipSynth and WavWriter; needs no display or sound card.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/WavWriter.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: clipwav FOLDER [CLIP...]\n");
    return 2;
  }
  std::string folder = argv[1];
  std::vector<std::string> names;
  for (int i = 2; i < argc; ++i) names.push_back(argv[i]);
  if (names.empty())
    for (const ClipSpec& c : ClipSynth::Catalogue()) names.push_back(c.name);
  int failures = 0;
  for (const std::string& name : names) {
    if (!ClipSynth::Find(name)) {
      std::fprintf(stderr, "clipwav: no clip named \"%s\"\n", name.c_str());
      ++failures;
      continue;
    }
    WavWriter w;
    std::string why, path = folder + "/" + name + ".wav";
    if (!w.Open(path, ClipSynth::kRate, 2, &why) || !w.Append(ClipSynth::Render(name))) {
      std::fprintf(stderr, "clipwav: %s: %s\n", path.c_str(), why.empty() ? w.error().c_str() : why.c_str());
      ++failures;
      continue;
    }
    std::printf("%s\n", path.c_str());
  }
  return failures ? 1 : 0;
}
