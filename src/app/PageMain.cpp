// dressduel in a web page: the desktop's set-up (StartDressDuel) with the page's flags, then the
// browser's animation frames run the frame loop (emscripten_set_main_loop): a frame, then the
// driver lines of a --script and of window.dressDuel.command. A hidden page stops the frames and
// the sound; scenes that show outfit art wait until the art has arrived (the page shows that
// download's progress meanwhile). The page's JavaScript
// (web/page.js) calls the dd_page_* functions and receives the run's end.
// Leans on App, ScriptRunner, the canvas backend, page storage and the web transport.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/FramePacer.h"
#include "dressup/DressUpMode.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/backend/CanvasBackend.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/storage/PageStorage.h"
#include "platform/web/Web.h"
#include "platform/web/WebTransport.h"

EM_JS(void, dd_js_command_ended, (int id, int ok, const char* printed, const char* failure), {
  Module.page.commandEnded(id, ok !== 0, UTF8ToString(printed), UTF8ToString(failure));
});
EM_JS(void, dd_js_run_ended, (int code, int scripted, int started), {
  Module.page.runEnded(code, scripted !== 0, started !== 0);
});
EM_JS(void, dd_js_pause_audio, (int paused), { Module.page.pauseAudio(paused !== 0); });
EM_JS(void, dd_js_waiting_for_art, (), { Module.page.waitingForArt(); });
EM_JS(void, dd_js_contest_played, (), { Module.page.contestPlayed(); });
EM_JS(void, dd_js_scene_loaded, (const char* name), { Module.page.sceneLoaded(UTF8ToString(name)); });

