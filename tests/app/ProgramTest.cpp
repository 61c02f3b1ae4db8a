// The built dressduel binary itself: exit codes and messages as a shell sees them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// An exit code lies between 0 and 255, so -1 can stand for a run that gave none: the binary is not
// there, the pipe could not be opened, or the process did not end by a normal exit.
struct Outcome {
  int code = -1;
  std::string output;
};

// Runs the binary with no display in `cwd` (empty: here) and collects stdout and stderr.
Outcome RunProgram(const std::string& args, const std::string& cwd = {}) {
  std::string bin = std::string(DD_BINARY_DIR) + "/src/dressduel";
  Outcome o;
  // Leaves the code at -1, which the tests turn into a skip when the program has not been built.
  if (!std::filesystem::exists(bin)) return o;
  // popen hands over stdout only, so `2>&1` folds stderr into the same pipe. `args` goes to the
  // shell unquoted, which is how one string carries several flags; a path inside it must therefore
  // hold no spaces or shell characters.
  std::string cmd = (cwd.empty() ? "" : "cd '" + cwd + "' && ") + "env -u DISPLAY -u WAYLAND_DISPLAY " + bin + " " +
                    args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return o;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) o.output.append(buf.data(), n);
  // The output has been read to its end before this, so the child cannot hang on a full pipe while
  // pclose waits for it. pclose returns a wait status, not the exit code: on Linux an exit with 2
  // arrives as 512 and needs WEXITSTATUS to become 2 again.
  int status = pclose(p);
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

// The comparison covers stdout and stderr together, so one extra line on either stream fails it.
// Code 2 is for a wrong command line; a script that fails gives 1.
TEST(ProgramTest, AWrongFlagExitsTwoWithAHint) {
  Outcome o = RunProgram("--bogus");
  if (o.code == -1) GTEST_SKIP() << "dressduel is not built";
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.output, "dressduel: unknown flag --bogus\nrun dressduel --help for the flags\n");
}

TEST(ProgramTest, VersionAndHelpExitZero) {
  Outcome v = RunProgram("--version");
  if (v.code == -1) GTEST_SKIP() << "dressduel is not built";
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.output, std::string("dressduel ") + DD_VERSION + "\n");
  Outcome h = RunProgram("--help");
  EXPECT_EQ(h.code, 0);
  EXPECT_NE(h.output.find("usage: dressduel [flags]"), std::string::npos);
}

// The design events of events.jsonl, in order.
std::vector<std::string> EventsIn(const std::string& dataDir) {
  std::vector<std::string> out;
  // If the file does not exist the stream fails at once and the list comes back empty.
  std::ifstream in(dataDir + "/analytics/events.jsonl");
  // Each line is parsed as a JSON document of its own. A blank or cut-off line makes the parser
  // throw, which fails the calling test.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["event"]);
  return out;
}

// Both launches share one data folder, and the second adds its events to the same file. The first
// leaves four, so the second launch's own events start at index 4.
TEST(ProgramTest, FirstAndLaterLaunchesSendTheirEventsThroughTheRealScreens) {
  std::string data = ::testing::TempDir() + "/dd-program-" + std::to_string(::getpid());
  // A folder left by an earlier process with the same id would bring old events along and shift
  // the indexes used below.
  std::filesystem::remove_all(data);
  std::string scripts = std::string(DD_SOURCE_DIR) + "/tests/scripts/";
  std::string common = "--headless --seed 3 --data-dir " + data + " --script ";

  Outcome first = RunProgram(common + scripts + "first-launch.dds");
  if (first.code == -1) GTEST_SKIP() << "dressduel is not built";
  ASSERT_EQ(first.code, 0) << first.output;
  EXPECT_EQ(EventsIn(data), (std::vector<std::string>{"ConsentPanel:Show", "ConsentPanel:Accept", "Splash:Start",
                                                      "Splash:DirectLoadGamePlay"}));

  Outcome second = RunProgram(common + scripts + "second-launch.dds");
  ASSERT_EQ(second.code, 0) << second.output;
  std::vector<std::string> events = EventsIn(data);
  // Needed before the iterator arithmetic, as `begin() + 7` past the end would be undefined. Later
  // events may follow the seven and are not checked.
  ASSERT_GE(events.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(events.begin() + 4, events.begin() + 7),
            (std::vector<std::string>{"Splash:Start", "Splash:MainMenu", "MainMenu:Show"}));
  std::filesystem::remove_all(data);
}

// The shared objects a run maps, as the dynamic loader reports them (LD_DEBUG=files).
std::vector<std::string> LoadedLibraries(const std::string& output) {
  std::vector<std::string> out;
  // A report line such as `file=libnettle.so.8 [0];  needed by ...` yields `libnettle.so.8`. A
  // library that is reported several times is listed several times.
  for (size_t at = 0; (at = output.find("file=", at)) != std::string::npos;) {
    at += 5;
    const size_t end = output.find_first_of(" \t\n[", at);
    // If no delimiter follows, `end` is npos and the count is so large that substr takes the rest
    // of the output.
    out.push_back(output.substr(at, end - at));
  }
  return out;
}

