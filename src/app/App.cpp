// The program's run: every input is checked before anything is touched (a wrong flag, scene or
// script file exits with code 2 and changes nothing), then storage, log, settings, runtime and
// backend are set up, and one of three drivers runs: the window loop, a script, or the bot.
#include "app/App.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/AppSettings.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/DumpSections.h"
#include "app/FirstFrameProbe.h"
#include "app/FramePacer.h"
#include "app/SceneTable.h"
#include "dressup/CatalogueCheck.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavWriter.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/backend/Backends.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RasterCache.h"
#include "platform/render/RasterJobs.h"
#include "platform/render/Screen.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/DeviceSettings.h"
#include "platform/storage/Files.h"
#include "platform/storage/Sha256.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/web/Web.h"
#include "progress/AudioSwitches.h"
#include "progress/DailyReward.h"
#include "progress/Kite_SaveLoad.h"
#include "promo/PromoSettings.h"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#endif

namespace {

constexpr const char* kFirstScene = "Consent";

std::string SceneList() {
  std::string out;
  for (auto& n : SceneManager::RegisteredNames()) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none are built yet" : out;
}

int UsageError(std::ostream& err, const std::string& message) {
  err << "dressduel: " << message << "\n"
      << "run dressduel --help for the flags\n";
  return 2;
}

// Hands the settings flags to the subsystems that read them.
void ApplySettings(const AppSettings& s) {
  AppSettings::Current() = s;
  std::vector<std::string> adFlags;
  if (!s.adsMode.empty()) adFlags = {"--ads", s.adsMode};
  if (s.adsAutoclose) adFlags.push_back("--ads-autoclose");
  for (size_t i = 0; i < adFlags.size(); ++i) {
    std::string error;
    if (AdNetworkSettings::ParseFlag(adFlags, i, &error) == AdNetworkSettings::FlagResult::Bad)
      Debug::LogError("ads settings: " + error);
  }
  if (!s.promoBase.empty()) PromoSettings::SetBaseAddress(s.promoBase);
}

// The throw-away storage of a bot run without --data-dir, so that it never touches a player's
// own progress and the same seed gives the same run; emptied first, removed by the bot.
std::string ScratchRoot() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  fs::path scratch = base / ("dress-duel-autoplay-" + std::to_string(::getpid()));
  fs::remove_all(scratch, ec);
  return scratch.string();
}

// Why the log file cannot be opened, found without creating or touching anything (empty: it can
// be tried). A log inside the data folder may lie in a folder that the start is about to make.
std::string LogFileBlocked(const std::string& logPath, const std::string& root) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path log = fs::absolute(logPath, ec).lexically_normal();
  if (fs::is_directory(log, ec)) return logPath + " is a folder";
  if (fs::exists(log, ec)) return ::access(log.c_str(), W_OK) == 0 ? "" : "no permission to write " + logPath;
  const fs::path folder = log.parent_path();
  if (fs::is_directory(folder, ec))
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? "" : "no permission to create files in " + folder.string();
  const std::string rootText = fs::absolute(root, ec).lexically_normal().string();
  const std::string folderText = folder.string() + "/";
  if (folderText.rfind(rootText + (rootText.ends_with("/") ? "" : "/"), 0) == 0 || folder.string() == rootText) return {};
  return "the folder " + folder.string() + " does not exist";
}

// One-time set-up of libraries that the first frame would otherwise wait for (OpenSSL's digest
// tables, which every rasterising job's first digest waits on; the font files, which the first
// label reads while the others wait), done on a thread of its own while the main thread waits
// for a new data folder to reach the disk. Whoever needs either first waits for it (both are
// once-only and thread-safe); the thread is joined when the object goes. libcurl is not among
// them: the web workers load it when they start, after the first frame
// (HoldDownloadsUntilFirstFrame).
class LibraryWarmUp {
 public:
  LibraryWarmUp() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    thread_ = std::thread([] {
      Sha256Prepare();
      Screen::PrepareFonts();
    });
#endif
  }
  ~LibraryWarmUp() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    if (thread_.joinable()) thread_.join();
