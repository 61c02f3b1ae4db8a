// The bot of --autoplay through the built program: 50 contests finish without error, print one
// line each and a summary, and two runs with the same seed give the same summary. Without a
// named data folder the bot plays on scratch storage and leaves the player's data alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int code = -1;
  std::vector<std::string> lines;  // standard output, one entry a line
};

ProgramRun RunDressDuel(const std::string& args, const std::string& env = {}) {
  std::string bin = std::string(DD_BINARY_DIR) + "/src/dressduel";
  ProgramRun run;
  if (!fs::exists(bin)) return run;
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + env + " " + bin + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return run;
  std::string out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int status = pclose(p);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

// The summary without the wall clock, which no two runs share.
nlohmann::json Summary(const ProgramRun& run) {
  if (run.lines.empty()) return {};
  auto j = nlohmann::json::parse(run.lines.back(), nullptr, false);
  if (j.is_object()) j.erase("wallSeconds");
  return j;
}

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(std::string(DD_BINARY_DIR) + "/src/dressduel")) GTEST_SKIP() << "dressduel is not built";
    root_ = fs::temp_directory_path() / ("dd-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(AutoplayTest, FiftyContestsFinishAndTheSameSeedGivesTheSameSummary) {
  const std::string args = "--autoplay --contests 50 --headless --seed 1 --data-dir ";
  ProgramRun first = RunDressDuel(args + (root_ / "a").string());
  ProgramRun second = RunDressDuel(args + (root_ / "b").string());
  ASSERT_EQ(first.code, 0);
  ASSERT_EQ(second.code, 0);
  ASSERT_EQ(first.lines.size(), 51u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(first.lines[i].rfind("contest " + std::to_string(i + 1) + ": ", 0), 0u) << first.lines[i];
  nlohmann::json summary = Summary(first);
  ASSERT_TRUE(summary.is_object()) << first.lines.back();
  EXPECT_EQ(summary["contests"], 50);
  EXPECT_EQ(summary["wins"].get<int>() + summary["losses"].get<int>(), 50);
  EXPECT_EQ(summary["coinsStart"], 2000);
  EXPECT_GT(summary["simulatedSeconds"].get<double>(), 50 * 20.0);
  EXPECT_EQ(Summary(second), summary);
  // The contest lines too; only the summary's wall clock differs.
  EXPECT_EQ(std::vector<std::string>(first.lines.begin(), first.lines.end() - 1),
            std::vector<std::string>(second.lines.begin(), second.lines.end() - 1));
  // The progress the bot played is on storage.
  auto saved = nlohmann::json::parse(std::ifstream(root_ / "a/Android/data/com.dressduel.game/files/SavedGame.json"),
                                     nullptr, false);
  EXPECT_EQ(saved["Coins"], summary["coinsEnd"]);
}

// "contest N: MODE won|lost P-O, ..." -> P.
int PlayerTotal(const std::string& line) {
  size_t dash = line.find('-', line.find(" won ") != std::string::npos ? line.find(" won ") : line.find(" lost "));
  size_t space = line.rfind(' ', dash);
  return std::stoi(line.substr(space + 1, dash - space - 1));
}

TEST_F(AutoplayTest, TheBestAndSaverBotsWearTheBestLookOfTheFreeItemsByTaps) {
  // A new player's first contest in Trendy Dress Up, before any purchase: dress, hair, lips,
  // eyebrows and shoes at their best free item 4 (rank 5, 6 points), the eight other strips at
  // item 5 (rank 6, 7 points) since the first opponent wears only dress, lips and hair.
  for (const char* strategy : {"best", "saver"}) {
    SCOPED_TRACE(strategy);
    fs::path report = root_ / (std::string(strategy) + ".json");
    ProgramRun run = RunDressDuel(std::string("--autoplay --contests 1 --headless --seed 2 --strategy ") + strategy +
                                  " --report " + report.string() + " --data-dir " + (root_ / strategy).string());
    ASSERT_EQ(run.code, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0].rfind("contest 1: TrendyDressUp ", 0), 0u) << run.lines[0];
    EXPECT_EQ(PlayerTotal(run.lines[0]), 5 * 6 + 8 * 7) << run.lines[0];
    EXPECT_EQ(Summary(run)["strategy"], strategy);
    // Expected: dress, lips, hair 6 - 7 each against the opponent's draw of twelve; eyebrows and
    // shoes 6 - 1; the rest 7 - 1.
    auto j = nlohmann::json::parse(std::ifstream(report), nullptr, false);
    EXPECT_DOUBLE_EQ(j["overall"]["meanExpectedMargin"].get<double>(), 3 * (6 - 7) + 2 * (6 - 1) + 8 * (7 - 1));
  }
}

