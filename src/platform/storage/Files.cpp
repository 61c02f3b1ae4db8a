// File helpers over POSIX calls, so that fsync and rename semantics are explicit.
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#endif

namespace {
std::mutex g_faultMutex;
std::function<bool(const std::string&)> g_fault;

bool Injected(const std::string& path, std::string* error) {
  std::lock_guard<std::mutex> lock(g_faultMutex);
  if (g_fault && g_fault(path)) {
    if (error) *error = "injected write failure";
    return true;
  }
  return false;
}

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

bool WriteFd(int fd, std::string_view data, std::string* error) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "write failed");
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string DirOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::atomic<unsigned> g_tempCounter{0};

std::mutex g_hookMutex;
std::function<void(const std::string&)> g_written;

void Written(const std::string& path) {
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    hook = g_written;
  }
  if (hook) hook(path);
}

// fsync of a folder, so that the entries made in it (a rename, a new folder) survive a power cut.
bool SyncFolder(const std::string& dir, std::string* error) {
  if (Injected(dir, error)) {
    if (error) *error = "fsync of folder " + dir + " failed: injected failure";
    return false;
  }
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) {
    SetError(error, "cannot open folder " + dir + " to flush it");
    return false;
  }
  bool ok = ::fsync(dfd) == 0;
  if (!ok) SetError(error, "fsync of folder " + dir + " failed");
  ::close(dfd);
  return ok;
}

// A rename that fails with EEXIST rather than replace `to`.
int RenameNoReplace(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;  // EINVAL: a file system without the flag
#endif
  if (::link(from.c_str(), to.c_str()) == 0) {
    // If the old name cannot go, both names hold the damaged copy: nothing is lost.
    ::unlink(from.c_str());
    return 0;
  }
  if (errno == EEXIST) return -1;
  // No hard links on this file system: look, then rename (only this process writes here).
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

// "20250102T030405.678901Z" (UTC).
std::string UtcStamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
  std::tm utc{};
  gmtime_r(&secs, &utc);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%dT%H%M%S", &utc);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%06dZ", date, static_cast<int>(micros));
  return out;
}
}  // namespace

void Files::SetWrittenHook(std::function<void(const std::string& path)> hook) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_written = std::move(hook);
}

void Files::SetWriteFault(std::function<bool(const std::string&)> shouldFail) {
  std::lock_guard<std::mutex> lock(g_faultMutex);
  g_fault = std::move(shouldFail);
}

bool Files::Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool Files::IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> Files::ReadAll(const std::string& path, std::string* error, size_t maxBytes) {
  // O_NONBLOCK: a FIFO put where a file belongs would hold open() until someone writes to it.
  // Only regular files are read, and for them the flag changes nothing.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    SetError(error, "cannot open " + path);
    return std::nullopt;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = path + " is not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    if (error)
      *error = path + " is " + std::to_string(st.st_size) + " bytes, larger than the limit of " +
               std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "cannot read " + path);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    if (static_cast<size_t>(n) > maxBytes - out.size()) {  // it grew while being read
      if (error) *error = path + " is larger than the limit of " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return std::nullopt;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool Files::WriteAtomic(const std::string& path, std::string_view data, std::string* error, bool durable) {
  if (Injected(path, error)) return false;
  std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot create " + tmp);
    return false;
  }
  bool ok = WriteFd(fd, data, error);
  if (ok && durable && ::fsync(fd) != 0) {
    SetError(error, "fsync failed");
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    SetError(error, "close failed");
    ok = false;
  }
  // Without fsync, swapping the two files and removing the old one is as atomic as a rename
  // over it, and spares the flush that ext4 starts when a rename replaces a file (about
  // 100-300 us a save). With fsync the data is on disk already, so the rename costs nothing more.
  bool swapped = false;
#ifdef __linux__
  struct stat old;
  if (ok && !durable && ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    swapped = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0;
#endif
  if (ok && !swapped && ::rename(tmp.c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace " + path);
    ok = false;
  }
  if (!ok || swapped) {
    ::unlink(tmp.c_str());  // after a swap it holds the old content
    if (!ok) return false;
  }
  Written(path);
  // The rename itself is only durable once the folder's entry is on disk. The new content is in
  // place either way; a failure here says that a power cut may still bring the old one back.
  if (durable && !SyncFolder(DirOf(path), error)) return false;
  return true;
}

bool Files::KeepCopy(const std::string& path, const std::string& copyPath, std::string* error, bool durable) {
  if (Injected(copyPath, error)) return false;
  const std::string tmp =
      copyPath + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
  if (::link(path.c_str(), tmp.c_str()) == 0) {
    if (::rename(tmp.c_str(), copyPath.c_str()) != 0) {
      SetError(error, "cannot replace " + copyPath);
      ::unlink(tmp.c_str());
      return false;
    }
    Written(copyPath);
    return true;
  }
  if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK) {
    SetError(error, "cannot link " + path + " as " + tmp);
    return false;
  }
  // No hard links here (the page's file system): a copy, written as crash-safely as the original.
  std::optional<std::string> text = ReadAll(path, error);
  return text && WriteAtomic(copyPath, *text, error, durable);
}

bool Files::WriteAll(const std::string& path, std::string_view data, std::string* error) {
  if (Injected(path, error)) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot create " + path);
    return false;
  }
  bool ok = WriteFd(fd, data, error);
  if (::close(fd) != 0 && ok) {
    SetError(error, "close failed");
    ok = false;
  }
  // A write cut short (a full disk) would leave a broken file that others pick up (the gallery).
  if (!ok) ::unlink(path.c_str());
  if (ok) Written(path);
  return ok;
}

