// Media index lines: {"path": "...", "bytes": N, "t": seconds since the epoch}.
#include "platform/device/MediaScanner.h"

#include <chrono>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/device/SystemServices.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

// Appends one JSON line for each regular file it is given to an index in the storage root, then
// passes the file on to SystemServices. Paths are handled independently, so a bad one is skipped
// without stopping the rest, and indexing a path twice adds a second line.
std::string MediaScanner::IndexPath() { return Storage::Root() + "/media-index.jsonl"; }

void MediaScanner::ScanFile(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || !Files::IsRegularFile(path)) {
      Debug::LogWarning("media scanner: " + path + " is not a file; not indexed");
      continue;
    }
    double t = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    nlohmann::ordered_json line{{"path", path}, {"bytes", size}, {"t", t}};
    std::string err;
    if (!Files::Append(IndexPath(), line.dump() + "\n", &err))
      Debug::LogError("media scanner: cannot write " + IndexPath() + ": " + err);
    else
      Debug::Log("media scanner: indexed " + path);
    // Reached even when the index line could not be written; only a path that is not a regular
    // file skips it.
    SystemServices::PublishPicture(path);
  }
}
