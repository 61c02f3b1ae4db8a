// The scripted driver: runs one command a line against the live runtime (wait, frames,
// wait-scene, wait-active, tap, tap-at, call, get, set, wait-get, screenshot, dump, quit).
// Words are split by spaces; "double quotes" keep spaces in one word; '#' starts a comment.
// Leans on the frame loop, SceneQuery, FieldPath, SceneDump and ScreenCapture.
#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct LineRun;  // a line on its way through the driver (ScriptRunner.cpp)

struct ScriptFailure {
  int line = 0;
  std::string message;
  // "script:LINE: message"
  std::string ToString() const;
};

struct ScriptResult {
  std::vector<ScriptFailure> failures;
  std::vector<std::string> printed;  // what `get` printed, in order
  bool quit = false;                 // the script ended with `quit`
  int commandsRun = 0;

  bool ok() const { return failures.empty(); }
  // Every failure as "script:LINE: message", one a line.
  std::string Report() const;
};

class ScriptRunner {
 public:
  struct Options {
    // Seconds of the runtime's real clock that the waiting commands wait when no TIMEOUT is given.
    double defaultTimeout = 30;
    // Runs one frame. Default Runtime::Tick; the program passes its paced frame in a window.
    std::function<void()> tick;
    // Where `get` prints its lines and where failures are reported as they happen (may be null).
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
    // Lines queued with QueueText/QueueLine: told when each ends, with its number, whether it
    // passed, what it printed (`get`'s line, `dump -`'s JSON) and its failure as "script:N: ...".
    std::function<void(int line, bool ok, const std::string& printed, const std::string& failure)> lineEnded;
  };

  ScriptRunner();
  explicit ScriptRunner(Options options);
  ~ScriptRunner();
  ScriptRunner(ScriptRunner&&) noexcept;

  // Checks every line first (all mistakes are reported and nothing runs), then runs the lines
  // in order and stops at the first failing one.
  ScriptResult RunText(std::string_view text);
  // The check of RunText alone: every line's mistakes, nothing run (the program checks a script
  // before it touches storage).
  ScriptResult CheckText(std::string_view text);
  // RunText on a file's content; a file that cannot be read is a failure at line 0.
  ScriptResult RunFile(const std::string& path);
  // Runs lines as they arrive (stdin): each line is checked and run on its own, a failing line is
  // reported and the run goes on, so an interactive session survives a typo.
  ScriptResult RunStream(std::istream& in);

  // Lines run between frames that the caller runs (the page, whose frames come from the
  // browser): queue them, then call Advance once after every frame. The same commands, checks,
  // waits and messages as RunText and RunStream; waits count frames and the runtime's real clock.
  //
  // Checks every line of the text as RunText does and queues them; false (the failures are in
  // result()) when a line fails its check, and then nothing is queued.
  bool QueueText(std::string_view text);
  // Checks one line as RunStream does and queues it (a failing check is reported and told to
  // lineEnded at once). Returns the line's number.
  int QueueLine(std::string_view line);
  // Runs queued lines until one waits for frames or none is left; true while a line waits or
  // more are queued. A queued text stops at its first failing line; `quit` drops every line.
  bool Advance();
  // Ends the waiting line as failed: the game threw `message` during a frame.
  void FailWaiting(const std::string& message);
  // Whether a queued line is waiting or still to run.
  bool Busy() const;
  // What the queued lines did so far.
  const ScriptResult& result();

  // The command names, in the order of the table (for help texts).
  static std::vector<std::string> CommandNames();
  // One usage line per command.
  static std::string Usage();

 private:
  struct Queue;
  bool Check(std::string_view line, int number, std::vector<std::string>& words, ScriptResult& result);
  // Checks every line; the lines with a command, with their numbers.
  std::vector<std::pair<int, std::vector<std::string>>> CheckLines(std::string_view text, ScriptResult& result);
  bool Execute(const std::vector<std::string>& words, int number, ScriptResult& result);
  bool EndLine(ScriptResult& result, LineRun& run);
  void Fail(ScriptResult& result, int line, const std::string& message);
  Queue& queue();
  Options options_;
  std::unique_ptr<Queue> queue_;
};