// A painted headless contest, recording its sound, maps neither the mixer library with its codec
// and synthesiser libraries (the recording mixes by itself), nor libcurl (the offline
// cross-promotion folder is read directly), nor libcrypto (SHA-256 is Nettle's).
TEST(ProgramTest, AHeadlessContestLoadsNoSoundNetworkOrCryptoLibrary) {
  const std::string data = ::testing::TempDir() + "/dd-program-libs-" + std::to_string(::getpid());
  std::filesystem::remove_all(data);
  // The shell's `cd` needs the folder to exist, and the relative `sound.wav` is written into it.
  std::filesystem::create_directories(data);
  if (!std::filesystem::exists(std::string(DD_BINARY_DIR) + "/src/dressduel")) GTEST_SKIP() << "dressduel is not built";
  // Built here and not through RunProgram because the run needs variables of its own. The loader
  // writes its LD_DEBUG report to stderr, which `2>&1` puts in with the program's output.
  const std::string cmd = "cd '" + data + "' && env -u DISPLAY -u WAYLAND_DISPLAY DD_HEADLESS_PAINT=1 XDG_DATA_HOME='" +
                          data + "' LD_DEBUG=files " + std::string(DD_BINARY_DIR) +
                          "/src/dressduel --headless --autoplay --contests 1 --seed 2 --audio-out sound.wav 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string output;
  std::array<char, 4096> buf;
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) output.append(buf.data(), n);
  const int status = pclose(p);
  // The loader's report is long and the reason for a failure stands near the end, so only the last
  // 4000 characters are shown. The size test keeps the unsigned subtraction from wrapping on
  // shorter output.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
  EXPECT_NE(output.find("contest 1:"), std::string::npos);
  EXPECT_GT(std::filesystem::file_size(data + "/sound.wav"), 44u);  // more than a WAV header

  const std::vector<std::string> loaded = LoadedLibraries(output);
  // The loader reports bare names as well as full paths, so a prefix must match at the start or
  // right after a slash. `libcurl` finds `libcurl.so.4` and `/usr/lib/libcurl.so.4`, but not a
  // name that merely contains it.
  auto mapped = [&](const std::string& prefix) {
    for (const std::string& name : loaded)
      if (name.rfind(prefix, 0) == 0 || name.find("/" + prefix) != std::string::npos) return true;
    return false;
  };
  // These two must be found first: with an empty or unread report, the checks for absent libraries
  // would pass without proving anything.
  EXPECT_TRUE(mapped("libSDL2-2.0.so")) << "the loader's report was not read";
  EXPECT_TRUE(mapped("libnettle.so"));
  for (const char* absent : {"libSDL2_mixer", "libfluidsynth", "libcurl", "libcrypto", "libssl"})
    EXPECT_FALSE(mapped(absent)) << absent;
  std::filesystem::remove_all(data);
}

TEST(ProgramTest, AFailingScriptLineExitsOneWithItsNumber) {
  std::string data = ::testing::TempDir() + "/dd-program-fail-" + std::to_string(::getpid());
  std::string script = data + ".dds";
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before the program opens it. Its second line names a missing object, and the expected
  // `script:2` shows that lines count from 1.
  std::ofstream(script) << "frames 2\ntap Canvas/NoSuchButton\nframes 2\n";
  Outcome o = RunProgram("--headless --data-dir " + data + " --script " + script);
  if (o.code == -1) GTEST_SKIP() << "dressduel is not built";
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.output.find("script:2: cannot tap \"Canvas/NoSuchButton\": no object at that path"), std::string::npos)
      << o.output;
  std::filesystem::remove_all(data);
  std::filesystem::remove(script);
}

