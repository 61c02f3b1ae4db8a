// Reads what --audio-out and Audio::StartRecording write: a 16-bit PCM WAV file, checked against
// its own header, with loudness measures over spans of time for tests that ask when sound plays.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct WavFile {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved

  double seconds() const { return channels && rate ? static_cast<double>(samples.size()) / channels / rate : 0; }
  size_t FrameAt(double t) const {
    double f = std::round(t * rate);
    return f <= 0 ? 0 : std::min(static_cast<size_t>(f), samples.size() / std::max(1, channels));
  }
  // Root mean square of [from, to) seconds, 0..1 of full scale.
  double Rms(double from, double to) const {
    size_t a = FrameAt(from) * channels, b = FrameAt(to) * channels;
    if (b <= a) return 0;
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(b - a)) / 32768.0;
  }
  // Largest absolute sample of [from, to) seconds.
  int Peak(double from, double to) const {
    int peak = 0;
    for (size_t i = FrameAt(from) * channels, b = FrameAt(to) * channels; i < b; ++i)
      peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
  }
};

// Parses the file; a header that disagrees with the file's length fails the test.
inline WavFile ReadWav(const std::string& path) {
  WavFile w;
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
  };
  auto u16 = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  EXPECT_GE(bytes.size(), 44u) << path;
  if (bytes.size() < 44) return w;
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1) << "PCM";
  EXPECT_EQ(u16(34), 16) << "bits per sample";
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(u32(4), bytes.size() - 8) << "RIFF size";
  EXPECT_EQ(u32(40), bytes.size() - 44) << "data size";
  w.channels = u16(22);
  w.rate = static_cast<int>(u32(24));
  EXPECT_EQ(u32(28), static_cast<uint32_t>(w.rate * w.channels * 2)) << "byte rate";
  w.samples.resize((bytes.size() - 44) / 2);
  for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<int16_t>(u16(44 + 2 * i));
  return w;
}
