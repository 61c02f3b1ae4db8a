// The `dressduel` command line: one table of flags (name, value, help, how to store it), a
// parser that turns arguments into options without side effects, and the --help text.
// Leans on AppSettings; the program (App.cpp) acts on the options.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/Autoplay.h"
#include "progress/DailyReward.h"

struct CommandLineOptions {
  std::string dataDir;               // empty: Storage::DefaultRoot()
  bool headless = false;
  std::optional<uint64_t> seed;      // absent: drawn from the clock and logged
  int fps = 60;
  int width = 720;
  int height = 1280;
  std::string scene;                 // empty: the first scene, "Consent"
  std::string script;                // a file, or "-" for stdin
  bool autoplay = false;
  std::optional<int> contests;       // autoplay only; default 1
  std::string reportPath;            // autoplay only
  std::optional<AutoplayStrategy> strategy;  // autoplay only; default random
  std::optional<int> contestsPerDay;  // autoplay only; default 5
  std::string logPath;
  std::string audioOut;              // a WAV file for what the mixer plays; empty: none
  std::optional<DailyReward::Date> date;  // today for the daily reward; absent: the system clock
  bool help = false;
  bool version = false;
  AppSettings settings;
};

struct CommandLineResult {
  bool ok = true;
  std::string error;  // what is wrong, naming the flag
  CommandLineOptions options;
};

// Parses the arguments after the program name. Flags take their value as the next argument or
// after '=' ("--fps 30", "--fps=30"). A later repeat of a flag wins.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
// The page's query becomes "--name=value" arguments, and links carry parameters of their own
// (utm_source, fbclid, gclid, ...): the arguments that name a flag of the table, in order. The
// names of the others (without their values, which may identify a person) go to *ignored.
// Values are not checked here; ParseCommandLine still refuses a bad one.
std::vector<std::string> ArgumentsNamingFlags(const std::vector<std::string>& args, std::vector<std::string>* ignored);
// The --help text: a usage line and one line per flag, from the same table the parser uses.
std::string UsageText();
// Every flag name in the table, in order (tests check that the help lists them all).
std::vector<std::string> FlagNames();
