// The program behind `dressduel`: reads the command line, sets up storage, log, settings, the
// runtime and a backend, loads the first scene, then plays in a window, runs a script or lets the
// bot play. Kept apart from main() so tests can run the whole program in-process.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"

struct ScriptResult;

struct AppEnvironment {
  bool hasDisplay = false;  // DISPLAY or WAYLAND_DISPLAY is set
  std::ostream* out = nullptr;
  std::ostream* err = nullptr;
  std::istream* in = nullptr;  // for --script -
  bool installSignalHandlers = false;
};

// The environment of this process (display variables, standard streams, signal handlers on).
AppEnvironment ProcessEnvironment();

// Runs the program with the arguments after its name; returns the exit code: 0 done, 1 the run
// failed (a script line, the bot), 2 the command line was wrong.
int RunDressDuel(const std::vector<std::string>& args, const AppEnvironment& env);

// The two halves of RunDressDuel around its driver, for a frame loop that the caller runs (the
// page). StartDressDuel checks every input and sets everything up; exitCode >= 0 means the run
// ended there (help, version, a wrong input), else the game is ready for its first frame.
struct AppStart {
  int exitCode = -1;
  CommandLineOptions options;
  std::string scriptText;   // the --script FILE's content
  std::string scratchRoot;  // the bot's throw-away storage, when it plays on one
};
AppStart StartDressDuel(const std::vector<std::string>& args, const AppEnvironment& env);
// The exit code of a script run: 1 when a line or a timed routine failed (said on err).
int ScriptExitCode(const ScriptResult& result, std::ostream& err);
// Winds down: a recording ends, analytics lines reach the disk, scenes end in order, sound
// closes. Returns the run's exit code: `code`, or 1 when the recording could not be finished.
int FinishDressDuel(int code, const CommandLineOptions& options, std::ostream& err);
