// File helpers over POSIX calls, so that fsync and rename semantics are explicit.
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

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
}  // namespace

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

std::optional<std::string> Files::ReadAll(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
  struct stat old;
  if (ok && !durable && ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    swapped = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0;
  if (ok && !swapped && ::rename(tmp.c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace " + path);
    ok = false;
  }
  if (!ok || swapped) {
    ::unlink(tmp.c_str());  // after a swap it holds the old content
    if (!ok) return false;
  }
  if (durable) {
    // The rename itself is only durable once the folder's entry is on disk.
    int dfd = ::open(DirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return true;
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
  return ok;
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
  return ::unlink(path.c_str()) == 0;
}

bool Files::Move(const std::string& from, const std::string& to, std::string* error) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    SetError(error, "cannot move " + from + " to " + to);
    return false;
  }
  return true;
}
