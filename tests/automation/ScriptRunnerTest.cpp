// The scripted driver against a small test scene on the virtual clock: every command, the
// messages of each kind of mistake with its line number, and identical dumps for identical runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "automation/DriverScene.h"
#include "platform/automation/SceneDump.h"
#include "platform/automation/SceneQuery.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/ScreenRect.h"
#include "platform/storage/Files.h"

namespace {

// Plays short scripts through ScriptRunner and checks what they report, what they did to the scene
// and how many frames they took. The fixture gives each test a fresh headless runtime at 60 frames
// per second with seed 7 and DriverFirst loaded. Several runs inside one test share that runtime,
// so coins, the active scene and the frame count carry over from one to the next. Most tests use a
// call that blocks until the script ends; the last ones queue lines, advance the runner once per
// frame and expect the same outcome.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    Start(7);
  }
  void TearDown() override { Runtime::Shutdown(); }

  void Start(uint64_t seed) {
    Runtime::Init({.headless = true, .fps = 60, .seed = seed});
    driver_test::RegisterScenes();
    // A failed ASSERT leaves just this helper. GoogleTest then skips the body when SetUp made the
    // call, but a test that calls Start itself carries on.
    ASSERT_TRUE(SceneManager::LoadSceneNow("DriverFirst"));
  }
  ScriptResult Run(const std::string& text) {
    ScriptRunner::Options o;
    // Bounds waits that name no timeout: 5 seconds of game time is about 300 frames at 60 per
    // second.
    o.defaultTimeout = 5;
    return ScriptRunner(o).RunText(text);
  }
  // The one failure of a script, as the program would print it.
  std::string FailureOf(const std::string& text) {
    ScriptResult r = Run(text);
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. The empty check on
    // the next line then turns a missing failure into a mismatch instead of an index out of range.
    EXPECT_EQ(r.failures.size(), 1u) << r.Report();
    return r.failures.empty() ? std::string() : r.failures[0].ToString();
  }
};

TEST_F(DriverTest, MistakesAreReportedWithTheirLineNumbersBeforeAnythingRuns) {
  struct Case {
    const char* line;
    const char* message;
  };
  // The messages may be just the start of what is printed, since some go on with the allowed range
  // or the text that was found.
  const Case cases[] = {
      {"jump 3", "script:2: unknown command \"jump\""},
      {"frames", "script:2: wrong number of words; usage: frames N"},
      {"frames -4", "script:2: frames: expected a number of frames"},
      {"frames 2.5", "script:2: frames: expected a number of frames"},
      // strtol saturates at LONG_MAX; the run would never have ended.
      {"frames 99999999999999999999", "script:2: frames: expected a number of frames (a whole number from 0 to 10000000)"},
      {"frames 10000001", "script:2: frames: expected a number of frames (a whole number from 0 to 10000000)"},
      {"wait soon", "script:2: wait: expected seconds"},
      {"wait 1000001", "script:2: wait: expected seconds (a number from 0 to 1e+06 s)"},
      {"wait 1e300", "script:2: wait: expected seconds (a number from 0 to 1e+06 s)"},
      {"wait-scene DriverSecond never", "script:2: wait-scene: expected a timeout"},
      {"wait-scene DriverSecond 0", "script:2: wait-scene: expected a timeout"},
      {"wait-active Canvas 2e6", "script:2: wait-active: expected a timeout in seconds (a number above 0, at most 1e+06 s)"},
      {"wait-get TestScreen.coins 3 2e6", "script:2: wait-get: expected a timeout in seconds"},
      {"call TestScreen", "script:2: call: expected TYPE.OPERATION"},
      {"call TestScreen.A.B", "script:2: call: expected TYPE.OPERATION"},
      {"get .coins", "script:2: get: expected TYPE.FIELD"},
      {"get TestScreen.", "script:2: get: expected TYPE.FIELD"},
      {"set TestScreen.coins", "script:2: wrong number of words; usage: set TYPE.FIELD VALUE"},
      {"tap-at 10 down", "script:2: tap-at: expected logical screen coordinates"},
      {"tap \"Canvas/PlayButton", "script:2: unclosed quote"},
      {"quit now", "script:2: wrong number of words; usage: quit"},
  };
  for (const Case& c : cases) {
    ScriptResult r = Run(std::string("# a comment\n") + c.line + "\nframes 10\n");
    ASSERT_EQ(r.failures.size(), 1u) << c.line;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.failures[0].ToString().rfind(c.message, 0), 0u) << r.failures[0].ToString();
    EXPECT_EQ(r.commandsRun, 0) << c.line;
  }
  // The cases share one runtime, so a single frame run by any of them would show here.
  EXPECT_EQ(Time::frameCount, 0);
}

