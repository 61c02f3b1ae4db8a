// Peak memory of the real program (DD_DRESSDUEL) on a first start whose cross-promotion server
// sends two icons of 4096 x 4096 pixels (about 50 KB of PNG each), or two of the largest size
// that is decoded (1024), against the same start with icons of 200 pixels. Painted as a window paints (DD_HEADLESS_PAINT). Leans on
// posix_spawn and wait4 for the child's peak resident memory, and on EncodePNG for the icons.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/codecs/Codecs.h"
#include "platform/storage/Files.h"
#include "promo/PromoAddress.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program to its end with output dropped; the child's peak resident memory in kB, or
// -1 when it did not exit with 0.
long PeakRssKb(const std::vector<std::string>& args) {
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  envText.push_back("DD_HEADLESS_PAINT=1");
  std::vector<char*> envp, argv;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText = args;
  argText.insert(argText.begin(), DD_DRESSDUEL);
  for (std::string& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, DD_DRESSDUEL, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

// A promo folder whose catalogue names two apps with icons of `side` pixels.
void PromoFolder(const fs::path& at, int side) {
  const fs::path icons = at / PromoAddress::kIconFolder;
  fs::create_directories(icons);
  fs::create_directories((at / PromoAddress::kCataloguePath).parent_path());
  Files::WriteAll((at / PromoAddress::kCataloguePath).string(),
                  R"({"gamesData":[{"appVersion":"1","appName":"One","appLink":"https://store.example/one"},)"
                  R"({"appVersion":"1","appName":"Two","appLink":"https://store.example/two"}],)"
                  R"("adsData":[{"canShowCP":true}]})");
  RgbImage image;
  image.width = image.height = side;
  image.rgb.assign(static_cast<size_t>(side) * side * 3, 200);
  std::string png;
  EncodePNG(image, png);
  Files::WriteAll((icons / "One.png").string(), png);
  Files::WriteAll((icons / "Two.png").string(), png);
}

void BM_PeakRss_FirstStartWithHostileIcons(benchmark::State& state) {
  std::string tmpl = (fs::temp_directory_path() / "dd-bench-promo-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  const fs::path tmp = tmpl;
  const std::string script = (tmp / "first-start.dds").string();
  // The splash shows the icons as they arrive; matchmaking follows.
  Files::WriteAll(script,
                  "wait-active Canvas/Dialog/Card/AcceptBtn 5\ntap Canvas/Dialog/Card/AcceptBtn\n"
                  "wait-scene SplashScreen 10\nwait 1\nwait-scene LevelSelection 20\nwait 2\nquit\n");
  // The child's peak counts the memory this process holds when it starts the child, so the
  // 48 MB picture behind the hostile icons is made in a process of its own.
  if (pid_t maker = fork(); maker == 0) {
    PromoFolder(tmp / "small", 200);
    PromoFolder(tmp / "largest", 1024);  // the largest icons that are decoded
    PromoFolder(tmp / "hostile", 4096);
    _exit(0);
  } else if (maker < 0 || waitpid(maker, nullptr, 0) != maker) {
    state.SkipWithError("cannot make the icons");
    return;
  }
  const char* kinds[] = {"small", "largest", "hostile"};
  std::vector<double> peaks[3];
  int run = 0;
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) {
      const std::string base = PromoAddress::FileAddress((tmp / kinds[k]).string()) + "/";
      const std::string data = (tmp / ("data-" + std::to_string(run++))).string();
      long kb = PeakRssKb({"--headless", "--seed", "1", "--data-dir", data, "--promo-base", base, "--script", script});
      if (kb < 0) {
        state.SkipWithError("the first start failed");
        return;
      }
      peaks[k].push_back(kb / 1024.0);
    }
  }
  double median[3];
  for (int k = 0; k < 3; ++k) {
    std::sort(peaks[k].begin(), peaks[k].end());
    median[k] = peaks[k][peaks[k].size() / 2];
  }
  state.counters["normal_peak_rss_mb"] = median[0];
  state.counters["largest_icons_extra_mb"] = median[1] - median[0];
  state.counters["hostile_icons_extra_mb"] = median[2] - median[0];
  std::error_code ec;
  fs::remove_all(tmp, ec);
}
BENCHMARK(BM_PeakRss_FirstStartWithHostileIcons)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
