// The driver's command table and its loops. Each command has a static check (word count,
// numbers, TYPE.NAME shape) that runs before anything is played, and a run step that works on
// the live scenes between frames.
#include "platform/automation/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/automation/FieldPath.h"
#include "platform/automation/SceneDump.h"
#include "platform/automation/SceneQuery.h"
#include "platform/automation/ScreenCapture.h"
#include "platform/automation/ScriptLine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/Files.h"
#include "platform/ui/Button.h"

namespace {

using Words = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// Argument checks
// ---------------------------------------------------------------------------------------------

// A run that asks for more than this is a typo, and would hold the program for days of frames.
constexpr long kMaxFrames = 10'000'000;
// Upper bound, itself allowed, for both waits and timeouts.
constexpr double kMaxSeconds = 1'000'000;

// The whole text must be a number: "1.5s" leaves characters over and fails. strtod also accepts
// "inf" and "nan" and turns an overflow such as 1e999 into infinity; isfinite refuses those. `out`
// may be written even when the result is false.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

bool ParseCount(const std::string& text, long& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  // strtol sets errno on overflow but never clears it, so a stale value would make a good number
  // fail.
  errno = 0;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && end == text.c_str() + text.size();  // ERANGE: strtol saturated
}

std::string Seconds(double s) {
  char buf[32];
  // %g keeps six significant digits, so 2.5 gives "2.5 s" and the limit of a million gives "1e+06
  // s".
  std::snprintf(buf, sizeof buf, "%g s", s);
  return buf;
}

// "TYPE.NAME[.NAME...]" split into the type and the names below it.
bool SplitDotted(const std::string& text, std::string& type, Words& names) {
  names.clear();
  size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0) return false;
  type = text.substr(0, dot);
  size_t start = dot + 1;
  for (;;) {
    size_t next = text.find('.', start);
    // "A.b.c" gives type A and names {b, c}. An empty part, as in "A." or "A..b", is refused, so
    // success guarantees at least one name, and none of them empty.
    std::string part = text.substr(start, next == std::string::npos ? std::string::npos : next - start);
    if (part.empty()) return false;
    names.push_back(part);
    if (next == std::string::npos) break;
    start = next + 1;
  }
  return true;
}

std::string CheckSeconds(const Words& a) {
  double s;
  // The order of the tests matters: `s` has a value to compare only once the parse has succeeded.
  if (!ParseNumber(a[0], s) || s < 0 || s > kMaxSeconds)
    return "expected seconds (a number from 0 to " + Seconds(kMaxSeconds) + "), got \"" + a[0] + "\"";
  return {};
}

// `i` is where the optional timeout would stand; when the line is too short to have one, the check
// passes. Zero is refused here, unlike in CheckSeconds.
std::string CheckTimeoutAt(const Words& a, size_t i) {
  double s;
  if (a.size() > i && (!ParseNumber(a[i], s) || s <= 0 || s > kMaxSeconds))
    return "expected a timeout in seconds (a number above 0, at most " + Seconds(kMaxSeconds) + "), got \"" + a[i] +
           "\"";
  return {};
}

// Zero is allowed and ends at the first poll, before a frame has run.
std::string CheckFrames(const Words& a) {
  long n;
  if (!ParseCount(a[0], n) || n > kMaxFrames)
    return "expected a number of frames (a whole number from 0 to " + std::to_string(kMaxFrames) + "), got \"" +
           a[0] + "\"";
  return {};
}

std::string CheckTapAt(const Words& a) {
  double v;
  for (const auto& w : a)
    if (!ParseNumber(w, v)) return "expected logical screen coordinates X Y (numbers), got \"" + w + "\"";
  return {};
}

// Exactly one name may follow the type, since RunCall looks up names[0] alone.
std::string CheckOperation(const Words& a) {
  std::string type;
  Words names;
  if (!SplitDotted(a[0], type, names) || names.size() != 1)
    return "expected TYPE.OPERATION (for example ModeSelection.SelectItem), got \"" + a[0] + "\"";
  return {};
}

std::string CheckField(const Words& a) {
  std::string type;
  Words names;
  if (!SplitDotted(a[0], type, names))
    return "expected TYPE.FIELD[.FIELD...] (for example SummerFashion.playerElements.playerScoreText), got \"" +
           a[0] + "\"";
  return {};
}

