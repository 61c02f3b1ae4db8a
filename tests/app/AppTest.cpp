// The whole program in-process on a small test scene: the checks that exit with code 2 before
// anything is touched, script runs and their exit codes, the dump's sections, the no-display
// fallback, and identical dumps from two runs with the same seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/GAManager.h"
#include "app/App.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/storage/Files.h"
#include "platform/ui/Layout.h"
#include "progress/GameManager.h"
#include "progress/SaveData.h"

namespace fs = std::filesystem;

namespace {

class AppProbe : public Component {
 public:
  // Start writes through this pointer without a null check, so whoever adds the component must set
  // it before Start runs.
  Text* label = nullptr;
  std::string TypeName() const override { return "AppProbe"; }
  // The field name here and the string from TypeName together form the path AppProbe.label that
  // the scripts pass to get, so renaming either one breaks them.
  void Reflect(Reflector& r) override { r.Field("label", label); }
  // Replaces the builder's "hello", so a printed text that begins with "roll " proves that Start
  // ran before the script read the label.
  void Start() override { label->text = "roll " + std::to_string(Random::Range(0, 1000000)); }
};

// SetUp registers this under the name AppTest, which is what --scene selects. The GAManager is
// here so that a script's call to GAManager.LogDesignEvent finds its target.
void BuildAppTestScene() {
  GameObject::Create("Analytics")->AddComponent<GAManager>();
  GameObject* canvas = GameObject::Create("Canvas");
  auto* probe = canvas->AddComponent<AppProbe>();
  probe->label = Layout::Label(canvas, "Label", "hello", 30, {0, 0}, {300, 50});
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    SceneManager::Register("AppTest", &BuildAppTestScene);
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("dd-app-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by an interrupted run could still be here.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // RunDressDuel runs inside the test process, so state held by these three could otherwise
    // carry over from one test to the next.
    GameManager::ResetForTesting();
    SaveData::ResetForTesting();
    AdNetworkSettings::ResetForTesting();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A failed write is recorded as a test failure but does not stop the test; the full path is
  // returned either way, ready to pass as a flag's value.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    EXPECT_TRUE(Files::WriteAll(path, text));
    return path;
  }
  // Clears both outputs first, so the checks after a call see that run alone. It does not touch
  // in_, which a test must fill beforehand, and it does not reset GameManager between two runs of
  // one test.
  int Run(std::vector<std::string> args, bool hasDisplay = true) {
    out_.str("");
    err_.str("");
    AppEnvironment env;
    env.hasDisplay = hasDisplay;
    env.out = &out_;
    env.err = &err_;
    env.in = &in_;
    return RunDressDuel(args, env);
  }
  // SetUp leaves this folder uncreated, so its existence after a run shows that the program made
  // it.
  std::string Data() const { return (dir_ / "phone").string(); }

  fs::path dir_;
  std::ostringstream out_, err_;
  std::istringstream in_;
};

TEST_F(AppTest, WrongInputExitsWithCodeTwoAndAHintBeforeTouchingStorage) {
  std::string script = Write("ok.dds", "frames 1\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each message is only the expected beginning of the error output, so an entry can stop where
  // the text starts to vary, as after "cannot open ".
  const Case cases[] = {
      {{"--bogus"}, "dressduel: unknown flag --bogus\n"},
      {{"--fps", "0"}, "dressduel: --fps expects frames per second from 1 to 1000"},
      {{"--headless", "--scene", "Nowhere", "--script", script}, "dressduel: no scene named \"Nowhere\" (scenes: "},
      {{"--headless", "--scene", "AppTest"}, "dressduel: --headless needs --script FILE or --autoplay"},
      {{"--headless", "--scene", "AppTest", "--script", script, "--autoplay"},
       "dressduel: --script and --autoplay cannot be used together"},
      {{"--headless", "--scene", "AppTest", "--script", script, "--contests", "2"},
       "dressduel: --contests, --report, --strategy and --contests-per-day go with --autoplay"},
      {{"--headless", "--scene", "AppTest", "--script", script, "--strategy", "best"},
       "dressduel: --contests, --report, --strategy and --contests-per-day go with --autoplay"},
      {{"--autoplay", "--strategy", "greedy"}, "dressduel: --strategy expects random, best or saver, got \"greedy\""},
      {{"--headless", "--scene", "AppTest", "--script", script, "--contests-per-day", "3"},
       "dressduel: --contests, --report, --strategy and --contests-per-day go with --autoplay"},
      {{"--autoplay", "--contests-per-day", "0"},
       "dressduel: --contests-per-day expects a number of contests from 1 to 100000, got \"0\""},
      {{"--autoplay", "--contests-per-day=two"},
       "dressduel: --contests-per-day expects a number of contests from 1 to 100000, got \"two\""},
      {{"--autoplay", "--contests-per-day"}, "dressduel: --contests-per-day needs a value: --contests-per-day N"},
      {{"--headless", "--scene", "AppTest", "--script", (dir_ / "missing.dds").string()},
       "dressduel: cannot read the script: cannot open "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // The data folder goes in front because one case ends in a flag that lacks its value; appended
    // after it, --data-dir could be taken for that value.
    args.insert(args.begin(), {"--data-dir", Data()});
    EXPECT_EQ(Run(args), 2) << c.message;
    // rfind with position 0 can match only at the very start, so this is a starts-with test.
    EXPECT_EQ(err_.str().rfind(c.message, 0), 0u) << err_.str();
    EXPECT_NE(err_.str().find("run dressduel --help for the flags"), std::string::npos);
  }
  // Checked once after the loop, so a single case that creates the folder is enough to fail it.
  // The script itself lies beside the folder, not in it.
  EXPECT_FALSE(fs::exists(Data()));  // nothing was created
}

TEST_F(AppTest, HelpAndVersionPrintAndExitZero) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out_.str().find("--data-dir DIR"), std::string::npos);
  EXPECT_NE(out_.str().find("wait-get TYPE.FIELD VALUE [TIMEOUT]"), std::string::npos);
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out_.str(), std::string("dressduel ") + DD_VERSION + "\n");
}

