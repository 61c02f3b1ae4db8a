// Whole-process figures of the real program (DD_DRESSDUEL, headless): start to the first painted
// frame of "Consent" on a fresh and on a used data folder (the DD_FIRST_FRAME_EXIT probe), each
// beside the start-up floor program (DD_FLOOR_STARTUP) run in the same loop, autoplay contests
// per wall-clock second, and peak memory of contests painted as a window would
// (DD_HEADLESS_PAINT); also beside the same floor without libcurl (DD_FLOOR_STARTUP_NOCURL),
// which the game, too, loads only after its first frame; and the fresh start once more from a
// copy of the program without the pictures made ahead beside it (raster-seed), to show what
// they save. Leans on posix_spawn, wait4 and threads; each figure is a median of runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct RunResult {
  bool ok = false;
  int exitCode = -1;
  double wallMs = 0;  // spawn to the end of the child's standard output
  long peakRssKb = 0;
  std::string out;
};

// Runs `program` with `args` and extra environment entries; standard error is dropped.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& extraEnv) {
  RunResult r;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return r;  // runs side by side must not inherit each other's pipes
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  for (const std::string& e : extraEnv) envText.push_back(e);
  std::vector<char*> envp, argv;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText = args;
  argText.insert(argText.begin(), program);
  for (std::string& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto t0 = Clock::now();
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return r;
  }
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    r.out.append(buf, static_cast<size_t>(n));
  }
  r.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  close(fds[0]);
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return r;
  r.peakRssKb = usage.ru_maxrss;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.ok = r.exitCode == 0;
  return r;
}

// The game itself.
RunResult RunGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  return RunProgram(DD_DRESSDUEL, args, extraEnv);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * (v.size() - 1) + 0.5)];
}

// A scratch folder under the system's temporary folder, removed with the object.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "dd-bench-process-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// ---- Start to the first painted frame ----

// Each run of the game is paired with a run of the start-up floor program just before it, so
// both meet the same load of the machine; the figure is the median of the pairs' ratios.