// An empty word is possible because the splitter accepts a quoted "".
std::string CheckNotEmpty(const Words& a) {
  if (a[0].empty()) return "expected a name, got an empty word";
  return {};
}

// ---------------------------------------------------------------------------------------------
// Running
// ---------------------------------------------------------------------------------------------

// A command that waits for frames: it ends when `done` holds before a frame, when the real
// clock reaches `until`, or when the game quits (a success for `wait` and `frames`).
struct Wait {
  // Asked once per poll and allowed to keep state between polls, as the frame counter in RunFrames
  // does.
  std::function<bool()> done;
  // Infinity means no deadline, for commands whose own condition is bound to come.
  double until = std::numeric_limits<double>::infinity();
  // Used only to word the message; `until` is what the clock is compared with.
  double timeout = 0;
  // When set, the game quitting leaves `why` empty, so the wait ends as a success.
  bool quitIsDone = false;
  // Turns the end into the line's outcome; `why` is empty when `done` held.
  std::function<bool(const std::string& why, std::string& error)> finish;
};

// Lives only as long as StartLine, while the Wait it fills goes on living in the LineRun.
// Functions stored in a Wait must therefore hold copies of what they need and never refer to this
// object.
struct Context {
  const ScriptRunner::Options& options;
  ScriptResult& result;
  std::string& printed;  // what this line printed
  std::optional<Wait>& wait;
  bool quit = false;

  // Frames until pred holds, waiting at most `timeout` seconds of the real clock; `failed`
  // words the message from why the wait ended early.
  void Until(std::function<bool()> pred, double timeout,
             std::function<bool(const std::string& why, std::string& error)> failed) const {
    Wait w;
    w.done = std::move(pred);
    w.timeout = timeout;
    // The deadline counts from the start of the command: at 10 s on the clock with a timeout of 5,
    // the wait gives up at 15.
    w.until = Time::realtimeSinceStartup + timeout;
    // `failed` is consulted only when the wait ended early; if the condition held, the line
    // succeeds without it.
    w.finish = [failed = std::move(failed)](const std::string& why, std::string& error) {
      return why.empty() || failed(why, error);
    };
    wait = std::move(w);
  }
  double Timeout(const Words& a, size_t i) const {
    double s = options.defaultTimeout;
    // The word was already checked before the run, so the parse result is not looked at again.
    if (a.size() > i) ParseNumber(a[i], s);
    return s;
  }
  // The line goes to three places: the list for the whole run, this line's own text, and the live
  // output if there is one. endl flushes, so a reader on a pipe sees it at once.
  void Print(const std::string& line) const {
    result.printed.push_back(line);
    printed += line + "\n";
    if (options.out) *options.out << line << std::endl;
  }
};

// Whether the waiting command has ended, and if so with what outcome.
bool WaitEnded(Wait& w, bool& ok, std::string& error) {
  std::string why;
  // The condition is asked first, so it wins when it comes true in the same frame as a quit or the
  // deadline.
  if (w.done()) {
    why.clear();
  } else if (Runtime::quitRequested()) {
    if (!w.quitIsDone) why = "the game quit while waiting";
  } else if (Time::realtimeSinceStartup >= w.until - 1e-9) {
    why = "timed out after " + Seconds(w.timeout);
  } else {
    return false;
  }
  // finish has the last word and may turn a held condition into a failure, as RunWaitGet's does
  // for a bad field. Without it, an empty `why` is success.
  ok = w.finish ? w.finish(why, error) : why.empty();
  return true;
}

}  // namespace

// One line on its way through the driver: what it printed, its wait, and how it ended.
struct LineRun {
  int number = 0;
  std::string printed;
  // Set only while the command waits for frames; the loops take an empty one to mean the line has
  // ended.
  std::optional<Wait> wait;
  std::string error;
  bool ok = true;
  bool counted = false;  // the command ran (a line refused because the game quit did not)
  // Set by the `quit` command only, not when the game itself asks to quit.
  bool quit = false;
  // The game threw while this line ran it.
  void Abort(const std::string& what) {
    // Replaces any earlier error and drops the wait, so the loop driving this line sees it as
    // ended and never polls it again.
    ok = false;
    error = "the game failed during this command: " + what;
    wait.reset();
  }
};

