// Shared fixture and helpers of the progress tests: a fresh storage root per test, fresh shared
// records, captured log lines, and an SHA-256 of the tests' own (FIPS 180-4) so that digests can be
// checked without the code under test.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

namespace progress_test {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// SHA-256 written from FIPS 180-4 section 6.2, independent of OpenSSL and of src/.
inline std::string FipsSha256Hex(const std::string& message) {
  static constexpr uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
      0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
      0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
      0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
      0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
      0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
      0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
  uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  auto rotr = [](uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
  // Padding works on this copy, while the length below is taken from the unpadded message.
  std::string m = message;
  uint64_t bits = static_cast<uint64_t>(message.size()) * 8;
  // Padding is one 0x80 byte, then zeros until eight bytes are left in the block for the length.
  // "abc" gets the marker and 52 zeros, reaches 56 bytes and fits one block; a 56-byte message is
  // already at 57 with the marker, so it runs on to 120 and takes two.
  m.push_back(static_cast<char>(0x80));
  while (m.size() % 64 != 56) m.push_back('\0');
  // The bit count goes in with its highest byte first. For "abc" it is 24, so seven zero bytes are
  // followed by 0x18.
  for (int i = 7; i >= 0; --i) m.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
  for (size_t block = 0; block < m.size(); block += 64) {
    uint32_t w[64];
    for (int t = 0; t < 16; ++t) {
      w[t] = 0;
      // The cast matters where char is signed: a byte such as 0x80 would otherwise sign-extend and
      // set all the higher bits of the word.
      for (int b = 0; b < 4; ++b) w[t] = (w[t] << 8) | static_cast<unsigned char>(m[block + 4 * t + b]);
    }
    for (int t = 16; t < 64; ++t) {
      uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
      uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
      w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int t = 0; t < 64; ++t) {
      uint32_t t1 = hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[t] + w[t];
      uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      // Each variable takes its neighbour's old value, so the assignments must run from hh down to
      // a; t1 and t2 are computed beforehand from the values of the round's start.
      hh = g; g = f; f = e; e = d + t1; d = c; c = b; b = a; a = t1 + t2;
    }
    h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += hh;
  }
  char out[65];
  // Each call writes eight digits and a terminator, which the next call overwrites. The last
  // terminator lands in out[64], hence the 65 bytes.
  for (int i = 0; i < 8; ++i) std::snprintf(out + 8 * i, 9, "%08x", h[i]);
  return std::string(out, 64);
}

// The digest text that the save store prescribes for a save file's content, recomputed from the file
// alone: its record with the five stripped members at their defaults, in the file's own format.
inline std::string StrippedText(const Json& file) {
  // Json is the ordered variant, so assigning to a key that exists leaves it in its place and the
  // text keeps the file's member order. A key absent from the file would be appended at the end
  // instead and change the digest.
  Json stripped = file;
  stripped["LevelIndex"] = 0;
  stripped["SelectedAvatar"] = 0;
  stripped["ProfileName"] = "";
  stripped["ProfileCreated"] = false;
  stripped["hashOfSaveData"] = "";
  // The members appended after the hash are not in the digest.
  for (const char* appended :
       {"DailyLastClaim", "DailyStreak", "CollectionsCompleted", "VariantsOwned", "VariantsWorn"})
    stripped.erase(appended);
  return stripped.dump(4);
}

inline std::string ReadFile(const std::string& path) {
  // A file that cannot be opened gives an empty string, not an error, so a caller that needs the
  // file must check for it.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  // The stream does not create folders and a failed open goes unreported here, so the folder must
  // exist before the call.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

struct LogLine {
  LogLevel level;
  std::string text;
};

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and root_ is
    // copied from it only afterwards.
    std::string tmpl = (fs::temp_directory_path() / "dd-progress-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    Storage::SetRoot(root_);
    Kite_SaveLoad::ForgetFilePath();
    Kite_SaveLoad::SetDurableWrites(true);
    Files::SetWriteFault(nullptr);
    SaveData::ResetForTesting();
    GameManager::ResetForTesting();
    // The sink is added after the resets, so lines_ starts without anything they log; tests count
    // its entries. The text is copied because a string_view does not own its characters.
    sink_ = Debug::AddSink([this](LogLevel level, std::string_view line) {
      lines_.push_back({level, std::string(line)});
    });
  }

  void TearDown() override {
    // The sink captured this, so it must be gone before the fixture is destroyed.
    Debug::RemoveSink(sink_);
    Files::SetWriteFault(nullptr);
    Kite_SaveLoad::SetDurableWrites(true);
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  std::string FolderPath() const { return Storage::PersistentDataPath(); }
  // Built here by hand and not asked of Kite_SaveLoad, so the store's own path can be checked
  // against an independent one.
  std::string SavePath() const { return FolderPath() + "/SavedGame.json"; }
  Json ReadSaveJson() const { return Json::parse(ReadFile(SavePath())); }

  bool Logged(LogLevel level, const std::string& text) const {
    for (const auto& l : lines_) {
      if (l.level == level && l.text == text) return true;
    }
    return false;
  }
  // The first captured line containing `part`, or "" if none.
  std::string LineContaining(const std::string& part) const {
    for (const auto& l : lines_) {
      if (l.text.find(part) != std::string::npos) return l.text;
    }
    return "";
  }
  // Files in the save folder whose names start with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(FolderPath())) {
      // rfind with position 0 can match only at the start of the name. Directory order is
      // unspecified, so callers should rely on the count or on a single entry.
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
    }
    return out;
  }

  std::string root_;
  int sink_ = 0;
  std::vector<LogLine> lines_;
};

// A record with every member away from its default and every lock list filled.
inline void FillRecord(SaveData& s, int listLength = 10) {
  // The hash and the members after it are not touched here; a test that needs them filled sets
  // them itself.
  s.RemoveAds = true;
  s.LevelIndex = 17;
  s.LevelsUnlocked = 6;
  s.EventsUnlocked = 2;
  s.SelectedAvatar = 3;
  s.ProfileName = "Zoë ✨";
  s.ProfileCreated = true;
  s.isSound = false;
  s.isMusic = true;
  s.isVibration = false;
  s.isRightControls = false;
  s.Coins = 123456;
  s.Players = {PlayerProps{"Ava", 100, 12, 3, false}, PlayerProps{"Mia", 80, 20, 5, true}};
  s.ModeProps = {ModeProps{false}, ModeProps{true}, ModeProps{true}, ModeProps{false}};
  auto fill = [listLength](auto& record) {
    int n = 0;
    for (auto name : record.Names()) {
      auto* list = record.List(name);
      list->clear();
      // Entry i of list n is false, that is unlocked, when i + n divides by 3. List 0 starts
      // false, true, true and list 1 true, true, false, so neighbouring lists of two or more
      // entries differ and a mix-up between them shows.
      for (int i = 0; i < listLength; ++i) list->push_back((i + n) % 3 != 0);
      ++n;
    }
  };
  fill(s.SummerFashionModeElements);
  fill(s.TrendyDressUpModeElements);
  fill(s.StyleFashionModeElements);
  fill(s.PakistanOutfitsModeElements);
}

}  // namespace progress_test
