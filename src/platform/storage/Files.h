// Whole-file reads and writes for the game's own files. Writes that must survive a crash go
// through WriteAtomic: a temporary file in the same folder, fsync, rename over the old file,
// fsync of the folder, so a reader only ever sees the old or the new content.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Files {
 public:
  static bool Exists(const std::string& path);
  static bool IsRegularFile(const std::string& path);
  // The whole file, or nullopt with the reason in *error. A file larger than maxBytes is refused
  // before any of it is read.
  static std::optional<std::string> ReadAll(const std::string& path, std::string* error = nullptr,
                                            size_t maxBytes = SIZE_MAX);
  // Replaces the file's content crash-safely. durable=false skips both fsyncs (benchmarks). A
  // failed fsync of the file or of its folder fails the write: the content may not survive a
  // power cut, so the caller must not count it as saved.
  static bool WriteAtomic(const std::string& path, std::string_view data, std::string* error = nullptr,
                          bool durable = true);
  // Plain create-or-truncate write, for files whose loss is harmless (pictures). A write that
  // fails part-way removes the file rather than leave it cut short.
  static bool WriteAll(const std::string& path, std::string_view data, std::string* error = nullptr);
  // Appends, creating the file; used for line logs. A failed append leaves the file as it was.
  static bool Append(const std::string& path, std::string_view data, std::string* error = nullptr);
  // Overwrites bytes at `offset` of an existing file, without truncating it (the header of a
  // file written in pieces, such as a sound recording). False with *error if it is not there.
  static bool WriteAt(const std::string& path, uint64_t offset, std::string_view data, std::string* error = nullptr);
  // Makes `copyPath` hold the current content of `path` (a regular file), replacing what it held:
  // a hard link under a temporary name renamed over copyPath, so that a crash leaves copyPath
  // whole, old or new, and `path` is never touched. Where the file system has no hard links the
  // content is copied through WriteAtomic instead. Its rename is flushed by the next WriteAtomic
  // (or fsync) in the same folder, which the save store does at once.
  static bool KeepCopy(const std::string& path, const std::string& copyPath, std::string* error = nullptr,
                       bool durable = true);
  // Removes a regular file; false if there was none or it could not be removed.
  static bool Delete(const std::string& path);
  // Moves a file aside (rename); false with *error on failure.
  static bool Move(const std::string& from, const std::string& to, std::string* error = nullptr);
  // Moves a damaged file aside as "<path>.damaged-<UTC time to the microsecond>Z", adding "-2",
  // "-3", ... when that name is taken; an existing file is never replaced. *aside gets the name.
  static bool MoveAside(const std::string& path, std::string* aside, std::string* error = nullptr);
  // Removes the "<name>.tmp-*" files beside `path` that a WriteAtomic killed half-way left
  // behind. They are never the file itself, which is only ever replaced by a rename.
  static void RemoveStaleTemporaries(const std::string& path);
  // Creates the folder and its missing parents. Each folder created is fsynced into its parent,
  // so that a power cut cannot lose it once this returned true; a failed fsync gives false but
  // the folders are still made. The folders it created are appended to *created, outermost
  // first (also when it fails part-way). With `syncLater`, the parents to fsync are added to it
  // (each once) instead, for the caller to flush with SyncFolders after making several folders.
  static bool MakeFolders(const std::string& path, std::vector<std::string>* created, std::string* error = nullptr,
                          std::vector<std::string>* syncLater = nullptr);
  // Fsyncs each folder; false at the first that fails, with the reason.
  static bool SyncFolders(const std::vector<std::string>& folders, std::string* error = nullptr);

  // Appends through one handle kept open between calls, for a line log written all the time (the
  // analytics events): the same result as Append without an open per call. The handle is opened
  // again when the path changes or the file was removed or replaced under it. One thread at a time.
  class Appender {
   public:
    Appender() = default;
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;
    ~Appender() { Close(); }
    bool Append(const std::string& path, std::string_view data, std::string* error = nullptr);
    void Close();
    int opens() const { return opens_; }  // how many times a file was opened (benchmarks, tests)

   private:
    std::string path_;
    int fd_ = -1;
    int opens_ = 0;
  };

  // Fault injection for tests: while set, every write whose path the predicate accepts fails
  // with "injected write failure" (as a full disk would), and so does the fsync of every folder
  // it accepts (WriteAtomic's and MakeFolders'). Pass nullptr to clear.
  static void SetWriteFault(std::function<bool(const std::string& path)> shouldFail);
  // Called after a write, append, move (with the new path) or delete has changed a file, on the
  // thread that did it. The page keeps its storage in the browser's database this way. Pass
  // nullptr to clear.
  static void SetWrittenHook(std::function<void(const std::string& path)> hook);
};
