// Debug log implementation: one mutex, stderr, an optional file, and registered sinks.
#include "platform/engine/Debug.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;
bool g_quiet = false;
// Built on first use, so that a sink can be registered during static initialisation.
std::map<int, Debug::Sink>& Sinks() {
  static std::map<int, Debug::Sink> sinks;
  return sinks;
}
int g_nextSink = 1;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}
}  // namespace

std::string Debug::Printable(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // With a signed char, bytes from 0x80 up would be negative and pass for control bytes; the
    // cast lets UTF-8 text through unchanged.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7f) {
      out += "\\x";
      // High digit first: a line feed, 0x0a, gives hex[0] and hex[10], written as \x0a.
      out += hex[b >> 4];
      out += hex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}

void Debug::Log(std::string_view line) { Write(LogLevel::Info, line); }
void Debug::LogWarning(std::string_view line) { Write(LogLevel::Warning, line); }
void Debug::LogError(std::string_view line) { Write(LogLevel::Error, line); }

void Debug::Write(LogLevel level, std::string_view line) {
  std::map<int, Sink> sinks;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_quiet) {
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    }
    if (g_file) {
      std::fprintf(g_file, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
      // Flushed line by line, so that what was logged before a crash is in the file.
      std::fflush(g_file);
    }
    // The copy is a snapshot: a sink removed while this line is being delivered may still receive
    // it.
    sinks = Sinks();
  }
  // Called outside the lock so that a sink may log or remove itself.
  for (auto& [id, sink] : sinks) sink(level, line);
}

bool Debug::SetLogFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_file) std::fclose(g_file);
  // The old file is closed before the new one is tried, so a failed open leaves file logging off.
  g_file = nullptr;
  if (path.empty()) return true;
  g_file = std::fopen(path.c_str(), "a");
  return g_file != nullptr;
}

void Debug::SetQuiet(bool quiet) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_quiet = quiet;
}

int Debug::AddSink(Sink sink) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Ids count up from 1 and are not reused, so a stale id cannot remove a newer sink.
  int id = g_nextSink++;
  Sinks()[id] = std::move(sink);
  return id;
}

void Debug::RemoveSink(int id) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Sinks().erase(id);
}