bool Files::Append(const std::string& path, std::string_view data, std::string* error) {
  if (Injected(path, error)) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot open " + path);
    return false;
  }
  struct stat st;
  const bool sized = ::fstat(fd, &st) == 0;
  bool ok = WriteFd(fd, data, error);
  // A line cut short by a full disk would glue the next line onto it: take the piece back.
  if (!ok && sized) (void)!::ftruncate(fd, st.st_size);
  ::close(fd);
  if (ok) Written(path);
  return ok;
}

bool Files::Appender::Append(const std::string& path, std::string_view data, std::string* error) {
  if (Injected(path, error)) return false;
  if (fd_ >= 0) {
    // Still the file at that path? It may have been removed or replaced since the last line.
    struct stat at, held;
    if (path != path_ || ::stat(path.c_str(), &at) != 0 || ::fstat(fd_, &held) != 0 || at.st_ino != held.st_ino ||
        at.st_dev != held.st_dev)
      Close();
  }
  if (fd_ < 0) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      SetError(error, "cannot open " + path);
      return false;
    }
    path_ = path;
    ++opens_;
  }
  struct stat st;
  const bool sized = ::fstat(fd_, &st) == 0;
  bool ok = WriteFd(fd_, data, error);
  // A line cut short by a full disk would glue the next line onto it: take the piece back.
  if (!ok && sized) (void)!::ftruncate(fd_, st.st_size);
  if (ok) Written(path);
  return ok;
}

void Files::Appender::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

bool Files::WriteAt(const std::string& path, uint64_t offset, std::string_view data, std::string* error) {
  if (Injected(path, error)) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot open " + path);
    return false;
  }
  bool ok = true;
  for (size_t done = 0; ok && done < data.size();) {
    ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetError(error, "write failed");
      ok = false;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (::close(fd) != 0 && ok) {
    SetError(error, "close failed");
    ok = false;
  }
  return ok;
}

bool Files::Delete(const std::string& path) {
  if (!IsRegularFile(path)) return false;
  if (::unlink(path.c_str()) != 0) return false;
  Written(path);
  return true;
}

bool Files::Move(const std::string& from, const std::string& to, std::string* error) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    SetError(error, "cannot move " + from + " to " + to);
    return false;
  }
  Written(to);
  return true;
}

bool Files::MoveAside(const std::string& path, std::string* aside, std::string* error) {
  const std::string base = path + ".damaged-" + UtcStamp();
  std::string candidate = base;
  for (int n = 2; n < 1000; ++n) {
    if (RenameNoReplace(path, candidate) == 0) {
      if (aside) *aside = candidate;
      Written(candidate);
      return true;
    }
    if (errno != EEXIST) {
      SetError(error, "cannot move " + path + " to " + candidate);
      return false;
    }
    candidate = base + "-" + std::to_string(n);
  }
  if (error) *error = "cannot move " + path + " aside: every name from " + base + " on is taken";
  return false;
}

void Files::RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  const std::string prefix = file.filename().string() + ".tmp-";
  std::error_code ec;
  fs::directory_iterator it(file.parent_path(), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0 && IsRegularFile(it->path().string())) Delete(it->path().string());
  }
}

bool Files::SyncFolders(const std::vector<std::string>& folders, std::string* error) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  // Side by side: each flush mostly waits for the disk (a fresh data folder has six, before the
  // first frame). The first failure in the given order is the one reported.
  if (folders.size() > 1) {
    std::vector<std::string> errors(folders.size());
    std::vector<char> ok(folders.size(), 0);
    std::vector<std::thread> others;
    for (size_t i = 1; i < folders.size(); ++i)
      others.emplace_back([&, i] { ok[i] = SyncFolder(folders[i], &errors[i]); });
    ok[0] = SyncFolder(folders[0], &errors[0]);
    for (std::thread& t : others) t.join();
    for (size_t i = 0; i < folders.size(); ++i)
      if (!ok[i]) {
        if (error) *error = errors[i];
        return false;
      }
    return true;
  }
#endif
  for (const std::string& dir : folders)
    if (!SyncFolder(dir, error)) return false;
  return true;
}

bool Files::MakeFolders(const std::string& path, std::vector<std::string>* created, std::string* error,
                        std::vector<std::string>* syncLater) {
  // The missing folders, innermost first, up to the first one that exists.
  std::vector<std::string> missing;
  std::string at = path;
  while (at.size() > 1 && at.back() == '/') at.pop_back();
  struct stat st;
  bool found = false;
  while (!at.empty()) {
    if (::stat(at.c_str(), &st) == 0) {
      found = true;
      break;
    }
    if (errno != ENOENT) {
      SetError(error, "cannot look at " + at);
      return false;
    }
    missing.push_back(at);
    std::string parent = DirOf(at);
    if (parent == at) break;
    at = parent;
  }
  if (found && !S_ISDIR(st.st_mode)) {
    if (error) *error = at + " is not a folder";
    return false;
  }
  // A flush that fails does not stop the folders below from being made: the caller that goes on
  // regardless (tests, logging only) still finds them; the result says they may not be durable.
  bool durable = true;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0755) != 0) {
      if (errno == EEXIST && ::stat(it->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;  // made meanwhile
      SetError(error, "cannot create folder " + *it);
      return false;
    }
    if (created) created->push_back(*it);
    if (syncLater) {
      if (std::find(syncLater->begin(), syncLater->end(), DirOf(*it)) == syncLater->end())
        syncLater->push_back(DirOf(*it));
      continue;
    }
    std::string why;
    if (!SyncFolder(DirOf(*it), &why) && durable) {
      durable = false;
      if (error) *error = why;
    }
  }
  return durable;
}