TEST_F(DriverTest, TheLargestCountsPassTheCheck) {
  // The limits themselves are allowed; 10000001 frames and 1000001 seconds are refused in the test
  // above. CheckText parses without running, otherwise this would play ten million frames.
  ScriptResult r = ScriptRunner().CheckText("frames 10000000\nwait 1000000\nwait-scene DriverSecond 1000000\n");
  EXPECT_TRUE(r.ok()) << r.Report();
  EXPECT_EQ(r.commandsRun, 0);
  EXPECT_EQ(Time::frameCount, 0);
}

TEST_F(DriverTest, ControlBytesOfTheScriptAreEscapedInItsMessages) {
  // An escape sequence that would clear a terminal and set its title, and a forged report line.
  ScriptResult r = Run("frames 1\nbogus\x1b[2J\x1b]0;owned\x07\nget \"NoDot\rscript:9: fine\"\n");
  const std::string report = r.Report();
  // Newlines are let through because they separate the report's lines. The cast matters where char
  // is signed: a byte of 0x80 or above would be negative and fail the comparison.
  for (char c : report) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << static_cast<int>(c);
  // A control byte is printed as a backslash, an x and two lowercase hex digits, so ESC becomes
  // \x1b and the carriage return below becomes \x0d.
  EXPECT_NE(report.find("script:2: unknown command \"bogus\\x1b[2J\\x1b]0;owned\\x07\""), std::string::npos) << report;
  EXPECT_NE(report.find("got \"NoDot\\x0dscript:9: fine\""), std::string::npos) << report;
}

TEST_F(DriverTest, EveryMistakeOfAScriptIsListedNotOnlyTheFirst) {
  ScriptResult r = Run("frames 1\nbogus\n\n  # indented comment\nwait x\nframes 1 # trailing comment\n");
  ASSERT_EQ(r.failures.size(), 2u);
  EXPECT_EQ(r.failures[0].line, 2);
  EXPECT_EQ(r.failures[1].line, 5);
  EXPECT_EQ(r.Report().substr(0, 9), "script:2:");
}

TEST_F(DriverTest, FramesAndWaitsAdvanceTheVirtualClock) {
  ScriptResult r = Run("frames 10\nwait 1\nwait 0\n");
  ASSERT_TRUE(r.ok()) << r.Report();
  // 10 frames, then 1 second at 60 frames per second, then nothing for "wait 0": 10 + 60 + 0 = 70.
  EXPECT_EQ(Time::frameCount, 70);
  EXPECT_NEAR(Time::realtimeSinceStartup, 70.0 / 60.0, 1e-9);
}

TEST_F(DriverTest, ATapPlaysTheButtonsActionAndWaitSceneFollowsTheLoad) {
  ScriptResult r = Run("tap Canvas/PlayButton\nwait-scene DriverSecond\nget Text.text\n");
  ASSERT_TRUE(r.ok()) << r.Report();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "DriverSecond");
  // Play delays the load by half a second, and the wait ends soon after it. The tolerance of 0.05
  // s is three frames.
  EXPECT_NEAR(Time::time, 0.5, 0.05);
  ASSERT_EQ(r.printed.size(), 1u);
  EXPECT_EQ(r.printed[0], "Text.text = Second");
}

TEST_F(DriverTest, TapAtClicksTheButtonUnderThePointAndFailsOnEmptySpace) {
  ScreenRectF r = ScreenRectOf(SceneQuery::FindObject("Canvas/PlayButton"));
  ASSERT_GT(r.w, 0);
  // The middle of the button's rectangle, in the same logical screen coordinates that tap-at
  // takes.
  std::string x = std::to_string(r.x + r.w / 2), y = std::to_string(r.y + r.h / 2);
  ScriptResult ok = Run("tap-at " + x + " " + y + "\nwait-scene DriverSecond 2\n");
  EXPECT_TRUE(ok.ok()) << ok.Report();

  // By now DriverSecond is active, and it holds a heading but no button, so a tap has nothing to
  // hit.
  EXPECT_EQ(FailureOf("tap-at 1 1"), "script:1: tap-at 1 1: no button took the tap (nothing there, or an image blocks it)");
}

