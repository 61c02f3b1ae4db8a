// The flag table and its parser. Adding a flag is one line in kFlags: its name, the name of its
// value (null for a switch), its help text, and the function that stores it.
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <functional>

namespace {

using Apply = std::function<std::string(CommandLineOptions&, const std::string& value)>;

// One row of the table. The parser calls apply for switches too, with an empty value, and puts the
// flag's name in front of whatever message comes back.
struct FlagEntry {
  const char* name;
  const char* value;  // null: a switch without a value
  const char* help;
  Apply apply;        // returns what is wrong with the value, or empty
};

// A whole number from lo to hi, or nullopt.
std::optional<long long> WholeNumber(const std::string& text, long long lo, long long hi) {
  // Without this check empty text would pass as 0: strtoll converts nothing, sets no error and
  // leaves end at the start, which is also the end of the text.
  if (text.empty()) return std::nullopt;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // Comparing end with the end of the text refuses trailing characters such as "12x". Leading
  // blanks and a sign are accepted by strtoll, so "+5" reads as 5.
  if (errno != 0 || end != text.c_str() + text.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

// Builds the function that stores a bounded number in the given field. The bounds must fit an int,
// because the result is cast after the range check. The text behind what is captured as a pointer,
// so it has to outlive the table, as a string literal does.
Apply Int(int CommandLineOptions::*field, long long lo, long long hi, const char* what) {
  return [=](CommandLineOptions& o, const std::string& v) -> std::string {
    auto n = WholeNumber(v, lo, hi);
    if (!n) return std::string("expects ") + what + ", got \"" + v + "\"";
    o.*field = static_cast<int>(*n);
    return {};
  };
}

// An empty value can arrive from "--report=" and is refused, leaving the field as it was.
Apply Text(std::string CommandLineOptions::*field) {
  return [=](CommandLineOptions& o, const std::string& v) -> std::string {
    if (v.empty()) return "expects a value, got an empty one";
    o.*field = v;
    return {};
  };
}

// A switch can only turn its field on; giving it twice changes nothing.
Apply Switch(bool CommandLineOptions::*field) {
  return [=](CommandLineOptions& o, const std::string&) -> std::string {
    o.*field = true;
    return {};
  };
}

// Seeds use strtoull because WholeNumber ends at the largest long long. strtoull would turn "-1"
// into the largest unsigned value without an error, so a leading sign is refused first.
std::string ApplySeed(CommandLineOptions& o, const std::string& v) {
  if (v.empty() || v[0] == '-' || v[0] == '+') return "expects a whole number from 0 up, got \"" + v + "\"";
  errno = 0;
  char* end = nullptr;
  unsigned long long n = std::strtoull(v.c_str(), &end, 10);
  if (errno != 0 || end != v.c_str() + v.size()) return "expects a whole number from 0 up, got \"" + v + "\"";
  o.seed = n;
  return {};
}

// Splits at the first x: "720x1280" gives 720 and 1280, while "720x1280x2" fails because "1280x2"
// is no number. Both halves are checked before either is stored, so a bad value never changes just
// one side.
std::string ApplySize(CommandLineOptions& o, const std::string& v) {
  size_t x = v.find('x');
  std::optional<long long> w, h;
  if (x != std::string::npos) {
    w = WholeNumber(v.substr(0, x), 16, 8192);
    h = WholeNumber(v.substr(x + 1), 16, 8192);
  }
  if (!w || !h) return "expects WIDTHxHEIGHT with each from 16 to 8192 (for example 720x1280), got \"" + v + "\"";
  o.width = static_cast<int>(*w);
  o.height = static_cast<int>(*h);
  return {};
}

std::string ApplyContests(CommandLineOptions& o, const std::string& v) {
  auto n = WholeNumber(v, 1, 100000);
  if (!n) return "expects a number of contests from 1 to 100000, got \"" + v + "\"";
  o.contests = static_cast<int>(*n);
  return {};
}

std::string ApplyContestsPerDay(CommandLineOptions& o, const std::string& v) {
  auto n = WholeNumber(v, 1, 100000);
  if (!n) return "expects a number of contests from 1 to 100000, got \"" + v + "\"";
  o.contestsPerDay = static_cast<int>(*n);
  return {};
}

// The accepted names come from ParseAutoplayStrategy, but the message here and the help text in
// the table list them by hand, so a new strategy has to be added in all three places.
std::string ApplyStrategy(CommandLineOptions& o, const std::string& v) {
  auto s = ParseAutoplayStrategy(v);
  if (!s) return "expects random, best or saver, got \"" + v + "\"";
  o.strategy = *s;
  return {};
}

std::string ApplyAds(CommandLineOptions& o, const std::string& v) {
  if (v != "fill" && v != "nofill" && v != "flaky") return "expects fill, nofill or flaky, got \"" + v + "\"";
  o.settings.adsMode = v;
  return {};
}

std::string ApplyDate(CommandLineOptions& o, const std::string& v) {
  auto d = DailyReward::ParseDate(v);
  if (!d) return "expects a date YYYY-MM-DD from 1970-01-01 (for example 2027-01-04), got \"" + v + "\"";
  o.date = *d;
  return {};
}

// The table is built on the first call and never changes afterwards, so the pointers that Find
// returns stay valid. Its order is also the order of the help text and of FlagNames.
const std::vector<FlagEntry>& Flags() {
  static const std::vector<FlagEntry> flags = {
      {"--data-dir", "DIR", "folder of the emulated phone storage (default ~/.local/share/dress-duel/device)",
       Text(&CommandLineOptions::dataDir)},
      {"--headless", nullptr, "no window: draw offscreen and run the virtual clock as fast as possible",
       Switch(&CommandLineOptions::headless)},
      {"--seed", "N", "seed of the shared random generator (default: from the clock, logged)", ApplySeed},
      {"--fps", "N", "frames per second, 1 to 1000 (default 60; headless: the virtual clock's step)",
       Int(&CommandLineOptions::fps, 1, 1000, "frames per second from 1 to 1000")},
      {"--size", "WxH", "logical screen size (default 720x1280)", ApplySize},
      {"--scene", "NAME", "start in this scene instead of \"Consent\"", Text(&CommandLineOptions::scene)},
      {"--script", "FILE|-", "run driver commands from FILE, or from stdin with -; the run ends with it",
       Text(&CommandLineOptions::script)},
      {"--autoplay", nullptr, "a bot plays contests", Switch(&CommandLineOptions::autoplay)},
      {"--contests", "N", "contests the bot plays with --autoplay (default 1)", ApplyContests},
      {"--report", "FILE", "where --autoplay writes its report", Text(&CommandLineOptions::reportPath)},
      {"--strategy", "random|best|saver", "how the --autoplay bot chooses its looks and purchases (default random)",
       ApplyStrategy},
      {"--contests-per-day", "N",
       "the --autoplay bot's date moves on a day after every N contests (default 5; from --date or today)",
       ApplyContestsPerDay},
      {"--log", "FILE", "also append the debug log to FILE", Text(&CommandLineOptions::logPath)},
      {"--audio-out", "FILE.wav", "write what the mixer plays to FILE.wav (16-bit stereo 44.1 kHz, on the frames' clock)",
       Text(&CommandLineOptions::audioOut)},
      {"--ads", "fill|nofill|flaky", "how the simulated ad networks answer loads (default: device.json, else fill)",
       ApplyAds},
      {"--ads-autoclose", nullptr, "adverts close themselves when their count-down ends (always so headless)",
       [](CommandLineOptions& o, const std::string&) -> std::string {
         // This field sits inside the nested settings, which a pointer to a member of
         // CommandLineOptions can't reach, so the row has its own lambda instead of Switch.
         o.settings.adsAutoclose = true;
         return {};
       }},
      {"--promo-base", "URL", "base address of the cross-promotion catalogue and icons",
       [](CommandLineOptions& o, const std::string& v) -> std::string {
         if (v.empty()) return "expects an address, got an empty one";
         o.settings.promoBase = v;
         return {};
       }},
      {"--date", "YYYY-MM-DD", "today's date for the daily reward (default: the system clock's local date)",
       ApplyDate},
      {"--help", nullptr, "print this help and exit", Switch(&CommandLineOptions::help)},
      {"--version", nullptr, "print the version and exit", Switch(&CommandLineOptions::version)},
  };
  return flags;
}

// Matches the full name exactly, dashes included; null when no row has it.
const FlagEntry* Find(const std::string& name) {
  for (const auto& f : Flags())
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace

// Applies the flags from left to right, so a repeated flag keeps its last value. The first problem
// ends the parse with ok false, and the options then still hold what earlier flags stored.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult r;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    // Only the first equals sign splits, so "--report=a=b.json" gives the value "a=b.json". An
    // argument without the leading "--" is left whole.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const FlagEntry* flag = Find(arg);
    if (!flag) {
      r.ok = false;
      r.error = arg.rfind("-", 0) == 0 ? "unknown flag " + arg : "unexpected argument \"" + arg + "\"";
      return r;
    }
    std::string value;
    if (flag->value) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it begins with, which lets "--script -" mean stdin.
        // Advancing i keeps the loop from reading the value as a flag.
        value = args[++i];
      } else {
        r.ok = false;
        r.error = std::string(flag->name) + " needs a value: " + flag->name + " " + flag->value;
        return r;
      }
    } else if (inlineValue) {
      // "--headless=0" is an error, so nobody gets the switch turned on while asking for the
      // opposite.
      r.ok = false;
      r.error = std::string(flag->name) + " takes no value";
      return r;
    }
    // The reason reads on from the flag's name, as in: --fps expects frames per second from 1 to
    // 1000, got "0".
    if (std::string why = flag->apply(r.options, value); !why.empty()) {
      r.ok = false;
      r.error = std::string(flag->name) + " " + why;
      return r;
    }
  }
  return r;
}