TEST_F(AppTest, AScriptRunPrintsGetLinesWritesTheDumpAndFlushesAnalytics) {
  std::string dump = (dir_ / "dump.json").string();
  std::string script = Write("play.dds",
                             "wait-scene AppTest\n"
                             "frames 2\n"
                             "get AppProbe.label\n"
                             "call GAManager.LogDesignEvent MainMenu:Show\n"
                             "dump " + dump + "\n"
                             "quit\n");
  ASSERT_EQ(Run({"--headless", "--seed", "5", "--data-dir", Data(), "--scene", "AppTest", "--script", script}), 0)
      << err_.str();
  EXPECT_EQ(out_.str().rfind("AppProbe.label = roll ", 0), 0u) << out_.str();

  auto doc = nlohmann::ordered_json::parse(*Files::ReadAll(dump));
  EXPECT_EQ(doc["scene"], "AppTest");
  EXPECT_EQ(doc["GameManager"]["selectedLevel"], 0);
  EXPECT_TRUE(doc["GameManager"]["PlayerId"].is_string());
  EXPECT_TRUE(doc["SaveData"].contains("Coins"));

  // Read only after Run has returned, so the event must have reached the disk by the time the
  // program ends.
  auto events = Files::ReadAll(Data() + "/analytics/events.jsonl");
  ASSERT_TRUE(events);
  // This searches the raw text, so it also depends on the JSON being written without a space after
  // the colon.
  EXPECT_NE(events->find("\"event\":\"MainMenu:Show\""), std::string::npos);
}

TEST_F(AppTest, AFailingScriptLineGivesItsNumberAndExitCodeOne) {
  std::string script = Write("bad.dds", "frames 1\ntap Canvas/Nothing\nframes 1\n");
  EXPECT_EQ(Run({"--headless", "--data-dir", Data(), "--scene", "AppTest", "--script", script}), 1);
  EXPECT_EQ(err_.str().find("script:2: cannot tap \"Canvas/Nothing\""), 0u) << err_.str();
}