#endif
  }
  LibraryWarmUp(const LibraryWarmUp&) = delete;
  LibraryWarmUp& operator=(const LibraryWarmUp&) = delete;

 private:
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  std::thread thread_;
#endif
};

// Checks every input, then sets up storage, log, settings, runtime and backend and loads the
// first scene. Returns the exit code when the run ends here (help, version, a wrong input),
// else -1.
int SetUp(const std::vector<std::string>& args, const AppEnvironment& env, AppStart& start);

}  // namespace

AppEnvironment ProcessEnvironment() {
  AppEnvironment env;
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  env.hasDisplay = set("DISPLAY") || set("WAYLAND_DISPLAY");
  env.out = &std::cout;
  env.err = &std::cerr;
  env.in = &std::cin;
  env.installSignalHandlers = true;
  return env;
}

AppStart StartDressDuel(const std::vector<std::string>& args, const AppEnvironment& env) {
  AppStart start;
  start.exitCode = SetUp(args, env, start);
  return start;
}

int ScriptExitCode(const ScriptResult& r, std::ostream& err) {
  int code = r.ok() ? 0 : 1;
  if (Runtime::routineErrors() > 0) {
    err << "dressduel: " << Runtime::routineErrors() << " timed routine(s) failed during the run (see the log)\n";
    code = 1;
  }
  return code;
}

int FinishDressDuel(int code, const CommandLineOptions& o, std::ostream& err) {
  // The recording ends with the last frame, analytics lines reach the disk, scenes end in order.
  if (std::string why; Audio::recording() && !Audio::StopRecording(&why)) {
    err << "dressduel: the recording " << o.audioOut << " is incomplete: " << why << "\n";
    if (code == 0) code = 1;
  }
  AnalyticsSdk::Shutdown();
  Web::HoldLibrary(false);  // a run that never ticked leaves no download waiting
  Runtime::Shutdown();
  AnalyticsSdk::Shutdown();  // events sent from OnDestroy callbacks
  RasterCache::Close();      // pictures made in this run reach the disk
  Audio::Shutdown();
  Debug::SetLogFile("");
  return code;
}

int RunDressDuel(const std::vector<std::string>& args, const AppEnvironment& env) {
  std::ostream& out = env.out ? *env.out : std::cout;
  std::ostream& err = env.err ? *env.err : std::cerr;
  AppStart start = StartDressDuel(args, env);
  if (start.exitCode >= 0) return start.exitCode;
  const CommandLineOptions& o = start.options;

  // ---- Run ----
  int code = 0;
  if (!o.script.empty()) {
    ScriptRunner::Options so;
    so.tick = AppTick;
    so.out = &out;
    so.err = &err;
    ScriptRunner runner(so);
    ScriptResult r = o.script == "-" ? runner.RunStream(env.in ? *env.in : std::cin) : runner.RunText(start.scriptText);
    code = ScriptExitCode(r, err);
  } else if (o.autoplay) {
    code = RunAutoplay({o.contests.value_or(1), o.reportPath, start.scratchRoot,
                        o.strategy.value_or(AutoplayStrategy::Random), o.contestsPerDay.value_or(5)});
  } else {
    while (!Runtime::quitRequested()) AppTick();
  }
  return FinishDressDuel(code, o, err);
}