std::string UsageText() {
  std::string out = "usage: dressduel [flags]\n\nflags:\n";
  for (const auto& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    // Help texts line up at column 28. A left part that is already 28 characters or longer gets
    // two spaces instead, so it never runs into its help.
    if (left.size() < 28) left.resize(28, ' ');
    else left += "  ";
    out += left + f.help + "\n";
  }
  return out;
}

// Looks at each argument alone, so a value has to be joined to its flag: "--fps=30" is kept whole,
// but a separate "30" counts as ignored. Values aren't checked here; that is left to
// ParseCommandLine. The ignored list may be null, and its names lose their leading "--" and
// anything from the equals sign on.
std::vector<std::string> ArgumentsNamingFlags(const std::vector<std::string>& args, std::vector<std::string>* ignored) {
  std::vector<std::string> kept;
  for (const std::string& arg : args) {
    const std::string name = arg.substr(0, arg.find('='));
    if (Find(name)) {
      kept.push_back(arg);
    } else if (ignored) {
      ignored->push_back(name.rfind("--", 0) == 0 ? name.substr(2) : name);
    }
  }
  return kept;
}

std::vector<std::string> FlagNames() {
  std::vector<std::string> out;
  for (const auto& f : Flags()) out.push_back(f.name);
  return out;
}