TEST_F(AppTest, AScriptCanComeFromStdin) {
  in_.str("get AppProbe.label\nbogus\nquit\n");
  EXPECT_EQ(Run({"--headless", "--data-dir", Data(), "--scene", "AppTest", "--script", "-"}), 1);
  EXPECT_NE(out_.str().find("AppProbe.label = "), std::string::npos);
  EXPECT_NE(err_.str().find("script:2: unknown command \"bogus\""), std::string::npos);
}

TEST_F(AppTest, WithNoDisplayAScriptRunsHeadlessInstead) {
  std::string script = Write("ok.dds", "get AppProbe.label\n");
  EXPECT_EQ(Run({"--data-dir", Data(), "--scene", "AppTest", "--script", script}, /*hasDisplay=*/false), 0);
  EXPECT_EQ(err_.str().rfind("dressduel: no display (DISPLAY and WAYLAND_DISPLAY are not set); running headless instead",
                             0),
            0u)
      << err_.str();
}

// The exit code is deliberately not looked at; only the notice on the error output is checked.
TEST_F(AppTest, WithNoDisplayAndNoScriptTheBotPlaysInstead) {
  Run({"--data-dir", Data(), "--scene", "AppTest"}, /*hasDisplay=*/false);
  EXPECT_EQ(err_.str().rfind("dressduel: no display (DISPLAY and WAYLAND_DISPLAY are not set); running headless "
                             "autoplay instead",
                             0),
            0u)
      << err_.str();
}

TEST_F(AppTest, TheLogFileAndTheDataFolderAreTheOnesGiven) {
  std::string log = (dir_ / "run.log").string();
  std::string script = Write("ok.dds", "frames 1\n");
  ASSERT_EQ(Run({"--headless", "--seed", "77", "--log", log, "--data-dir", Data(), "--scene", "AppTest", "--script",
                 script}),
            0);
  auto text = Files::ReadAll(log);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("seed 77 (--seed 77 repeats this run), data folder " + Data() + ", headless"),
            std::string::npos)
      << *text;
  EXPECT_TRUE(fs::is_directory(Data() + "/Android/data/com.dressduel.game/files"));

  // A path that already exists as a plain file cannot serve as a folder, which forces the data
  // folder error and code 2.
  std::string notADir = Write("plain-file", "x");
  EXPECT_EQ(Run({"--headless", "--data-dir", notADir, "--scene", "AppTest", "--script", script}), 2);
  EXPECT_EQ(err_.str().rfind("dressduel: cannot use the data folder " + notADir, 0), 0u) << err_.str();
}

// Each run gets script and dump files named after its own argument, while all three share one data
// folder. The second run therefore starts on whatever the first stored, and the dumps must still
// match.
TEST_F(AppTest, TwoHeadlessRunsWithTheSameSeedAndScriptGiveIdenticalDumps) {
  auto runOnce = [&](const std::string& seed, const std::string& name) {
    std::string dump = (dir_ / name).string();
    std::string script = Write(name + ".dds", "frames 3\nwait 0.5\ndump " + dump + "\n");
    // SetUp's reset covers only the first run; without this one, the next would start from the
    // GameManager state the previous run left in memory.
    GameManager::ResetForTesting();
    EXPECT_EQ(Run({"--headless", "--seed", seed, "--data-dir", Data(), "--scene", "AppTest", "--script", script}),
              0)
        << err_.str();
    return *Files::ReadAll(dump);
  };
  std::string a = runOnce("99", "a.json");
  std::string b = runOnce("99", "b.json");
  EXPECT_EQ(a, b);
  // Guards the equality above: a dump that ignored the seed would pass that check but fail this
  // one.
  EXPECT_NE(a, runOnce("100", "c.json"));
}

}  // namespace