namespace {

// Finds the component that TYPE names, with a message that says why when there is none.
Component* Target(const std::string& type, std::string& error) {
  // The second, wider search runs only after a miss, to tell a component that is switched off from
  // one that is not there.
  if (Component* c = SceneQuery::FindComponent(type)) return c;
  if (SceneQuery::ExistsInactive(type))
    error = "there is a " + type + ", but none that is active and enabled in scene \"" +
            SceneManager::ActiveSceneName() + "\"";
  else
    error = "no component " + type + " in the loaded scenes (active scene \"" + SceneManager::ActiveSceneName() +
            "\")";
  return nullptr;
}

// Words for the end of a message; looks the object up again, so it tells the state at the moment
// of failure.
std::string ObjectState(const std::string& path) {
  GameObject* o = SceneQuery::FindObject(path);
  if (!o) return "no object at that path in scene \"" + SceneManager::ActiveSceneName() + "\"";
  return o->activeInHierarchy() ? "it is active" : "it exists but is not active in the hierarchy";
}

std::string SceneList() {
  std::string out;
  for (auto& n : SceneManager::RegisteredNames()) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none registered" : out;
}

bool RunWait(Context& cx, const Words& a, std::string&) {
  double s = 0;
  ParseNumber(a[0], s);
  // Fixed once at the start. Since it is compared between frames, the wait runs to the first frame
  // boundary at or after that time; the 1e-9 forgives rounding in the sum.
  double end = Time::realtimeSinceStartup + s - 1e-9;
  Wait w;
  w.done = [end] { return Time::realtimeSinceStartup >= end; };
  // A quit during the wait makes this line succeed; the next line is the one StartLine refuses.
  w.quitIsDone = true;
  cx.wait = std::move(w);
  return true;
}

// With `frames 2` the polls ask 0 >= 2, 1 >= 2 and 2 >= 2. A frame follows each of the first two,
// and the third ends the wait.
bool RunFrames(Context& cx, const Words& a, std::string&) {
  long n = 0;
  ParseCount(a[0], n);
  Wait w;
  // Asked once before each frame: n frames run before it holds.
  w.done = [n, asked = 0L]() mutable { return asked++ >= n; };
  w.quitIsDone = true;
  cx.wait = std::move(w);
  return true;
}

bool RunWaitScene(Context& cx, const Words& a, std::string& error) {
  const std::string& name = a[0];
  // A name that is not registered fails at once, without using up the timeout.
  if (!SceneManager::IsRegistered(name)) {
    error = "no scene named \"" + name + "\" (scenes: " + SceneList() + ")";
    return false;
  }
  // The captures copy the name. `name` itself refers to the argument list, which is gone once
  // StartLine returns, while the wait is polled on later frames.
  cx.Until([name] { return SceneManager::ActiveSceneName() == name; }, cx.Timeout(a, 1),
           [name](const std::string& why, std::string& error) {
             error = why + " waiting for scene \"" + name + "\" (the active scene is \"" +
                     SceneManager::ActiveSceneName() + "\")";
             return false;
           });
  return true;
}

bool RunWaitActive(Context& cx, const Words& a, std::string&) {
  const std::string path = a[0];
  // The path is looked up anew at every poll. A kept pointer could dangle after a scene change,
  // and the object may not exist yet when the wait begins.
  auto active = [path] {
    GameObject* o = SceneQuery::FindObject(path);
    return o && o->activeInHierarchy();
  };
  cx.Until(active, cx.Timeout(a, 1), [path](const std::string& why, std::string& error) {
    error = why + " waiting for \"" + path + "\" to be active (" + ObjectState(path) + ")";
    return false;
  });
  return true;
}

// The tests go from the object to its button, so the message names the first thing that stands in
// the way. A null object or button must be ruled out before the tests that dereference it.
bool RunTap(Context&, const Words& a, std::string& error) {
  const std::string& path = a[0];
  GameObject* o = SceneQuery::FindObject(path);
  if (!o) {
    error = "cannot tap \"" + path + "\": " + ObjectState(path);
    return false;
  }
  if (!o->activeInHierarchy()) {
    error = "cannot tap \"" + path + "\": it is not active in the hierarchy";
    return false;
  }
  Button* b = o->GetComponent<Button>();
  if (!b) {
    error = "cannot tap \"" + path + "\": it has no Button";
    return false;
  }
  if (!b->enabled()) {
    error = "cannot tap \"" + path + "\": its Button is disabled";
    return false;
  }
  if (!b->interactable) {
    error = "cannot tap \"" + path + "\": its Button is not interactable";
    return false;
  }
  // As a finger: only where the button can be seen and nothing lies on top of it.
  std::string why;
  if (Input::TapButton(b, &why)) return true;
  error = "cannot tap \"" + path + "\": " + why;
  return false;
}

bool RunTapAt(Context&, const Words& a, std::string& error) {
  double x = 0, y = 0;
  ParseNumber(a[0], x);
  ParseNumber(a[1], y);
  // A tap that reaches no button is almost always a wrong coordinate in a script.
  if (Input::TapAt(static_cast<float>(x), static_cast<float>(y))) return true;
  error = "tap-at " + a[0] + " " + a[1] + ": no button took the tap (nothing there, or an image blocks it)";
  return false;
}

bool RunCall(Context&, const Words& a, std::string& error) {
  std::string type;
  Words names;
  SplitDotted(a[0], type, names);
  Component* c = Target(type, error);
  if (!c) return false;
  const OpTable* ops = c->Ops();
  const OpTable::Fn* fn = ops ? ops->Find(names[0]) : nullptr;
  if (!fn) {
    std::string list;
    if (ops)
      for (auto& n : ops->Names()) list += (list.empty() ? "" : ", ") + n;
    error = type + " has no operation " + names[0] + " (operations: " + (list.empty() ? "none" : list) + ")";
    return false;
  }
  // An operation that refuses its argument says so through Guard; the call then fails with it.
  Guard::Listener refusals;
  try {
    (*fn)(*c, a.size() > 1 ? a[1] : std::string());
  } catch (const std::exception& e) {
    error = a[0] + " failed: " + e.what();
    return false;
  }
  if (!refusals.refusals().empty()) {
    error = a[0] + " failed: " + refusals.refusals().front();
    return false;
  }
  return true;
}

// Both kinds of failure return false; `missingComponent`, when given, tells an absent component
// from a field that could not be read. RunWaitGet depends on that difference, RunGet passes null.
bool ReadField(const std::string& dotted, std::string& value, std::string& error, bool* missingComponent) {
  std::string type;
  Words names;
  SplitDotted(dotted, type, names);
  Component* c = Target(type, error);
  if (missingComponent) *missingComponent = !c;
  if (!c) return false;
  return FieldPath::Get(*c, type, names, value, error);
}

bool RunGet(Context& cx, const Words& a, std::string& error) {
  std::string value;
  if (!ReadField(a[0], value, error, nullptr)) return false;
  cx.Print(a[0] + " = " + value);
  return true;
}

// No type is asked of the script: the field that is reached decides how a[1] is parsed.
bool RunSet(Context&, const Words& a, std::string& error) {
  std::string type;
  Words names;
  SplitDotted(a[0], type, names);
  Component* c = Target(type, error);
  if (!c) return false;
  return FieldPath::Set(*c, type, names, a[1], error);
}

bool RunWaitGet(Context& cx, const Words& a, std::string&) {
  struct Seen {
    std::string last, lastError;
    bool fatal = false;
  };
  // `done` and `finish` are separate functions that must see the same state, so they share it
  // through this pointer. It also stays alive with the wait after this function returns.
  auto seen = std::make_shared<Seen>();
  const std::string field = a[0], want = a[1];
  auto matches = [seen, field, want] {
    bool missing = false;
    std::string value;
    // Cleared at each poll, or a component missing earlier would still be blamed in the timeout
    // message after it has appeared.
    seen->lastError.clear();
    if (!ReadField(field, value, seen->lastError, &missing)) {
      // A component that is not there yet may come with the next scene; a bad field never will.
      seen->fatal = !missing;
      // True here means "stop waiting", not "matched"; finish then turns it into a failure.
      return seen->fatal;
    }
    seen->last = value;
    // A comparison of texts, not of values. A float is compared in FormatFloat's form and a
    // boolean as true or false, so waiting for "1.0" never matches a float that reads "1", nor
    // does "1" match a boolean.
    return value == want;
  };
  // Built by hand, not with Until, because Until counts any held condition as success and here it
  // may have held for a fatal error.
  Wait w;
  w.done = matches;
  w.timeout = cx.Timeout(a, 2);
  w.until = Time::realtimeSinceStartup + w.timeout;
  w.finish = [seen, field, want](const std::string& why, std::string& error) {
    // Has to come before the test of `why`, which is empty in this case too.
    if (seen->fatal) {
      error = seen->lastError;
      return false;
    }
    if (why.empty()) return true;
    // Ends in the last value seen, as in "timed out after 5 s waiting for A.b = 3 (it is 2)", or
    // in the last error if the component was missing at the last poll.
    error = why + " waiting for " + field + " = " + want + " (" +
            (seen->lastError.empty() ? "it is " + seen->last : seen->lastError) + ")";
    return false;
  };
  cx.wait = std::move(w);
  return true;
}

bool RunScreenshot(Context&, const Words& a, std::string& error) {
  std::string why;
  if (ScreenCapture::SavePNG(a[0], &why)) return true;
  error = "cannot write screenshot \"" + a[0] + "\": " + why;
  return false;
}

bool RunDump(Context& cx, const Words& a, std::string& error) {
  std::string text = SceneDump::Text();
  // "-" prints the document in place of writing a file. It joins this line's text and the live
  // output, but not result.printed, which holds single lines.
  if (a[0] == "-") {
    cx.printed += text;
    if (cx.options.out) *cx.options.out << text << std::flush;
    return true;
  }
  std::string why;
  if (Files::WriteAll(a[0], text, &why)) return true;
  error = "cannot write dump \"" + a[0] + "\": " + why;
  return false;
}

bool RunQuit(Context& cx, const Words&, std::string&) {
  // Marks the script as the one who asked. The runners stop on this mark without a failure,
  // whereas a quit by the game makes the next line fail.
  cx.quit = true;
  Runtime::RequestQuit();
  return true;
}

// ---------------------------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------------------------

struct CommandEntry {
  const char* name;
  const char* usage;
  // Both counts leave out the command word itself.
  size_t minArgs;
  size_t maxArgs;
  // Returns the complaint, or an empty string when all is well. It is called only after the word
  // count has passed, so it may index the required words freely but must test for optional ones.
  std::string (*check)(const Words&);
  // Returns false with the error filled in. True means finished, or still going if the command set
  // a wait.
  bool (*run)(Context&, const Words&, std::string&);
};

std::string NoCheck(const Words&) { return {}; }
// For commands with one required word, where an optional timeout stands at index 1.
std::string CheckTimeout1(const Words& a) {
  std::string e = CheckNotEmpty(a);
  return e.empty() ? CheckTimeoutAt(a, 1) : e;
}
// A scene that no layout builds can never be waited for; said before the run starts (when the
// program has its scenes registered, that is: the driver's own tests run without any).
std::string CheckFieldTimeout2(const Words& a) {
  std::string e = CheckField(a);
  return e.empty() ? CheckTimeoutAt(a, 2) : e;
}

// The order here is the order in the usage text and in the list of commands. A new command needs
// only a row, but its minArgs must cover every word that its functions index without asking.
const CommandEntry kCommands[] = {
    {"wait", "wait S", 1, 1, CheckSeconds, RunWait},
    {"frames", "frames N", 1, 1, CheckFrames, RunFrames},
    {"wait-scene", "wait-scene NAME [TIMEOUT]", 1, 2, CheckTimeout1, RunWaitScene},
    {"wait-active", "wait-active PATH [TIMEOUT]", 1, 2, CheckTimeout1, RunWaitActive},
    {"tap", "tap PATH", 1, 1, CheckNotEmpty, RunTap},
    {"tap-at", "tap-at X Y", 2, 2, CheckTapAt, RunTapAt},
    {"call", "call TYPE.OPERATION [ARG]", 1, 2, CheckOperation, RunCall},
    {"get", "get TYPE.FIELD[.FIELD...]", 1, 1, CheckField, RunGet},
    {"set", "set TYPE.FIELD VALUE", 2, 2, CheckField, RunSet},
    {"wait-get", "wait-get TYPE.FIELD VALUE [TIMEOUT]", 2, 3, CheckFieldTimeout2, RunWaitGet},
    {"screenshot", "screenshot FILE", 1, 1, CheckNotEmpty, RunScreenshot},
    {"dump", "dump FILE", 1, 1, CheckNotEmpty, RunDump},
    {"quit", "quit", 0, 0, NoCheck, RunQuit},
};

const CommandEntry* FindCommand(const std::string& name) {
  for (const auto& c : kCommands)
    if (name == c.name) return &c;
  return nullptr;
}

// Runs the command of one checked line; a waiting command leaves run.wait set.
void StartLine(const ScriptRunner::Options& options, ScriptResult& result, const Words& words, LineRun& run) {
  // Not tested for null: lines reach this point only after Check has found their command.
  const CommandEntry* cmd = FindCommand(words[0]);
  Words args(words.begin() + 1, words.end());
  // Refuses the line only when the game quit by itself. `counted` stays false, so EndLine reports
  // the failure without counting a command.
  if (Runtime::quitRequested() && !result.quit) {
    run.ok = false;
    run.error = "the game has quit; this line and the ones after it were not run";
    return;
  }
  run.counted = true;
  Context cx{options, result, run.printed, run.wait};
  try {
    run.ok = cmd->run(cx, args, run.error);
  } catch (const std::exception& e) {
    run.Abort(e.what());
  }
  // A failed command must not leave a wait behind, or the caller would go on running frames for
  // it.
  if (!run.ok) run.wait.reset();
  run.quit = cx.quit;
}

// Asks the waiting line whether it has ended; true when it has (run.ok tells how).
bool PollLine(LineRun& run) {
  // The condition reads live game objects and may throw; that ends the line as a failure, like an
  // exception during a frame.
  try {
    bool ok = false;
    if (!WaitEnded(*run.wait, ok, run.error)) return false;
    run.ok = ok;
  } catch (const std::exception& e) {
    run.Abort(e.what());
  }
  // An empty wait is what tells the callers to stop polling.
  run.wait.reset();
  return true;
}

}  // namespace