TEST(ProgramTest, TwoRunsOfTheRealGameWithTheSameSeedAndScriptDumpTheSame) {
  std::string base = ::testing::TempDir() + "/dd-program-same-" + std::to_string(::getpid());
  std::string script = std::string(DD_SOURCE_DIR) + "/tests/scripts/matchmaking-dump.dds";
  // Runs the program inside a folder of its own, where the script leaves `matchmaking.json`, and
  // returns that file's text. A file that is missing reads as an empty string.
  auto dumpOf = [&](const std::string& name, int seed) {
    std::string dir = base + "/" + name;
    std::filesystem::create_directories(dir);
    Outcome o = RunProgram("--headless --seed " + std::to_string(seed) + " --data-dir " + dir + "/phone --script " +
                               script,
                           dir);
    EXPECT_EQ(o.code, 0) << o.output;
    std::ifstream in(dir + "/matchmaking.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  if (!std::filesystem::exists(std::string(DD_BINARY_DIR) + "/src/dressduel")) GTEST_SKIP() << "dressduel is not built";
  // Seed 11 twice must give equal dumps. Seed 12 must give another, which shows that the seed
  // reaches the game and that the dump is not simply constant.
  std::string a = dumpOf("a", 11), b = dumpOf("b", 11), c = dumpOf("c", 12);
  // Two missing dumps would compare as equal, so an empty one has to stop the test here.
  ASSERT_FALSE(a.empty());
  // The data folders differ, and so does anything that prints them; nothing else may.
  auto strip = [&](std::string s, const std::string& name) {
    // For run `a`, `<base>/a/phone` becomes `DIR/phone`, and run `b` gives the same text. The 1 in
    // the length is the slash between base and name.
    for (size_t at; (at = s.find(base + "/" + name)) != std::string::npos;) s.replace(at, base.size() + 1 + name.size(), "DIR");
    return s;
  };
  EXPECT_EQ(strip(a, "a"), strip(b, "b"));
  EXPECT_NE(strip(a, "a"), strip(c, "c"));
  std::filesystem::remove_all(base);
}

// The consent screen's pictures made by the build (raster-seed beside the program) are exactly
// what a fresh start's first frames ask for and what the rasteriser makes: with them, the
// cache's own folder stays empty; a copy of the program without them paints the same pixels and
// writes the seed's very files.
TEST(ProgramTest, AFreshStartReadsTheConsentPicturesMadeAtBuildTime) {
  namespace fs = std::filesystem;
  const fs::path bin = fs::path(DD_BINARY_DIR) / "src/dressduel", seed = fs::path(DD_BINARY_DIR) / "src/raster-seed";
  if (!fs::exists(bin)) GTEST_SKIP() << "dressduel is not built";
  ASSERT_TRUE(fs::is_directory(seed)) << "the build makes " << seed;
  // A hard link cannot cross file systems, so this folder lies in the build tree with the program
  // and not in the temporary folder.
  const fs::path base = fs::path(DD_BINARY_DIR) / "tests" / ("dd-program-seed-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "bare");
  // The same program without the seed beside it (a hard link where the disk allows one).
  const fs::path bare = base / "bare/dressduel";
  std::error_code ec;
  // The overload with an error code does not throw, so a refused link falls through to a plain
  // copy.
  fs::create_hard_link(bin, bare, ec);
  if (ec) fs::copy_file(bin, bare);
  auto readAll = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto filesIn = [&](const fs::path& dir) {
    // Keyed by file name, so two folders compare whatever order the disk lists them in. A folder
    // that does not exist gives an empty map.
    std::map<std::string, std::string> out;
    if (fs::is_directory(dir))
      for (auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = readAll(e.path());
    return out;
  };
  // The first frame of a fresh start, and the screen half a second later.
  auto start = [&](const fs::path& program, const std::string& name) {
    const fs::path dir = base / name;
    std::ofstream(base / (name + ".dds")) << "frames 1\nscreenshot " << (dir / "first.png").string() << "\nframes 30\n"
                                          << "screenshot " << (dir / "later.png").string() << "\nquit\n";
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + program.string() + " --headless --seed 1 --data-dir " +
                      (dir / "phone").string() + " --script " + (base / (name + ".dds")).string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    for (size_t n; p && (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
    // The raw wait status is 0 only for a normal exit with code 0, so it needs no decoding. A pipe
    // that could not be opened counts as -1 and fails too.
    EXPECT_EQ(p ? pclose(p) : -1, 0) << out;
    EXPECT_EQ(out.find("raster cache"), std::string::npos) << out;
    return dir;
  };
  const fs::path cache = "phone/Android/data/com.dressduel.game/cache/rasters";
  const fs::path seeded = start(bin, "seeded"), unseeded = start(bare, "unseeded");
  const auto seedFiles = filesIn(seed);
  // An empty seed folder would leave the comparison loop below with nothing to compare.
  ASSERT_FALSE(seedFiles.empty());
  std::vector<std::string> made;  // names only: the files are megabytes of pixels
  for (auto& [name, bytes] : filesIn(seeded / cache)) made.push_back(name);
  // The message is built only when the check fails, so `front()` is never called on an empty list.
  EXPECT_TRUE(made.empty()) << "rasterised although the seed was there: " << made.front();
  const auto unseededFiles = filesIn(unseeded / cache);
  // Equal counts, together with the loop finding each seed file by name, mean the bare program
  // wrote no file beyond the seed's.
  EXPECT_EQ(unseededFiles.size(), seedFiles.size());
  for (auto& [name, bytes] : seedFiles) {
    auto it = unseededFiles.find(name);
    EXPECT_TRUE(it != unseededFiles.end() && it->second == bytes) << name << " is not what the rasteriser makes";
  }
  for (const char* shot : {"first.png", "later.png"}) {
    // Two pictures that were never written would both read as empty and pass as equal.
    ASSERT_FALSE(readAll(seeded / shot).empty()) << shot;
    // A plain `==` inside EXPECT_TRUE keeps a mismatch from printing the binary contents of both
    // pictures.
    EXPECT_TRUE(readAll(seeded / shot) == readAll(unseeded / shot)) << shot << " differs";
  }
  fs::remove_all(base);
}

}  // namespace