TEST_F(DriverTest, TapsThatAPlayerCouldNotMakeFail) {
  struct Case {
    const char* path;
    const char* message;
  };
  // Each case fails for a different reason. Close is active itself but sits under the inactive
  // Panel, and the five frames of this test, about 0.08 s, are too few for the panel to open.
  const Case cases[] = {
      {"Canvas/Nothing", "cannot tap \"Canvas/Nothing\": no object at that path"},
      {"Canvas/Panel/Close", "cannot tap \"Canvas/Panel/Close\": it is not active in the hierarchy"},
      {"Canvas/Plain", "cannot tap \"Canvas/Plain\": it has no Button"},
      {"Canvas/LockedButton", "cannot tap \"Canvas/LockedButton\": its Button is not interactable"},
      {"Canvas/DisabledButton", "cannot tap \"Canvas/DisabledButton\": its Button is disabled"},
  };
  for (const Case& c : cases) {
    std::string f = FailureOf(std::string("frames 1\ntap ") + c.path + "\nframes 1\n");
    // The message for a missing object alone ends with the scene's name, so that suffix is added
    // to the expected text for that case.
    EXPECT_EQ(f, std::string("script:2: ") + c.message + (f.find("no object") != std::string::npos
                                                             ? " in scene \"DriverFirst\""
                                                             : ""));
  }
  // One frame per case before the failing tap, and none after it: 5 x 1 = 5.
  EXPECT_EQ(Time::frameCount, 5);  // each run stopped at its failing line
}

TEST_F(DriverTest, WaitActiveRunsUntilTheRoutineOpensThePanelAndTimesOutWithTheReason) {
  ScriptResult r = Run("wait-active Canvas/Panel/Close\ntap Canvas/Panel/Close\nget TestScreen.coins\n");
  ASSERT_TRUE(r.ok()) << r.Report();
  // OpenPanel activates the panel after one second, and Close becomes active with its parent.
  EXPECT_NEAR(Time::time, 1.0, 0.05);
  // The tap calls AddCoins with 5, so 100 becomes 105.
  EXPECT_EQ(r.printed[0], "TestScreen.coins = 105");

  EXPECT_EQ(FailureOf("wait-active Canvas/Ghost 0.5"),
            "script:1: timed out after 0.5 s waiting for \"Canvas/Ghost\" to be active (no object at that path in "
            "scene \"DriverFirst\")");
}

TEST_F(DriverTest, WaitSceneNamesTheActiveSceneOnTimeoutAndRejectsUnknownScenes) {
  EXPECT_EQ(FailureOf("wait-scene DriverSecond 0.25"),
            "script:1: timed out after 0.25 s waiting for scene \"DriverSecond\" (the active scene is "
            "\"DriverFirst\")");
  // 0.25 s is 15 frames; the tolerance is one frame because the clock moves in whole frames.
  EXPECT_NEAR(Time::realtimeSinceStartup, 0.25, 1.0 / 60);
  std::string f = FailureOf("wait-scene Nowhere");
  // A name that was never registered cannot become active later, so this is reported as an unknown
  // scene and not as a timeout.
  EXPECT_EQ(f.rfind("script:1: no scene named \"Nowhere\" (scenes: ", 0), 0u) << f;
  EXPECT_NE(f.find("DriverFirst"), std::string::npos);
}