std::string ScriptFailure::ToString() const { return "script:" + std::to_string(line) + ": " + message; }

std::string ScriptResult::Report() const {
  std::string out;
  for (auto& f : failures) out += f.ToString() + "\n";
  return out;
}

ScriptRunner::ScriptRunner() : ScriptRunner(Options{}) {}
ScriptRunner::ScriptRunner(Options options) : options_(std::move(options)) {}

std::vector<std::string> ScriptRunner::CommandNames() {
  std::vector<std::string> out;
  for (const auto& c : kCommands) out.push_back(c.name);
  return out;
}

std::string ScriptRunner::Usage() {
  std::string out;
  for (const auto& c : kCommands) out += std::string("  ") + c.usage + "\n";
  return out;
}

void ScriptRunner::Fail(ScriptResult& result, int line, const std::string& message) {
  // Messages quote the script's words; a control byte in them must not reach a terminal as is.
  result.failures.push_back({line, Debug::Printable(message)});
  if (options_.err) *options_.err << result.failures.back().ToString() << std::endl;
}

bool ScriptRunner::Check(std::string_view line, int number, Words& words, ScriptResult& result) {
  // No command needs a line this long; refusing it keeps a runaway file from being run at all.
  constexpr size_t kMaxLine = 4096;
  if (line.size() > kMaxLine) {
    Fail(result, number,
         "the line is " + std::to_string(line.size()) + " characters long; a script line may have at most " +
             std::to_string(kMaxLine));
    return false;
  }
  std::string error;
  auto split = SplitScriptLine(line, &error);
  if (!split) {
    Fail(result, number, error);
    return false;
  }
  words = std::move(*split);
  if (words.empty()) return true;
  const CommandEntry* cmd = FindCommand(words[0]);
  if (!cmd) {
    std::string names;
    for (const auto& c : kCommands) names += (names.empty() ? "" : ", ") + std::string(c.name);
    Fail(result, number, "unknown command \"" + words[0] + "\" (commands: " + names + ")");
    return false;
  }
  Words args(words.begin() + 1, words.end());
  if (args.size() < cmd->minArgs || args.size() > cmd->maxArgs) {
    Fail(result, number, std::string("wrong number of words; usage: ") + cmd->usage);
    return false;
  }
  if (std::string why = cmd->check(args); !why.empty()) {
    Fail(result, number, words[0] + ": " + why + "; usage: " + cmd->usage);
    return false;
  }
  // A scene that no layout builds can never be waited for: said before the run starts, when
  // the program's scenes are registered (the driver's own tests may have none).
  if (words[0] == "wait-scene" && !SceneManager::RegisteredNames().empty() && !SceneManager::IsRegistered(args[0])) {
    Fail(result, number, "no scene named \"" + args[0] + "\" (scenes: " + SceneList() + ")");
    return false;
  }
  return true;
}

