// The debug log: information, warning and error lines to stderr and, with --log FILE, to a file.
// Sinks let tests and the driver read what was logged. Not thread-safe beyond a mutex around
// writing; lines from worker threads are allowed.
#pragma once
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

class Debug {
 public:
  // Writes one information line.
  static void Log(std::string_view line);
  static void LogWarning(std::string_view line);
  static void LogError(std::string_view line);
  static void Write(LogLevel level, std::string_view line);
  // The text as a message may show it: control bytes (below 0x20, and 0x7f) written as \xNN, so
  // that outside input quoted in a message cannot move a terminal's cursor or forge a line.
  static std::string Printable(std::string_view text);

  // Also append every line to this file (empty path: stop). Returns false if it cannot be opened.
  static bool SetLogFile(const std::string& path);
  // Silence stderr (tests); sinks and the log file still receive lines.
  static void SetQuiet(bool quiet);

  using Sink = std::function<void(LogLevel, std::string_view)>;
  // Adds a receiver of every line; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};