TEST_F(DriverTest, CallRunsOperationsByTypeOrFamilyAndReportsTheirFaults) {
  // The first call finds the component by its TypeName and the second by its FamilyName. Both
  // reach the same object: 100 + 20 - 5 = 115.
  ScriptResult r = Run("call TestScreen.AddCoins 20\ncall TestFamily.AddCoins -5\nget TestScreen.coins\n");
  ASSERT_TRUE(r.ok()) << r.Report();
  EXPECT_EQ(r.printed[0], "TestScreen.coins = 115");

  EXPECT_EQ(FailureOf("call TestScreen.AddCoins lots"),
            "script:1: TestScreen.AddCoins failed: expected a whole number, got \"lots\"");
  // Operations are listed alphabetically, not in the order Ops adds them; fields, in contrast, are
  // listed in the order Reflect names them.
  EXPECT_EQ(FailureOf("call TestScreen.Fly"),
            "script:1: TestScreen has no operation Fly (operations: AddCoins, Explode, Play, RollScore)");
  EXPECT_EQ(FailureOf("call Spaceship.Fly"),
            "script:1: no component Spaceship in the loaded scenes (active scene \"DriverFirst\")");
  // Button exists in the scene but offers no operations, which must read differently from a
  // component that is not there.
  EXPECT_EQ(FailureOf("call Button.Click"), "script:1: Button has no operation Click (operations: none)");
}

TEST_F(DriverTest, GetPrintsEveryKindOfRegisteredField) {
  struct Case {
    const char* field;
    const char* printed;
  };
  // References print as something readable: a Text as its text, a GameObject as whether it is
  // active, and a null pointer as None. No frame runs in this test, so the panel is still closed.
  const Case cases[] = {
      {"TestScreen.coins", "TestScreen.coins = 100"},
      {"TestScreen.soundOn", "TestScreen.soundOn = true"},
      {"TestScreen.speed", "TestScreen.speed = 0.5"},
      {"TestScreen.title", "TestScreen.title = Dress Duel"},
      {"TestScreen.missing", "TestScreen.missing = None"},
      {"TestScreen.elements.scoreText", "TestScreen.elements.scoreText = 100"},
      {"TestScreen.elements.scoreText.text", "TestScreen.elements.scoreText.text = 100"},
      {"TestScreen.elements.panel", "TestScreen.elements.panel = false"},
      {"TestScreen.elements.badge", "TestScreen.elements.badge = None"},  // an image without a sprite
      {"TestScreen.elements.hint", "TestScreen.elements.hint = None"},
      {"TestScreen.elements.rank", "TestScreen.elements.rank = 0"},
      {"TestFamily.coins", "TestFamily.coins = 100"},
  };
  for (const Case& c : cases) {
    ScriptResult r = Run(std::string("get ") + c.field);
    ASSERT_TRUE(r.ok()) << r.Report();
    ASSERT_EQ(r.printed.size(), 1u);
    EXPECT_EQ(r.printed[0], c.printed);
  }
}

TEST_F(DriverTest, GetOfAFieldThatIsNotThereSaysWhatIs) {
  EXPECT_EQ(FailureOf("get TestScreen.money"),
            "script:1: TestScreen has no field money (fields: coins, coinsLeft, soundOn, speed, title, missing, "
            "elements)");
  EXPECT_EQ(FailureOf("get TestScreen.elements"),
            "script:1: TestScreen.elements is a record; name one of its fields: scoreText, panel, badge, hint, rank");
  EXPECT_EQ(FailureOf("get TestScreen.elements.score"),
            "script:1: TestScreen.elements has no field score (fields: scoreText, panel, badge, hint, rank)");
  EXPECT_EQ(FailureOf("get TestScreen.coins.value"),
            "script:1: TestScreen.coins is not a record, so it has no field value");
  // hint is null, so there is no object whose fields could be listed. badge, two lines on, points
  // to a real Image, and its own field names appear in the message.
  EXPECT_EQ(FailureOf("get TestScreen.elements.hint.text"),
            "script:1: TestScreen.elements.hint is None, so it has no field text");
  EXPECT_EQ(FailureOf("get TestScreen.elements.badge.sprite"),
            "script:1: TestScreen.elements.badge has no field sprite (fields: fillAmount, preserveAspect)");
}