// Runs one line to its end, with its frames. The wait is polled before each tick, so a condition
// that already holds costs no frame. If a tick throws, Abort drops the wait and the loop ends.
bool ScriptRunner::Execute(const Words& words, int number, ScriptResult& result) {
  if (words.empty()) return true;
  LineRun run;
  run.number = number;
  StartLine(options_, result, words, run);
  while (run.wait && !PollLine(run)) {
    try {
      if (options_.tick)
        options_.tick();
      else
        Runtime::Tick();
    } catch (const std::exception& e) {
      // Game code that throws during a frame is reported at the line that ran the frame.
      run.Abort(e.what());
    }
  }
  return EndLine(result, run);
}

// The single place where a finished line is entered into the result, for the direct and the queued
// runs alike.
bool ScriptRunner::EndLine(ScriptResult& result, LineRun& run) {
  if (run.counted) result.commandsRun++;
  if (run.quit) result.quit = true;
  if (!run.ok) Fail(result, run.number, run.error);
  return run.ok;
}

ScriptResult ScriptRunner::CheckText(std::string_view text) {
  ScriptResult result;
  CheckLines(text, result);
  return result;
}

std::vector<std::pair<int, std::vector<std::string>>> ScriptRunner::CheckLines(std::string_view text,
                                                                               ScriptResult& result) {
  // Holds the lines that passed, with their numbers in the text; blank lines and comments are
  // counted but not stored, so messages still point at the right place.
  std::vector<std::pair<int, Words>> lines;
  int number = 0;
  size_t start = 0;
  // `<=` lets a text that ends in a newline yield one last empty line, which is dropped as blank;
  // find and substr both accept a start equal to the size.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // Takes off the carriage return of files with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    Words words;
    if (Check(line, number, words, result) && !words.empty()) lines.emplace_back(number, std::move(words));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

ScriptResult ScriptRunner::RunText(std::string_view text) {
  ScriptResult result;
  // Every line is checked before the first one runs, so a typo on the last line leaves the game
  // untouched and all typos are reported together.
  auto lines = CheckLines(text, result);
  if (!result.ok()) return result;
  for (auto& [n, words] : lines) {
    if (!Execute(words, n, result)) break;
    if (result.quit) break;
  }
  return result;
}

ScriptResult ScriptRunner::RunFile(const std::string& path) {
  std::string error;
  auto text = Files::ReadAll(path, &error);
  if (!text) {
    ScriptResult result;
    Fail(result, 0, "cannot read the script: " + error);
    return result;
  }
  return RunText(*text);
}

// Lines are checked one at a time as they arrive, since the rest is not known yet. Unlike RunText,
// a failed line does not stop the stream: the failure is recorded and the next line is read, until
// `quit` or the end of input.
ScriptResult ScriptRunner::RunStream(std::istream& in) {
  ScriptResult result;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Words words;
    if (!Check(line, number, words, result)) continue;
    Execute(words, number, result);
    if (result.quit) break;
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// Lines run between frames that the caller runs
// ---------------------------------------------------------------------------------------------

struct ScriptRunner::Queue {
  struct Line {
    int number = 0;
    Words words;
    long text = 0;  // lines of one queued text share it; 0: a line on its own
  };
  std::deque<Line> lines;
  // The line now running, kept here while it waits; empty between lines.
  std::optional<LineRun> current;
  // The text id of the line taken last, still needed after that line has left the queue, to drop
  // the rest of its text when it fails.
  long currentText = 0;
  // Raised before use, so ids start at 1 and 0 stays free for single lines.
  long texts = 0;
  // Numbers the lines given to QueueLine, counting blank and refused ones; the lines of a queued
  // text have numbers of their own.
  int streamNumber = 0;
  ScriptResult result;
};

// Defined here and not in the class, because destroying the queue needs its complete type.
ScriptRunner::~ScriptRunner() = default;
ScriptRunner::ScriptRunner(ScriptRunner&&) noexcept = default;

// The queue is made on first use, so a runner that only runs texts directly never has one.
ScriptRunner::Queue& ScriptRunner::queue() {
  if (!queue_) queue_ = std::make_unique<Queue>();
  return *queue_;
}

bool ScriptRunner::QueueText(std::string_view text) {
  Queue& q = queue();
  // The result gathers failures over the runner's whole life, so a change in the count, not an
  // empty list, shows whether this text is good.
  const size_t failuresBefore = q.result.failures.size();
  auto lines = CheckLines(text, q.result);
  // All or nothing: one bad line keeps the whole text out of the queue, though its failures stay
  // in the result.
  if (q.result.failures.size() != failuresBefore) return false;
  const long id = ++q.texts;
  for (auto& [number, words] : lines) q.lines.push_back({number, std::move(words), id});
  return true;
}

int ScriptRunner::QueueLine(std::string_view line) {
  Queue& q = queue();
  const int number = ++q.streamNumber;
  std::string text(line);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  Words words;
  if (!Check(text, number, words, q.result)) {
    // A refused line is reported at once, so its lineEnded can come before those of earlier lines
    // that are still queued or waiting.
    if (options_.lineEnded) options_.lineEnded(number, false, "", q.result.failures.back().ToString());
    return number;
  }
  if (words.empty()) {
    if (options_.lineEnded) options_.lineEnded(number, true, "", "");
    return number;
  }
  q.lines.push_back({number, std::move(words), 0});
  return number;
}

// Meant to be called between frames. It runs lines until one has to wait and then returns true,
// asking for another frame, or returns false once nothing is left. Commands that need no frame,
// such as several `get` in a row, all finish within one call.
bool ScriptRunner::Advance() {
  Queue& q = queue();
  for (;;) {
    if (q.current) {
      if (q.current->wait && !PollLine(*q.current)) return true;
      // Moved out and cleared before the callback, so that inside lineEnded the finished line no
      // longer counts as current.
      LineRun run = std::move(*q.current);
      q.current.reset();
      bool ok = EndLine(q.result, run);
      if (options_.lineEnded)
        options_.lineEnded(run.number, ok, run.printed, ok ? "" : q.result.failures.back().ToString());
      if (run.quit) q.lines.clear();  // `quit` ends everything queued
      // Lines of one text were pushed together, so those left over are all at the front. Single
      // lines carry 0 and never take others down with them.
      if (!ok && q.currentText != 0) {
        // A queued text stops at its first failing line, as RunText does.
        while (!q.lines.empty() && q.lines.front().text == q.currentText) q.lines.pop_front();
      }
    }
    if (q.lines.empty()) return false;
    Queue::Line next = std::move(q.lines.front());
    q.lines.pop_front();
    q.currentText = next.text;
    q.current.emplace();
    q.current->number = next.number;
    // The loop then goes round: if this command left no wait, it is ended and reported in the same
    // call.
    StartLine(options_, q.result, next.words, *q.current);
  }
}

// Ends the waiting line from outside, for instance when the caller's own frame threw. Only the
// wait is dropped here; the next Advance records the failure and calls lineEnded. With no line
// waiting it does nothing.
void ScriptRunner::FailWaiting(const std::string& message) {
  Queue& q = queue();
  if (q.current && q.current->wait) q.current->Abort(message);
}

// Reads queue_ directly, so that asking does not create a queue.
bool ScriptRunner::Busy() const { return queue_ && (queue_->current || !queue_->lines.empty()); }

const ScriptResult& ScriptRunner::result() {
  // Covers queued lines only; the Run functions return results of their own. The reference points
  // into the queue and keeps changing as Advance goes on.
  return queue().result;
}