void StartToFirstFrame(benchmark::State& state, bool savePresent, bool withoutSeed = false) {
  TempDir tmp;
  std::string program = DD_DRESSDUEL;
  if (withoutSeed) {
    // The same program with nothing beside it (a hard link where the disk allows one).
    program = (tmp.path / "dressduel").string();
    std::error_code ec;
    fs::create_hard_link(DD_DRESSDUEL, program, ec);
    if (ec) fs::copy_file(DD_DRESSDUEL, program, ec);
    if (ec) {
      state.SkipWithError(("cannot copy the program: " + ec.message()).c_str());
      return;
    }
  }
  std::string used = (tmp.path / "used").string();
  if (savePresent) {
    // One contest leaves a save file, the preferences (consent given) and the cache folders.
    RunResult first = RunGame({"--headless", "--autoplay", "--seed", "1", "--data-dir", used}, {});
    if (!first.ok) {
      state.SkipWithError("the preparing contest failed");
      return;
    }
  }
  std::vector<double> ms, floorMs, ratio, noCurlMs, noCurlRatio;
  long peak = 0, floorPeak = 0;
  int run = 0;
  for (auto _ : state) {
    std::string dir = savePresent ? used : (tmp.path / ("fresh-" + std::to_string(run++))).string();
    RunResult floor = RunProgram(DD_FLOOR_STARTUP, {}, {});
    RunResult noCurl = RunProgram(DD_FLOOR_STARTUP_NOCURL, {}, {});
    if (!floor.ok || floor.out.rfind("floor frame presented", 0) != 0 || !noCurl.ok) {
      state.SkipWithError(("the start-up floor program failed: " + floor.out + noCurl.out).c_str());
      break;
    }
    RunResult r =
        RunProgram(program, {"--headless", "--autoplay", "--seed", "1", "--data-dir", dir}, {"DD_FIRST_FRAME_EXIT=1"});
    if (!r.ok || r.out.rfind("first frame painted: Consent", 0) != 0) {
      state.SkipWithError(("no first frame of Consent: " + r.out).c_str());
      break;
    }
    state.SetIterationTime(r.wallMs / 1000);
    ms.push_back(r.wallMs);
    floorMs.push_back(floor.wallMs);
    ratio.push_back(r.wallMs / floor.wallMs);
    noCurlMs.push_back(noCurl.wallMs);
    noCurlRatio.push_back(r.wallMs / noCurl.wallMs);
    peak = std::max(peak, r.peakRssKb);
    floorPeak = std::max(floorPeak, floor.peakRssKb);
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["floor_median_ms"] = Median(floorMs);
  state.counters["ratio"] = Median(ratio);
  state.counters["ratio_p10"] = Quantile(ratio, 0.1);
  state.counters["ratio_p90"] = Quantile(ratio, 0.9);
  // The game loads libcurl only after its first frame: the floor that leaves it out too.
  state.counters["nocurl_floor_median_ms"] = Median(noCurlMs);
  state.counters["nocurl_ratio"] = Median(noCurlRatio);
  state.counters["peak_rss_mb"] = peak / 1024.0;
  state.counters["floor_peak_rss_mb"] = floorPeak / 1024.0;
}

void BM_StartToFirstFrame_FreshDataDir(benchmark::State& state) { StartToFirstFrame(state, false); }
BENCHMARK(BM_StartToFirstFrame_FreshDataDir)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

void BM_StartToFirstFrame_SavePresent(benchmark::State& state) { StartToFirstFrame(state, true); }
BENCHMARK(BM_StartToFirstFrame_SavePresent)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

void BM_StartToFirstFrame_FreshDataDirNoSeed(benchmark::State& state) { StartToFirstFrame(state, false, true); }
BENCHMARK(BM_StartToFirstFrame_FreshDataDirNoSeed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

// ---- Autoplay through the real screens ----

// Runs `contests` contests; the bot plays on its own scratch storage (XDG_DATA_HOME points into
// a temporary folder so nothing of the machine's user is touched).
RunResult Autoplay(int contests, int seed, const std::vector<std::string>& extraEnv, nlohmann::json* summary) {
  TempDir home;
  std::vector<std::string> env = extraEnv;
  env.push_back("XDG_DATA_HOME=" + home.path.string());
  RunResult r = RunGame({"--headless", "--autoplay", "--contests", std::to_string(contests), "--seed",
                            std::to_string(seed)},
                           env);
  // The summary is the last line of standard output.
  auto end = r.out.find_last_not_of('\n');
  auto start = end == std::string::npos ? std::string::npos : r.out.rfind('\n', end);
  std::string last = r.out.substr(start == std::string::npos ? 0 : start + 1);
  *summary = nlohmann::json::parse(last, nullptr, false);
  if (!summary->is_object() || (*summary)["contests"] != contests) r.ok = false;
  return r;
}

void BM_AutoplayContestsPerSecond(benchmark::State& state) {
  const int contests = static_cast<int>(state.range(0));
  std::vector<double> perSecond, loopPerSecond, frameUs;
  long peak = 0;
  int seed = 1;
  for (auto _ : state) {
    nlohmann::json summary;
    RunResult r = Autoplay(contests, seed++, {}, &summary);
    if (!r.ok) {
      state.SkipWithError("autoplay failed");
      break;
    }
    state.SetIterationTime(r.wallMs / 1000);
    perSecond.push_back(contests / (r.wallMs / 1000));
    double loop = summary["wallSeconds"].get<double>();
    loopPerSecond.push_back(contests / std::max(loop, 1e-6));
    frameUs.push_back(loop * 1e6 / (summary["simulatedSeconds"].get<double>() * 60));
    peak = std::max(peak, r.peakRssKb);
  }
  state.counters["contests_per_s"] = Median(perSecond);             // whole process, start-up included
  state.counters["loop_contests_per_s"] = Median(loopPerSecond);    // the bot's loop alone
  state.counters["mean_frame_us"] = Median(frameUs);                // wall time per simulated frame
  state.counters["peak_rss_mb"] = peak / 1024.0;
}
BENCHMARK(BM_AutoplayContestsPerSecond)->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Four contests (the modes in turn) painted whenever the picture changes, as in a window. The
// runs (one seed each) go side by side: the figure is each process's own peak memory.
void BM_ContestsRenderingOn(benchmark::State& state) {
  constexpr int kRuns = 3;
  std::vector<double> rss, frameMs;
  for (auto _ : state) {
    std::vector<RunResult> results(kRuns);
    std::vector<nlohmann::json> summaries(kRuns);
    std::vector<std::thread> runs;
    auto t0 = Clock::now();
    for (int i = 0; i < kRuns; ++i)
      runs.emplace_back([&, i] { results[i] = Autoplay(4, i + 1, {"DD_HEADLESS_PAINT=1"}, &summaries[i]); });
    for (std::thread& t : runs) t.join();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    for (int i = 0; i < kRuns; ++i) {
      if (!results[i].ok) {
        state.SkipWithError("autoplay failed");
        return;
      }
      rss.push_back(results[i].peakRssKb / 1024.0);
      frameMs.push_back(summaries[i]["wallSeconds"].get<double>() * 1e3 /
                        (summaries[i]["simulatedSeconds"].get<double>() * 60));
    }
  }
  state.counters["peak_rss_mb"] = Median(rss);
  state.counters["max_peak_rss_mb"] = *std::max_element(rss.begin(), rss.end());
  state.counters["mean_frame_ms"] = Median(frameMs);
}
BENCHMARK(BM_ContestsRenderingOn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
