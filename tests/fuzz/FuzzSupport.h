// Shared pieces of the fuzz targets: a private storage root per fuzzing process, quiet logging,
// and a check that aborts with a message (so libFuzzer saves the input as a crash).
// Leans on Storage, Files and Debug; nothing here knows a particular input.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/storage/Storage.h"

namespace fuzz {

// A fresh folder under the system's temporary folder, removed when the process ends normally.
struct Scratch {
  std::string path;
  Scratch() {
    path = (std::filesystem::temp_directory_path() / "dd-fuzz-XXXXXX").string();
    if (!::mkdtemp(path.data())) std::abort();
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline const std::string& ScratchRoot() {
  static const Scratch scratch;
  return scratch.path;
}

// Quiet log, storage laid out below the scratch root.
inline void SetUpStorage() {
  Debug::SetQuiet(true);
  Storage::SetRoot(ScratchRoot() + "/device");
}

// Removes every file of a folder (damaged copies moved aside pile up otherwise).
inline void EmptyFolder(const std::string& dir) {
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
}

[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n%s\n", what, detail.c_str());
  std::abort();
}

inline void Check(bool ok, const char* what, const std::string& detail = {}) {
  if (!ok) Fail(what, detail);
}

}  // namespace fuzz
