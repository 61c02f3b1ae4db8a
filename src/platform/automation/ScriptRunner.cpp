// The driver's command table and its loops. Each command has a static check (word count,
// numbers, TYPE.NAME shape) that runs before anything is played, and a run step that works on
// the live scenes between frames.
#include "platform/automation/ScriptRunner.h"

#include <cerrno>
#include <cmath>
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
constexpr double kMaxSeconds = 1'000'000;

bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

bool ParseCount(const std::string& text, long& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && end == text.c_str() + text.size();  // ERANGE: strtol saturated
}

std::string Seconds(double s) {
  char buf[32];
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
  if (!ParseNumber(a[0], s) || s < 0 || s > kMaxSeconds)
    return "expected seconds (a number from 0 to " + Seconds(kMaxSeconds) + "), got \"" + a[0] + "\"";
  return {};
}

std::string CheckTimeoutAt(const Words& a, size_t i) {
  double s;
  if (a.size() > i && (!ParseNumber(a[i], s) || s <= 0 || s > kMaxSeconds))
    return "expected a timeout in seconds (a number above 0, at most " + Seconds(kMaxSeconds) + "), got \"" + a[i] +
           "\"";
  return {};
}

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

std::string CheckNotEmpty(const Words& a) {
  if (a[0].empty()) return "expected a name, got an empty word";
  return {};
}

// ---------------------------------------------------------------------------------------------
// Running
// ---------------------------------------------------------------------------------------------

struct Context {
  const ScriptRunner::Options& options;
  ScriptResult& result;
  bool quit = false;

  void Tick() const {
    if (options.tick)
      options.tick();
    else
      Runtime::Tick();
  }
  // Frames until pred holds; false on timeout or when the game quits first.
  bool Until(const std::function<bool()>& pred, double timeout, std::string& why) const {
    double end = Time::realtimeSinceStartup + timeout;
    while (!pred()) {
      if (Runtime::quitRequested()) {
        why = "the game quit while waiting";
        return false;
      }
      if (Time::realtimeSinceStartup >= end - 1e-9) {
        why = "timed out after " + Seconds(timeout);
        return false;
      }
      Tick();
    }
    return true;
  }
  double Timeout(const Words& a, size_t i) const {
    double s = options.defaultTimeout;
    if (a.size() > i) ParseNumber(a[i], s);
    return s;
  }
  void Print(const std::string& line) const {
    result.printed.push_back(line);
    if (options.out) *options.out << line << std::endl;
  }
};

// Finds the component that TYPE names, with a message that says why when there is none.
Component* Target(const std::string& type, std::string& error) {
  if (Component* c = SceneQuery::FindComponent(type)) return c;
  if (SceneQuery::ExistsInactive(type))
    error = "there is a " + type + ", but none that is active and enabled in scene \"" +
            SceneManager::ActiveSceneName() + "\"";
  else
    error = "no component " + type + " in the loaded scenes (active scene \"" + SceneManager::ActiveSceneName() +
            "\")";
  return nullptr;
}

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
  double end = Time::realtimeSinceStartup + s - 1e-9;
  while (Time::realtimeSinceStartup < end && !Runtime::quitRequested()) cx.Tick();
  return true;
}

bool RunFrames(Context& cx, const Words& a, std::string&) {
  long n = 0;
  ParseCount(a[0], n);
  for (long i = 0; i < n && !Runtime::quitRequested(); ++i) cx.Tick();
  return true;
}

bool RunWaitScene(Context& cx, const Words& a, std::string& error) {
  const std::string& name = a[0];
  if (!SceneManager::IsRegistered(name)) {
    error = "no scene named \"" + name + "\" (scenes: " + SceneList() + ")";
    return false;
  }
  std::string why;
  if (cx.Until([&] { return SceneManager::ActiveSceneName() == name; }, cx.Timeout(a, 1), why)) return true;
  error = why + " waiting for scene \"" + name + "\" (the active scene is \"" + SceneManager::ActiveSceneName() + "\")";
  return false;
}

