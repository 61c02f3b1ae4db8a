// WAV (RIFF) writing: a 44-byte header of one "fmt " and one "data" chunk, little-endian.
#include "platform/audio/WavWriter.h"

#include <unistd.h>

#include <filesystem>

#include "platform/storage/Files.h"

namespace {

// Builds the header byte by byte, so the file is little-endian on any machine. Open creates the
// file with a header that claims no data. Append then adds samples at the end and rewrites the
// header in place with the new size. After a failure the writer refuses further samples until Open
// is called again.
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

// RIFF sizes are 32-bit: a recording past 4 GB keeps growing but its header says "as big as can be".
uint32_t Clamp32(uint64_t v) { return v > 0xffffffffull ? 0xffffffffu : static_cast<uint32_t>(v); }

std::string Header(int rate, int channels, uint64_t dataBytes) {
  std::string h;
  h += "RIFF";
  // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the data.
  Put32(h, Clamp32(36 + dataBytes));
  h += "WAVEfmt ";
  Put32(h, 16);
  Put16(h, 1);  // PCM
  Put16(h, static_cast<uint16_t>(channels));
  Put32(h, static_cast<uint32_t>(rate));
  // Bytes per second, two per sample: 44100 Hz stereo gives 176400.
  Put32(h, static_cast<uint32_t>(rate * channels * 2));
  Put16(h, static_cast<uint16_t>(channels * 2));
  Put16(h, 16);
  h += "data";
  Put32(h, Clamp32(dataBytes));
  return h;
}

}  // namespace

bool WavWriter::CanCreate(const std::string& path, std::string* why) {
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  namespace fs = std::filesystem;
  std::error_code ec;
  if (path.empty()) return fail("no file name given");
  if (fs::is_directory(path, ec)) return fail(path + " is a folder");
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return fail(path + " is not a regular file");
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as "out.wav" has no parent path and means the current folder.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return fail("there is no folder " + folder.string());
  // An existing file must itself be writable; a new one needs write and search permission on its
  // folder.
  if (fs::exists(path, ec) ? ::access(path.c_str(), W_OK) != 0 : ::access(folder.c_str(), W_OK | X_OK) != 0)
    return fail("cannot write to " + (fs::exists(path, ec) ? path : folder.string()));
  return true;
}

bool WavWriter::Open(const std::string& path, int rate, int channels, std::string* why) {
  path_ = path;
  rate_ = rate;
  channels_ = channels;
  dataBytes_ = 0;
  error_.clear();
  ok_ = Files::WriteAll(path, Header(rate, channels, 0), &error_);
  if (!ok_ && why) *why = error_;
  return ok_;
}

bool WavWriter::Fail(const std::string& why) {
  ok_ = false;
  error_ = why;
  return false;
}

bool WavWriter::Append(const std::vector<int16_t>& samples) {
  if (!ok_) return false;
  if (samples.empty()) return true;
  std::string bytes;
  bytes.resize(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Going through unsigned keeps the bit pattern: -2 becomes 0xFFFE and is stored as FE FF.
    auto v = static_cast<uint16_t>(samples[i]);
    bytes[2 * i] = static_cast<char>(v & 0xff);
    bytes[2 * i + 1] = static_cast<char>(v >> 8);
  }
  std::string why;
  if (!Files::Append(path_, bytes, &why)) return Fail(why);
  dataBytes_ += bytes.size();
  // Rewritten after the data on each append, so a run that ends without a Stop still leaves a
  // header matching the samples of the last completed append.
  if (!Files::WriteAt(path_, 0, Header(rate_, channels_, dataBytes_), &why)) return Fail(why);
  return true;
}