namespace {

// The scenes of the first paint (a new player's and a returning one's), drawn with the first
// package's art alone; the other first screens' art comes in a second small package just after.
bool ShowsOnlyFirstPaintArt(const std::string& scene) { return scene == "Consent" || scene == "SplashScreen"; }

// Scenes whose code is in the page's first wasm module (web/first-screen-functions.txt is made by
// playing them); the others wait for the second module.
bool RunsOnFirstCode(const std::string& scene) {
  return scene == "Consent" || scene == "SplashScreen" || scene == "MyMainMenu" || scene == "LevelSelection";
}

// Scenes drawn without outfits; the others show outfits, which arrive in the last package.
bool ShowsOnlyFirstArt(const std::string& scene) {
  static const char* const first[] = {"Consent", "SplashScreen", "MyMainMenu", "ModeSelection", "LevelSelection"};
  for (const char* name : first)
    if (scene == name) return true;
  return false;
}

struct PageRun {
  CommandLineOptions options;
  std::unique_ptr<ScriptRunner> script;    // --script FILE
  std::unique_ptr<ScriptRunner> commands;  // window.dressDuel.command
  std::map<int, int> promiseOfLine;        // a command line's number -> its promise
  int queuing = 0;                         // the promise of the line being queued
  bool endedAtOnce = false;                // that line ended while it was queued
  bool running = false;
  bool hidden = false;
  bool screensArrived = false;
  bool codeArrived = false;    // the second wasm module has been joined
  bool outfitsArrived = false;
  bool contestPlayed = false;  // the page has been told that a contest ended
  bool touched = false;        // the player has touched the page (the browser lets sound play)
  long frames = 0;
  DressUpMode* mode = nullptr;  // the dressing scene's, found when a scene is loaded
};
// A frame that took at most this long gets the warm-up's budget on top of it (a 60 Hz frame
// is 16.7 ms).
constexpr double kWarmUpFrameMs = 6;
constexpr auto kWarmUpBudget = std::chrono::milliseconds(5);
PageRun g;

void EndRun(int code);

// Once a contest's result is on screen, the page asks the browser to keep its storage.
void WatchForFirstContest() {
  if (g.contestPlayed || ++g.frames % 30 != 0) return;
  auto* mode = FindObjectOfType<DressUpMode>();
  GameObject* result = mode ? mode->uIElements.LevelCompletePanel : nullptr;
  if (result && result->activeInHierarchy()) {
    g.contestPlayed = true;
    dd_js_contest_played();
  }
}

// In a dressing scene, a frame with time to spare lets the renderer make some of what the
// closed item strips show when they open (the page rasterises on the main thread, and a strip
// opening would otherwise make it all in its first frame).
void WarmUpStrips(double frameMs) {
  if (!g.mode || frameMs > kWarmUpFrameMs) return;
  Screen::UseIdleTime(std::chrono::steady_clock::now() + kWarmUpBudget);
}

void CommandEnded(int line, bool ok, const std::string& printed, const std::string& failure) {
  int id = 0;
  if (auto it = g.promiseOfLine.find(line); it != g.promiseOfLine.end()) {
    id = it->second;
    g.promiseOfLine.erase(it);
  } else if (g.queuing) {
    id = g.queuing;
    g.endedAtOnce = true;
  }
  if (id) dd_js_command_ended(id, ok ? 1 : 0, printed.c_str(), failure.c_str());
}

// Runs what the driver lines can run now; ends the run when the script or the game is over.
void AdvanceDrivers() {
  if (!g.running) return;
  if (g.script) g.script->Advance();
  g.commands->Advance();
  if (g.script && !g.script->Busy()) {
    EndRun(ScriptExitCode(g.script->result(), std::cerr));
  } else if (Runtime::quitRequested()) {
    EndRun(g.script ? ScriptExitCode(g.script->result(), std::cerr) : 0);
  }
}

void Frame() {
  if (!g.running || g.hidden) return;
  // Headless, a frame waits for the downloads in flight, as the desktop's lockstep waits inside
  // the poll: runs on the virtual clock do not depend on how fast an answer comes.
  if (Web::lockstep() && TransfersInFlight() > 0) return;
  try {
    const double t0 = emscripten_get_now();
    AppTick();
    WarmUpStrips(emscripten_get_now() - t0);
  } catch (const std::exception& e) {
    // As the desktop's driver does, a failure inside a frame fails the line that ran it.
    Debug::LogError(std::string("the game failed during a frame: ") + e.what());
    if (g.script) g.script->FailWaiting(e.what());
    g.commands->FailWaiting(e.what());
  }
  // The browser plays no sound before the player's first touch, so the clips not played yet are
  // made from then on (a tap of the driver counts too), one a frame: the first screen's frames
  // stay short while it waits for a tap.
  g.touched = g.touched || Input::lastTouchTime() >= 0;
  if (g.touched) Audio::PrepareClips();
  WatchForFirstContest();
  AdvanceDrivers();
}

void EndRun(int code) {
  if (!g.running) return;
  g.running = false;
  emscripten_cancel_main_loop();
  const bool scripted = g.script != nullptr;
  code = FinishDressDuel(code, g.options, std::cerr);
  for (auto& [line, id] : g.promiseOfLine)
    dd_js_command_ended(id, 0, "", ("script:" + std::to_string(line) + ": the game has ended").c_str());
  g.promiseOfLine.clear();
  std::cout << std::flush;
  std::cerr << std::flush;
  dd_js_run_ended(code, scripted ? 1 : 0, 1);
}

// What the page cannot do that the desktop program can: said as a command-line mistake.
std::string RefusedInPage(const std::vector<std::string>& args) {
  CommandLineResult parsed = ParseCommandLine(args);
  if (!parsed.ok) return {};  // the program itself reports it
  if (parsed.options.autoplay) return "autoplay is not available in the page; play it, or run the bot on the desktop";
  if (!parsed.options.dataDir.empty())
    return "data-dir is not available in the page: its progress is always kept in the browser's storage for this site";
  if (parsed.options.script == "-")
    return "script=- is not available in the page; send lines with window.dressDuel.command(line)";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> ignored;
  std::vector<std::string> args = ArgumentsNamingFlags({argv + 1, argv + argc}, &ignored);
  if (!ignored.empty()) {
    std::string names;
    for (const std::string& n : ignored) names += (names.empty() ? "" : ", ") + n;
    std::cout << "[info] ignoring query parameters that name no flag: " << names << std::endl;
  }
  if (std::string why = RefusedInPage(args); !why.empty()) {
    std::cerr << "dressduel: " << why << "\nrun dressduel --help for the flags\n" << std::flush;
    dd_js_run_ended(2, 0, 0);
    return 2;
  }
  // Writes under /persist reach the database from the first one on.
  PageStorage::Install();
  AppEnvironment env;
  env.hasDisplay = true;
  env.out = &std::cout;
  env.err = &std::cerr;
  AppStart start = StartDressDuel(args, env);
  if (start.exitCode >= 0) {
    std::cout << std::flush;
    std::cerr << std::flush;
    dd_js_run_ended(start.exitCode, 0, 0);
    return start.exitCode;
  }
  g.options = start.options;
  // The page always shows the canvas; headless means the virtual clock, as on the desktop.
  if (g.options.headless) Runtime::SetBackend(CreateCanvasBackend(true));
  // The browser's animation frames pace the loop; the program must never sleep.
  FramePacer::Configure(false, g.options.fps);
  if (!PageStorage::Persistent())
    Debug::LogWarning("this browser gives the page no IndexedDB: progress is kept in memory only and is lost "
                      "when the tab closes");
  SceneManager::AddLoadedListener([](const std::string& scene) {
    g.mode = FindObjectOfType<DressUpMode>();
    dd_js_scene_loaded(scene.c_str());
  });
  g.mode = FindObjectOfType<DressUpMode>();  // the first scene is loaded already
  dd_js_scene_loaded(SceneManager::ActiveSceneName().c_str());
  Screen::MakeRoomForIdleWork();
  SceneManager::SetSwitchGate([](const std::string& scene) {
    if ((!g.screensArrived && !ShowsOnlyFirstPaintArt(scene)) || (!g.codeArrived && !RunsOnFirstCode(scene))) {
      dd_js_waiting_for_art();
      return false;
    }
    if (g.outfitsArrived || ShowsOnlyFirstArt(scene)) return true;
    dd_js_waiting_for_art();
    return false;
  });

  ScriptRunner::Options so;
  so.out = &std::cout;
  so.err = &std::cerr;
  if (!g.options.script.empty()) {
    g.script = std::make_unique<ScriptRunner>(so);
    if (!g.script->QueueText(start.scriptText)) {
      // Every mistake of the script was reported; nothing ran, as on the desktop.
      g.running = true;
      EndRun(1);
      return 1;
    }
  }
  so.lineEnded = CommandEnded;
  g.commands = std::make_unique<ScriptRunner>(so);
  g.running = true;
  // The lines before the first wait run before the first frame, as on the desktop.
  AdvanceDrivers();
  if (!g.running) return 0;
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}

extern "C" {

// One driver line from window.dressDuel.command; its end reaches the page with `id`.
EMSCRIPTEN_KEEPALIVE void dd_page_command(const char* line, int id) {
  if (!g.running || !g.commands) {
    dd_js_command_ended(id, 0, "", "the game is not running");
    return;
  }
  g.queuing = id;
  g.endedAtOnce = false;
  int number = g.commands->QueueLine(line ? line : "");
  g.queuing = 0;
  // A line that ended at once (a failed check, an empty line) has told the page already.
  if (!g.endedAtOnce) g.promiseOfLine[number] = id;
  // Lines that need no frame run now, between frames, as stdin lines run as they arrive.
  AdvanceDrivers();
}

// The page was hidden (0) or shown again (1): frames, clocks and sound stop while hidden.
EMSCRIPTEN_KEEPALIVE void dd_page_visibility(int visible) {
  bool hidden = visible == 0;
  if (hidden == g.hidden) return;
  g.hidden = hidden;
  dd_js_pause_audio(hidden ? 1 : 0);
  if (!g.running) return;
  // A hidden page may be closed or killed without another frame: what waits for one is saved now.
  Runtime::NotifyApplicationPause(hidden);
  if (hidden) {
    emscripten_pause_main_loop();
  } else {
    Runtime::ResyncWallClock();
    emscripten_resume_main_loop();
  }
}

// The player touched the page for the first time: sound may play from now on.
EMSCRIPTEN_KEEPALIVE void dd_page_touched() { g.touched = true; }

// The outfit art of the second package is in the file system now.
EMSCRIPTEN_KEEPALIVE void dd_page_screens_arrived() { g.screensArrived = true; }
EMSCRIPTEN_KEEPALIVE void dd_page_code_arrived() { g.codeArrived = true; }
EMSCRIPTEN_KEEPALIVE void dd_page_outfits_arrived() { g.outfitsArrived = true; }

// For bench/web.mjs: runs `frames` painted frames back to back and returns the median time of
// one in milliseconds (the 95th percentile goes to dd_page_frame_p95).
double g_p95 = 0;
EMSCRIPTEN_KEEPALIVE double dd_page_measure_frames(int frames) {
  std::vector<double> ms;
  for (int i = 0; i < frames && g.running; ++i) {
    double t0 = emscripten_get_now();
    Screen::RequestRedraw();
    AppTick();
    ms.push_back(emscripten_get_now() - t0);
  }
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  g_p95 = ms[ms.size() * 95 / 100];
  return ms[ms.size() / 2];
}
EMSCRIPTEN_KEEPALIVE double dd_page_frame_p95() { return g_p95; }

// Web transfers started and not yet ended.
EMSCRIPTEN_KEEPALIVE int dd_page_transfers() { return static_cast<int>(TransfersInFlight()); }

// Clips of the sound catalogue made so far (the page makes them once the player has touched it).
EMSCRIPTEN_KEEPALIVE int dd_page_clips_made() {
  int made = 0;
  for (const ClipSpec& clip : ClipSynth::Catalogue()) made += ClipSynth::Ready(clip.name) ? 1 : 0;
  return made;
}
EMSCRIPTEN_KEEPALIVE int dd_page_clip_count() { return static_cast<int>(ClipSynth::Catalogue().size()); }

// Whether the game is running (not ended).
EMSCRIPTEN_KEEPALIVE int dd_page_running() { return g.running ? 1 : 0; }

}  // extern "C"