TEST_F(DriverTest, SetWritesWholeNumbersBooleansNumbersAndStrings) {
  // Quotes keep "Summer Fashion" together as one value, and an empty pair still counts as a value,
  // so the label can be set to nothing.
  ScriptResult r = Run(
      "set TestScreen.coins 2500\n"
      "set TestScreen.soundOn false\n"
      "set TestScreen.speed 1.25\n"
      "set TestScreen.title \"Summer Fashion\"\n"
      "set TestScreen.elements.rank 7\n"
      "set TestScreen.elements.scoreText.text \"\"\n"
      "get TestScreen.title\n");
  ASSERT_TRUE(r.ok()) << r.Report();
  auto* screen = FindObjectOfType<driver_test::TestScreen>();
  EXPECT_EQ(screen->coins, 2500);
  EXPECT_FALSE(screen->soundOn);
  EXPECT_FLOAT_EQ(screen->speed, 1.25f);
  EXPECT_EQ(screen->elements.rank, 7);
  EXPECT_EQ(screen->elements.scoreText->text, "");
  EXPECT_EQ(r.printed[0], "TestScreen.title = Summer Fashion");

  EXPECT_EQ(FailureOf("set TestScreen.coins 12.5"), "script:1: TestScreen.coins expected a whole number, got \"12.5\"");
  // Too large for an int, whose maximum is 2147483647 where it has 32 bits; the value is refused
  // instead of being wrapped or cut to the limit.
  EXPECT_EQ(FailureOf("set TestScreen.coins 99999999999"),
            "script:1: TestScreen.coins expected a whole number, got \"99999999999\"");
  EXPECT_EQ(FailureOf("set TestScreen.soundOn maybe"),
            "script:1: TestScreen.soundOn expected true or false, got \"maybe\"");
  EXPECT_EQ(FailureOf("set TestScreen.speed fast"), "script:1: TestScreen.speed expected a number, got \"fast\"");
  EXPECT_EQ(FailureOf("set TestScreen.elements.panel true"),
            "script:1: TestScreen.elements.panel is a screen object; only whole numbers, booleans, numbers and "
            "strings can be set");
  // coinsLeft is registered with Computed, so there is no variable to write to.
  EXPECT_EQ(FailureOf("set TestScreen.coinsLeft 5"),
            "script:1: TestScreen.coinsLeft is worked out by the game and cannot be set");
  EXPECT_EQ(screen->coins, 2500);  // failed writes change nothing
}

TEST_F(DriverTest, WaitGetRunsUntilTheValueIsPrinted) {
  // The first wait takes until the panel opens at one second. The label already reads 100, so the
  // second wait ends without moving the clock noticeably.
  ScriptResult r = Run("wait-get TestScreen.elements.panel true\nwait-get TestScreen.elements.scoreText 100 1\n");
  ASSERT_TRUE(r.ok()) << r.Report();
  EXPECT_NEAR(Time::time, 1.0, 0.05);

  EXPECT_EQ(FailureOf("wait-get TestScreen.coins 101 0.5"),
            "script:1: timed out after 0.5 s waiting for TestScreen.coins = 101 (it is 100)");
  // A field that does not exist fails at once instead of waiting out the timeout.
  long before = Time::frameCount;
  EXPECT_EQ(FailureOf("wait-get TestScreen.money 1").rfind("script:1: TestScreen has no field money", 0), 0u);
  // Waiting out the default timeout would take about 300 frames; at most one is accepted here.
  EXPECT_LE(Time::frameCount - before, 1);
}

TEST_F(DriverTest, WaitGetWaitsForAComponentOfTheNextScene) {
  // The first scene has Text components too, so Text.text can be read from the start. None of its
  // labels says "Second", so the wait lasts until Play's delayed load has happened.
  ScriptResult r = Run("call TestScreen.Play\nwait-get Text.text Second\n");
  ASSERT_TRUE(r.ok()) << r.Report();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "DriverSecond");
}

TEST_F(DriverTest, TheRunStopsAtTheFirstFailingLine) {
  ScriptResult r = Run("frames 2\ntap Canvas/LockedButton\nframes 100\n");
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0].line, 2);
  EXPECT_EQ(Time::frameCount, 2);
}

TEST_F(DriverTest, QuitEndsTheRunAndLaterLinesDoNotRun) {
  ScriptResult r = Run("frames 1\nquit\nframes 50\n");
  ASSERT_TRUE(r.ok()) << r.Report();
  // Stopping at quit counts as success although a line is left over. The result and the runtime
  // both record the request, so a caller can look at either.
  EXPECT_TRUE(r.quit);
  EXPECT_TRUE(Runtime::quitRequested());
  EXPECT_EQ(Time::frameCount, 1);
}

