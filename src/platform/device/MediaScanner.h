// The phone's media scanner: files it is told about become part of the gallery's index, here
// `media-index.jsonl` in the storage root, one JSON object a line. Leans on Storage and Files.
#pragma once
#include <string>
#include <vector>

class MediaScanner {
 public:
  // Indexes each existing file (path and time); a missing one is logged and skipped.
  static void ScanFile(const std::vector<std::string>& paths);
  // The index file's path.
  static std::string IndexPath();
};