TEST_F(AutoplayTest, EveryStrategyBuysTheModesAndItemsThroughTheScreens) {
  for (const char* strategy : {"random", "best", "saver"}) {
    SCOPED_TRACE(strategy);
    fs::path report = root_ / (std::string(strategy) + ".json");
    ProgramRun run = RunDressDuel(std::string("--autoplay --contests 16 --headless --seed 1 --strategy ") + strategy +
                                  " --report " + report.string() + " --data-dir " + (root_ / strategy).string());
    ASSERT_EQ(run.code, 0);
    auto j = nlohmann::json::parse(std::ifstream(report), nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["strategy"], strategy);
    // Every mode is bought within the first sixteen contests (the coins for the next locked mode
    // are kept back from items), and items are bought too.
    for (const char* mode : {"TrendyDressUp", "StyleAndFashionDressUp", "SummerFashion", "PakistanOutfits"})
      EXPECT_GT(j["modes"][mode]["contests"].get<int>(), 0) << mode;
    ASSERT_FALSE(j["overall"]["contestsUntilFirstCoinPurchase"].is_null()) << "nothing was bought";
    EXPECT_GT(j["overall"]["coinsSpentOnItems"].get<int>(), 0);
    // A strategy that plays for the margin wins its first contests against the partly dressed
    // opponents; a random look does not always.
    if (std::string(strategy) != "random") {
      EXPECT_GT(j["overall"]["meanExpectedMargin"].get<double>(), 0);
    }
  }
}

TEST_F(AutoplayTest, WithoutADataFolderThePlayersOwnDataStaysUntouched) {
  const fs::path home = root_ / "xdg";
  ProgramRun run = RunDressDuel("--autoplay --contests 2 --headless --seed 4", "XDG_DATA_HOME=" + home.string());
  ASSERT_EQ(run.code, 0);
  ProgramRun named = RunDressDuel("--autoplay --contests 2 --headless --seed 4 --data-dir " + (root_ / "named").string());
  EXPECT_EQ(Summary(run), Summary(named));
  // Not even the default folder's skeleton is made.
  EXPECT_FALSE(fs::exists(home / "dress-duel"));
}

TEST_F(AutoplayTest, TheBotStandingInForAWindowThatCannotOpenPlaysOnScratchStorage) {
  const fs::path home = root_ / "xdg";
  // A display is named but SDL has no video driver to reach it: the window fails, the bot plays.
  ProgramRun run =
      RunDressDuel("--seed 4", "DISPLAY=:31999 SDL_VIDEODRIVER=nosuchdriver XDG_DATA_HOME=" + home.string());
  ASSERT_EQ(run.code, 0);
  EXPECT_EQ(Summary(run)["contests"], 1);
  EXPECT_FALSE(fs::exists(home / "dress-duel/device/Android/data/com.dressduel.game/files/SavedGame.json"));
}

TEST_F(AutoplayTest, ADataFolderNamedExplicitlyIsPlayedOnEvenWhenItIsTheDefaultOne) {
  const fs::path home = root_ / "xdg";
  const fs::path device = home / "dress-duel/device";
  ProgramRun run = RunDressDuel("--autoplay --contests 2 --headless --seed 4 --data-dir " + device.string(),
                                "XDG_DATA_HOME=" + home.string());
  ASSERT_EQ(run.code, 0);
  auto saved = nlohmann::json::parse(std::ifstream(device / "Android/data/com.dressduel.game/files/SavedGame.json"),
                                     nullptr, false);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["Coins"], Summary(run)["coinsEnd"]);
}

}  // namespace