TEST_F(DriverTest, LinesAfterTheGameQuitByItselfAreReported) {
  // Asked for outside the script, unlike the quit command, so the lines that can no longer run are
  // a failure and not a normal end.
  Runtime::RequestQuit();
  EXPECT_EQ(FailureOf("frames 3"), "script:1: the game has quit; this line and the ones after it were not run");
}

TEST_F(DriverTest, AnExceptionFromGameCodeFailsTheLineThatRanTheFrame) {
  EXPECT_EQ(FailureOf("call TestScreen.Explode\nframes 5\n"),
            "script:2: the game failed during this command: the test screen exploded");
}

TEST_F(DriverTest, StdinRunsEachLineAsItComesAndCarriesOnAfterAFailure) {
  std::istringstream in("frames 1\nnonsense\ntap Canvas/Ghost\nframes 2\nget TestScreen.coins\nquit\nframes 9\n");
  std::ostringstream out, err;
  ScriptRunner::Options o;
  o.out = &out;
  o.err = &err;
  ScriptResult r = ScriptRunner(o).RunStream(in);
  EXPECT_EQ(r.failures.size(), 2u);
  EXPECT_EQ(Time::frameCount, 3);
  EXPECT_TRUE(r.quit);
  // Printed values and failures go to separate streams, so out must hold nothing but the value.
  EXPECT_EQ(out.str(), "TestScreen.coins = 100\n");
  EXPECT_EQ(err.str().rfind("script:2: unknown command \"nonsense\"", 0), 0u) << err.str();
  EXPECT_NE(err.str().find("script:3: cannot tap \"Canvas/Ghost\""), std::string::npos);
}

TEST_F(DriverTest, AScriptFileThatCannotBeReadIsAClearFailure) {
  ScriptResult r = ScriptRunner().RunFile("/nonexistent/dir/play.dds");
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0].ToString().rfind("script:0: cannot read the script: ", 0), 0u);
}

TEST_F(DriverTest, ScreenshotWritesAPngAndAnUnwritablePlaceIsAFailure) {
  // The test does not create this folder, so the command has to cope with it being absent.
  std::string path = ::testing::TempDir() + "/dd-driver-shots/first.png";
  ScriptResult r = Run("frames 1\nscreenshot " + path + "\n");
  ASSERT_TRUE(r.ok()) << r.Report();
  auto bytes = Files::ReadAll(path);
  ASSERT_TRUE(bytes);
  // The first four bytes of the PNG signature. The hex escape ends at P, which is not a hex digit.
  EXPECT_EQ(bytes->substr(0, 4), "\x89PNG");

  // On Linux, /proc does not let programs create directories or files, so the write fails
  // whichever user runs the tests.
  std::string f = FailureOf("screenshot /proc/dd-no-such-place/shot.png");
  EXPECT_EQ(f.rfind("script:1: cannot write screenshot \"/proc/dd-no-such-place/shot.png\": ", 0), 0u) << f;
}

TEST_F(DriverTest, DumpListsTheActiveTreeWithTypesLabelsAndButtonStates) {
  // The function runs when a dump is made, and its result appears under the section's name at the
  // top level.
  SceneDump::AddSection("TestSection", [] { return nlohmann::ordered_json{{"answer", 42}}; });
  std::string path = ::testing::TempDir() + "/dd-driver-dump.json";
  ScriptResult r = Run("frames 3\ndump " + path + "\n");
  ASSERT_TRUE(r.ok()) << r.Report();
  auto text = Files::ReadAll(path);
  ASSERT_TRUE(text);
  // ordered_json keeps the keys in file order; plain json would sort them, and the checks on the
  // first and last key would mean nothing.
  auto doc = nlohmann::ordered_json::parse(*text);
  EXPECT_EQ(doc["scene"], "DriverFirst");
  EXPECT_EQ(doc["clocks"]["frameCount"], 3);
  EXPECT_EQ(doc["TestSection"]["answer"], 42);
  std::vector<std::string> keys;
  for (auto& [k, v] : doc.items()) keys.push_back(k);
  EXPECT_EQ(keys.front(), "scene");
  EXPECT_EQ(keys.back(), "persistentObjects");

  std::map<std::string, nlohmann::ordered_json> byPath;
  // Indexed by path for the checks below. Looking up an absent path with [] adds a null entry, so
  // a missing object shows as a failed comparison.
  for (auto& o : doc["objects"]) byPath[o["path"]] = o;
  EXPECT_EQ(byPath.count("Canvas/Panel"), 0u);  // inactive objects are not listed
  EXPECT_EQ(byPath["Canvas"]["components"], nlohmann::ordered_json::array({"TestScreen"}));
  EXPECT_EQ(byPath["Canvas/Score"]["text"], "100");
  EXPECT_EQ(byPath["Canvas/PlayButton"]["button"], "interactable");
  EXPECT_EQ(byPath["Canvas/LockedButton"]["button"], "not interactable");
  EXPECT_EQ(byPath["Canvas/PlayButton/Label"]["text"], "Play");
  auto types = byPath["Canvas/DisabledButton"]["components"];
  // A disabled component stays in the list with a suffix to its type name, so searching for plain
  // "Button" would miss it.
  EXPECT_NE(std::find(types.begin(), types.end(), "Button (disabled)"), types.end());
}

