// A 16-bit PCM WAV file written in pieces: the header first, then the samples as they come, the
// header's sizes brought up to date after every piece, so the file is a valid recording at any
// moment (even of a run that was killed). Plain file output through Files; no SDL here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class WavWriter {
 public:
  // Creates (or replaces) the file with an empty recording; false with *why when it cannot.
  bool Open(const std::string& path, int rate, int channels, std::string* why);
  // Appends interleaved samples; after a failed write the writer stays failed and drops the rest.
  bool Append(const std::vector<int16_t>& samples);
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }
  uint64_t frames() const { return channels_ ? dataBytes_ / 2 / channels_ : 0; }
  // Whether the file's folder exists and the file could be created there, without creating it.
  static bool CanCreate(const std::string& path, std::string* why);

 private:
  bool Fail(const std::string& why);
  std::string path_;
  std::string error_;
  int rate_ = 0;
  int channels_ = 0;
  uint64_t dataBytes_ = 0;
  bool ok_ = false;
};
