// tools/balance-chart reads the reports the bot writes: a chart of two strategies' reports is a PNG,
// and a file that is no balance report is refused with its name, exit code 2 and no chart.
// Leans on BalanceReport (the real writer) and the tool run as a program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/BalanceReport.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int code = -1;
  std::string output;  // standard output and error
};

ToolRun Chart(const std::string& args) {
  std::string cmd = std::string(DD_SOURCE_DIR) + "/tools/balance-chart " + args + " 2>&1";
  ToolRun run;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return run;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) run.output.append(buf.data(), n);
  int status = pclose(p);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class BalanceChart : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tool installs its plotting library on first use; a test must not, so it asks first.
    if (std::system("/usr/bin/python3 -c 'import matplotlib' 2>/dev/null") != 0)
      FAIL() << "python3-matplotlib is not installed: scripts/setup-deps installs it";
    dir_ = fs::temp_directory_path() / ("dd-balance-chart-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A report of `contests` contests in turn through the four modes, won from contest `firstWin` on.
  std::string Report(const std::string& strategy, int contests, int firstWin) {
    BalanceReport r(strategy, 2000);
    const char* modes[] = {"TrendyDressUp", "StyleAndFashionDressUp", "SummerFashion", "PakistanOutfits"};
    int coins = 2000;
    for (int i = 1; i <= contests; ++i) {
      bool won = i >= firstWin;
      ContestResult c{modes[i % 4], i, won, "60", "55", won ? 1000 : 200, i == 5 ? 800 : 0};
      coins += c.coinsPaid - c.coinsSpentOnItems;
      c.coinsAfter = coins;
      r.Add(c);
    }
    std::string path = (dir_ / (strategy + ".json")).string();
    std::string error;
    EXPECT_TRUE(r.Write(path, 1, &error)) << error;
    return path;
  }

  fs::path dir_;
};

TEST_F(BalanceChart, TwoStrategiesReportsMakeOnePngChart) {
  std::string best = Report("best", 150, 10), random = Report("random", 150, 60);
  fs::path png = dir_ / "chart.png";
  ToolRun run = Chart(best + " " + random + " -o " + png.string());
  ASSERT_EQ(run.code, 0) << run.output;
  std::ifstream in(png, std::ios::binary);
  std::string head(8, '\0');
  in.read(head.data(), 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
  EXPECT_GT(fs::file_size(png), 10000u) << "a chart, not an empty picture";
}

TEST_F(BalanceChart, AFileThatIsNoReportIsRefusedByName) {
  std::string good = Report("best", 20, 1);
  struct Case {
    const char* name;
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"broken.json", "{\"contests\": 3,", "is not JSON"},
      {"other.json", "{\"contests\": 3, \"overall\": {}}", "is not a balance report"},
      {"blocks.json", "{\"overall\": {\"winRateByContestNumber\": [{\"from\": \"x\"}]}, \"modes\": {}}",
       "is not a balance report"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path bad = dir_ / c.name, png = dir_ / "never.png";
    std::ofstream(bad) << c.text;
    ToolRun run = Chart(good + " " + bad.string() + " -o " + png.string());
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find(bad.string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(png));
  }
  ToolRun missing = Chart((dir_ / "absent.json").string() + " -o " + (dir_ / "never.png").string());
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
}

}  // namespace