// Plays a fixed script that draws random numbers and leaves for the second scene; returns the dump.
std::string PlayAndDump(uint64_t seed) {
  // Runs over the runtime that SetUp or the previous call started, so equal dumps also depend on
  // Init resetting the clocks, the scene and the random generator.
  Runtime::Init({.headless = true, .fps = 60, .seed = seed});
  driver_test::RegisterScenes();
  SceneManager::LoadSceneNow("DriverFirst");
  // The tap makes AddCoins write "105" into the score label, so the second RollScore is needed to
  // leave a random number there. Without it the label would not depend on the seed.
  ScriptResult r = ScriptRunner().RunText(
      "call TestScreen.RollScore\nwait 0.3\nwait-active Canvas/Panel\ntap Canvas/Panel/Close\n"
      "call TestScreen.RollScore\nframes 7\ndump -\n");
  EXPECT_TRUE(r.ok()) << r.Report();
  return SceneDump::Text();
}

TEST_F(DriverTest, TwoHeadlessRunsOfTheSameScriptAndSeedGiveIdenticalDumps) {
  std::string a = PlayAndDump(1234);
  std::string b = PlayAndDump(1234);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, PlayAndDump(4321));  // the seed does reach the game
}

}  // namespace

namespace {

TEST_F(DriverTest, TheSmokeScriptFilePlaysThroughBothScenes) {
  // The path is built from the source directory, so the test does not depend on where it is
  // started.
  ScriptResult r = ScriptRunner().RunFile(std::string(DD_SOURCE_DIR) + "/tests/scripts/driver-smoke.dds");
  ASSERT_TRUE(r.ok()) << r.Report();
  EXPECT_TRUE(r.quit);
  // The parentheses around the vector keep the macro from splitting its arguments at the commas
  // inside the braces.
  EXPECT_EQ(r.printed, (std::vector<std::string>{"TestScreen.elements.scoreText = 100",
                                                 "TestScreen.title = Summer Fashion", "Text.text = Second"}));
}

}  // namespace