namespace {

int SetUp(const std::vector<std::string>& args, const AppEnvironment& env, AppStart& start) {
  std::ostream& out = env.out ? *env.out : std::cout;
  std::ostream& err = env.err ? *env.err : std::cerr;

  // ---- Check every input before touching anything ----
  CommandLineResult parsed = ParseCommandLine(args);
  if (!parsed.ok) return UsageError(err, parsed.error);
  CommandLineOptions& o = start.options;
  o = parsed.options;
  if (o.help) {
    out << UsageText() << "\nscript commands (one a line; \"quotes\" keep spaces; # starts a comment):\n"
        << ScriptRunner::Usage();
    return 0;
  }
  if (o.version) {
    out << "dressduel " << DD_VERSION << "\n";
    return 0;
  }
  if (!o.script.empty() && o.autoplay) return UsageError(err, "--script and --autoplay cannot be used together");

  if (!o.headless && !env.hasDisplay) {
    err << "dressduel: no display (DISPLAY and WAYLAND_DISPLAY are not set); running headless "
        << (o.script.empty() ? "autoplay instead" : "instead") << "\n";
    o.headless = true;
    if (o.script.empty()) o.autoplay = true;
  }
  if (o.headless && o.script.empty() && !o.autoplay)
    return UsageError(err, "--headless needs --script FILE or --autoplay; nothing would play the game");
  if (!o.autoplay && (o.contests || !o.reportPath.empty() || o.strategy || o.contestsPerDay))
    return UsageError(err, "--contests, --report, --strategy and --contests-per-day go with --autoplay");

  RegisterScenes();
  RegisterDumpSections();
  std::string startScene = o.scene.empty() ? kFirstScene : o.scene;
  bool haveStart = SceneManager::IsRegistered(startScene);
  if (!o.scene.empty() && !haveStart)
    return UsageError(err, "no scene named \"" + o.scene + "\" (scenes: " + SceneList() + ")");
  if (!haveStart && !o.autoplay)
    return UsageError(err, std::string("the first scene \"") + kFirstScene +
                               "\" is not built yet; start with --scene NAME (scenes: " + SceneList() + ")");

  std::string& scriptText = start.scriptText;
  if (!o.script.empty() && o.script != "-") {
    std::string why;
    auto text = Files::ReadAll(o.script, &why);
    if (!text) return UsageError(err, "cannot read the script: " + why);
    scriptText = std::move(*text);
    // Every line is checked before storage is set up: a script with a mistake touches nothing.
    ScriptRunner::Options so;
    so.err = &err;
    if (!ScriptRunner(so).CheckText(scriptText).ok()) return 1;
  }

  // A mode whose catalogue is damaged or cut short could not be played (nor finished by the bot).
  if (std::string why; !CheckDressUpCatalogues(why)) {
    err << "dressduel: " << why << "\nthe game's files are damaged; reinstall them\n";
    return 2;
  }

  if (!o.audioOut.empty()) {
    std::string why;
    if (!WavWriter::CanCreate(o.audioOut, &why))
      return UsageError(err, "--audio-out cannot write " + o.audioOut + ": " + why);
  }

  // ---- Set up: storage, then the log file; a refusal of either leaves nothing behind ----
  LibraryWarmUp warmUp;
  // The bot plays on scratch storage only when no folder was named at all; a named folder (even
  // the default one) is where the player asked the progress to go.
  start.scratchRoot = o.autoplay && o.dataDir.empty() ? ScratchRoot() : std::string();
  const std::string& scratchRoot = start.scratchRoot;
  const std::string root = !scratchRoot.empty() ? scratchRoot : o.dataDir.empty() ? Storage::DefaultRoot() : o.dataDir;
  // The log is looked at before the data folder is touched at all (its write probe included).
  if (!o.logPath.empty()) {
    if (std::string why = LogFileBlocked(o.logPath, root); !why.empty())
      return UsageError(err, "cannot open the log file " + o.logPath + ": " + why);
  }
  if (std::string why; !Storage::Prepare(root, &why))
    return UsageError(err, "cannot use the data folder " + Storage::Root() + ": " + why);
  if (!o.logPath.empty() && !Debug::SetLogFile(o.logPath)) {
    Storage::UndoPrepare();
    return UsageError(err, "cannot open the log file " + o.logPath);
  }
  // Stores that cache a path follow the root (tests run the program in-process more than once).
  PlayerPrefs::Reload();
  Kite_SaveLoad::ForgetFilePath();
  // Pictures of a few megabytes come and go as screens change; giving each its own mapping hands
  // its memory back when it is dropped (glibc would otherwise raise the threshold and keep it).
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  ApplySettings(o.settings);
  DailyReward::SetToday(o.date);  // in-process runs must not inherit an earlier run's date
  Screen::SetSize(o.width, o.height);
#ifndef __EMSCRIPTEN__
  // Rasterised art is kept between starts; a cache folder that cannot be used only costs speed.
  // (The page keeps none: every file it writes is copied to the browser's database.)
  RasterCache::Open(Storage::TemporaryCachePath() + "/rasters");
  // The first screen's pictures, made when the program was built, spare a fresh start their
  // rasterising (an empty cache folder would otherwise cost it most of its first frame).
  std::error_code noProgramPath;
  auto program = std::filesystem::read_symlink("/proc/self/exe", noProgramPath);
  if (!noProgramPath) RasterCache::SetSeedFolder((program.parent_path() / "raster-seed").string());
#endif
  RasterJobs::Start();  // the first frame's pictures are made side by side

  std::unique_ptr<Backend> backend;
  if (!o.headless) {
    backend = CreateWindowBackend("Dress Duel");
    if (!backend) {
      err << "dressduel: cannot open a window; running headless "
          << (o.script.empty() ? "autoplay instead" : "instead") << "\n";
      o.headless = true;
      if (o.script.empty() && !o.autoplay) {
        o.autoplay = true;
        // The bot that stands in for the player plays on scratch storage, as it always does
        // when no folder was named.
        if (o.dataDir.empty()) {
          std::string why;
          if (!Storage::Prepare(ScratchRoot(), &why)) {
            Debug::SetLogFile("");
            return UsageError(err, "cannot use the data folder " + Storage::Root() + ": " + why);
          }
          start.scratchRoot = Storage::Root();
          PlayerPrefs::Reload();
          Kite_SaveLoad::ForgetFilePath();
        }
      }
    }
  }
  if (o.headless) backend = CreateHeadlessBackend();
  // device.json is read here, once for this start, from the storage root just settled on; every
  // part takes its keys from this one reading (a broken file is warned about once, now).
  DeviceSettings::Reload();

  uint64_t seed = o.seed ? *o.seed : std::random_device{}();
  Runtime::Init({.headless = o.headless, .fps = o.fps, .seed = seed});
  Runtime::SetBackend(std::move(backend));
  // Headless runs must not depend on how fast a download happens to finish.
  Web::SetLockstep(o.headless);
  // Sound only where someone listens; headless sources keep their play/stop state silently.
  if (!o.headless) Audio::Init(true);
  // The player's sound and music switches govern every screen, from the first music on.
  UseSavedAudioSwitches();
  if (!o.audioOut.empty()) {
    std::string why;
    if (!Audio::StartRecording(o.audioOut, &why)) {
      Runtime::Shutdown();
      RasterCache::Close();
      Audio::Shutdown();
      Debug::SetLogFile("");
      Storage::UndoPrepare();
      return UsageError(err, "--audio-out cannot write " + o.audioOut + ": " + why);
    }
  }
  FramePacer::Configure(!o.headless, o.fps);
  if (env.installSignalHandlers) FramePacer::InstallInterruptHandlers();
  Debug::Log(std::string("dressduel ") + DD_VERSION + ": seed " + std::to_string(seed) + " (--seed " +
             std::to_string(seed) + " repeats this run), data folder " + Storage::Root() + ", " +
             (o.headless ? "headless" : "window") + ", " + std::to_string(o.fps) + " fps");
  HoldDownloadsUntilFirstFrame();
  if (haveStart) SceneManager::LoadSceneNow(startScene);
  if (FirstFrameProbeRequested()) RunFirstFrameProbe();  // benchmarks time the start-up this way

  return -1;
}

}  // namespace