bool RunWaitActive(Context& cx, const Words& a, std::string& error) {
  const std::string& path = a[0];
  auto active = [&] {
    GameObject* o = SceneQuery::FindObject(path);
    return o && o->activeInHierarchy();
  };
  std::string why;
  if (cx.Until(active, cx.Timeout(a, 1), why)) return true;
  error = why + " waiting for \"" + path + "\" to be active (" + ObjectState(path) + ")";
  return false;
}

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
  try {
    (*fn)(*c, a.size() > 1 ? a[1] : std::string());
  } catch (const std::exception& e) {
    error = a[0] + " failed: " + e.what();
    return false;
  }
  return true;
}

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

bool RunSet(Context&, const Words& a, std::string& error) {
  std::string type;
  Words names;
  SplitDotted(a[0], type, names);
  Component* c = Target(type, error);
  if (!c) return false;
  return FieldPath::Set(*c, type, names, a[1], error);
}

bool RunWaitGet(Context& cx, const Words& a, std::string& error) {
  const std::string& want = a[1];
  std::string last, lastError;
  bool fatal = false;
  auto matches = [&] {
    bool missing = false;
    std::string value;
    lastError.clear();
    if (!ReadField(a[0], value, lastError, &missing)) {
      // A component that is not there yet may come with the next scene; a bad field never will.
      fatal = !missing;
      return fatal;
    }
    last = value;
    return value == want;
  };
  std::string why;
  bool ok = cx.Until(matches, cx.Timeout(a, 2), why);
  if (fatal) {
    error = lastError;
    return false;
  }
  if (ok) return true;
  error = why + " waiting for " + a[0] + " = " + want + " (" +
          (lastError.empty() ? "it is " + last : lastError) + ")";
  return false;
}

bool RunScreenshot(Context&, const Words& a, std::string& error) {
  std::string why;
  if (ScreenCapture::SavePNG(a[0], &why)) return true;
  error = "cannot write screenshot \"" + a[0] + "\": " + why;
  return false;
}

bool RunDump(Context& cx, const Words& a, std::string& error) {
  std::string text = SceneDump::Text();
  if (a[0] == "-") {
    if (cx.options.out) *cx.options.out << text << std::flush;
    return true;
  }
  std::string why;
  if (Files::WriteAll(a[0], text, &why)) return true;
  error = "cannot write dump \"" + a[0] + "\": " + why;
  return false;
}

bool RunQuit(Context& cx, const Words&, std::string&) {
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
  size_t minArgs;
  size_t maxArgs;
  std::string (*check)(const Words&);
  bool (*run)(Context&, const Words&, std::string&);
};

std::string NoCheck(const Words&) { return {}; }
std::string CheckTimeout1(const Words& a) {
  std::string e = CheckNotEmpty(a);
  return e.empty() ? CheckTimeoutAt(a, 1) : e;
}
std::string CheckFieldTimeout2(const Words& a) {
  std::string e = CheckField(a);
  return e.empty() ? CheckTimeoutAt(a, 2) : e;
}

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
  return true;
}

bool ScriptRunner::Execute(const Words& words, int number, ScriptResult& result) {
  if (words.empty()) return true;
  const CommandEntry* cmd = FindCommand(words[0]);
  Words args(words.begin() + 1, words.end());
  if (Runtime::quitRequested() && !result.quit) {
    Fail(result, number, "the game has quit; this line and the ones after it were not run");
    return false;
  }
  Context cx{options_, result};
  std::string error;
  bool ok = false;
  try {
    ok = cmd->run(cx, args, error);
  } catch (const std::exception& e) {
    // Game code that throws during a frame is reported at the line that ran the frame.
    error = "the game failed during this command: " + std::string(e.what());
  }
  result.commandsRun++;
  if (cx.quit) result.quit = true;
  if (!ok) Fail(result, number, error);
  return ok;
}

ScriptResult ScriptRunner::CheckText(std::string_view text) {
  ScriptResult result;
  CheckLines(text, result);
  return result;
}

std::vector<std::pair<int, std::vector<std::string>>> ScriptRunner::CheckLines(std::string_view text,
                                                                               ScriptResult& result) {
  std::vector<std::pair<int, Words>> lines;
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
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