namespace {

// Lines queued and advanced once after each frame, the way the page runs them.
struct Queued {
  std::vector<std::string> ended;  // "N ok|failed: printed or failure"
  // Declared after `ended` because its callback holds a reference to that vector: members are
  // built in this order and destroyed in reverse. A copied Queued would still report into the
  // original's vector.
  ScriptRunner runner;
  explicit Queued(double timeout = 5) : runner(Options(timeout, ended)) {}
  static ScriptRunner::Options Options(double timeout, std::vector<std::string>& ended) {
    ScriptRunner::Options o;
    o.defaultTimeout = timeout;
    o.lineEnded = [&ended](int line, bool ok, const std::string& printed, const std::string& failure) {
      // The printed text keeps its newline, so a `get` line ends as "3 ok: TestScreen.coins =
      // 100\n".
      ended.push_back(std::to_string(line) + (ok ? " ok: " + printed : " failed: " + failure));
    };
    return o;
  }
  // Advances, then runs a frame while lines wait, as the page's frame loop does.
  void RunOut(int maxFrames = 100000) {
    // Advance returns false once nothing is waiting, so no extra frame follows the last line. The
    // cap keeps a wait that never ends from hanging the test.
    for (int i = 0; i < maxFrames && runner.Advance(); ++i) Runtime::Tick();
  }
};

TEST_F(DriverTest, AQueuedScriptRunsFrameByFrameExactlyAsRunTextDoes) {
  const std::string script =
      "call TestScreen.RollScore\nwait 0.3\nwait-active Canvas/Panel\ntap Canvas/Panel/Close\n"
      "call TestScreen.RollScore\nframes 7\ntap Canvas/PlayButton\nwait-scene DriverSecond\nget Text.text\n";
  ScriptResult blocking = ScriptRunner().RunText(script);
  ASSERT_TRUE(blocking.ok()) << blocking.Report();
  // Taken before Shutdown, which ends the run being described. Start(7) below then repeats the
  // seed, so both runs draw the same random scores.
  const std::string expected = SceneDump::Text();
  const long expectedFrames = Time::frameCount;

  Runtime::Shutdown();
  Start(7);
  Queued q;
  ASSERT_TRUE(q.runner.QueueText(script));
  q.RunOut();
  EXPECT_TRUE(q.runner.result().ok()) << q.runner.result().Report();
  EXPECT_EQ(Time::frameCount, expectedFrames);
  EXPECT_EQ(SceneDump::Text(), expected);
  EXPECT_EQ(q.runner.result().printed, blocking.printed);
  EXPECT_EQ(q.ended.back(), "9 ok: Text.text = Second\n");
}

TEST_F(DriverTest, QueuedLinesTellEachEndWithWhatTheyPrintedAndCarryOnAfterAFailure) {
  Queued q;
  for (const char* line : {"frames 2", "nonsense", "get TestScreen.coins", "tap Canvas/Ghost", "dump -", "frames 1"})
    q.runner.QueueLine(line);
  q.RunOut();
  ASSERT_EQ(q.ended.size(), 6u);
  EXPECT_EQ(q.ended[0], "2 failed: script:2: unknown command \"nonsense\" (commands: wait, frames, wait-scene, "
                        "wait-active, tap, tap-at, call, get, set, wait-get, screenshot, dump, quit)");
  EXPECT_EQ(q.ended[1], "1 ok: ");
  EXPECT_EQ(q.ended[2], "3 ok: TestScreen.coins = 100\n");
  EXPECT_EQ(q.ended[3].rfind("4 failed: script:4: cannot tap \"Canvas/Ghost\"", 0), 0u) << q.ended[3];
  EXPECT_EQ(q.ended[4].rfind("5 ok: {", 0), 0u) << q.ended[4];
  EXPECT_NE(q.ended[4].find("\"scene\": \"DriverFirst\""), std::string::npos);
  EXPECT_EQ(q.ended[5], "6 ok: ");
  EXPECT_EQ(Time::frameCount, 3);
}

TEST_F(DriverTest, AQueuedScriptIsCheckedWholeAndStopsAtItsFirstFailingLine) {
  Queued bad;
  EXPECT_FALSE(bad.runner.QueueText("frames 1\nbogus\n"));
  EXPECT_FALSE(bad.runner.Advance());  // nothing of it was queued
  EXPECT_EQ(bad.runner.result().failures.size(), 1u);

  Queued q(0.5);
  ASSERT_TRUE(q.runner.QueueText("frames 1\nwait-active Canvas/Never\nframes 50\n"));
  q.RunOut();
  ASSERT_EQ(q.runner.result().failures.size(), 1u);
  EXPECT_EQ(q.runner.result().failures[0].ToString().rfind("script:2: timed out after 0.5 s waiting for", 0), 0u);
  EXPECT_EQ(q.ended.size(), 2u);
  EXPECT_EQ(Time::frameCount, 31);  // frames 50 never ran
}

TEST_F(DriverTest, AFrameThatThrowsFailsTheWaitingQueuedLine) {
  Queued q;
  q.runner.QueueLine("frames 5");
  // True means the line still needs frames, so it is the one waiting when the failure is handed
  // in.
  ASSERT_TRUE(q.runner.Advance());
  // The test runs no frame and passes the exception's text directly, as a frame loop would after
  // catching it. The message matches the one a blocking run gives.
  q.runner.FailWaiting("the test screen exploded");
  EXPECT_FALSE(q.runner.Advance());
  ASSERT_EQ(q.ended.size(), 1u);
  EXPECT_EQ(q.ended[0], "1 failed: script:1: the game failed during this command: the test screen exploded");
}

}  // namespace
