// The design-event façade and the analytics SDK stand-in: the singleton rule across scene
// loads, event names, the events.jsonl lines, a writer that never holds up the frame, and a
// failing disk that is reported once while the game goes on.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/EventNames.h"
#include "analytics/GAManager.h"
#include "analytics/LogEvents.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

namespace fs = std::filesystem;

namespace {

// Takes names from the SDK's in-memory list, which is filled when an event is sent, so they appear
// here even if the disk write failed.
std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (auto& e : AnalyticsSdk::SentEvents()) out.push_back(e.event);
  return out;
}

// Returns what really reached the disk; ordered_json keeps each line's key order, which the exact
// comparison of a dumped line depends on.
std::vector<nlohmann::ordered_json> FileLines() {
  // Lines are written behind the caller's back, so without this flush the read could miss events
  // still queued.
  AnalyticsSdk::Flush();
  std::vector<nlohmann::ordered_json> out;
  auto text = Files::ReadAll(AnalyticsSdk::EventsPath());
  // A missing file counts as no lines, so callers check the size before indexing.
  if (!text) return out;
  std::istringstream in(*text);
  // A torn or malformed line makes parse throw, which fails the test rather than being skipped.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
  return out;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    // The process id keeps parallel runs apart and the test name keeps tests of one run apart.
    root_ = fs::temp_directory_path() / ("dd-analytics-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    Storage::SetRoot(root_.string());
    Runtime::Init({});
    AnalyticsSdk::ResetForTesting();
    // Both scenes create a façade but name its object differently, so a test can tell which one it
    // holds.
    SceneManager::Register("AnalyticsFirst", [] {
      GameObject::Create("GAManager")->AddComponent<GAManager>();
      GameObject::Create("Screen");
    });
    SceneManager::Register("AnalyticsLater", [] {
      GameObject::Create("GAManagerCopy")->AddComponent<GAManager>();
      GameObject::Create("Screen");
    });
  }
  void TearDown() override {
    // Cleared before the flush below, which would otherwise write through a hook whose captured
    // locals ended with the test body.
    Files::SetWriteFault(nullptr);
    Runtime::Shutdown();
    // Queued lines go out while the folder still exists; removing it first would leave the writer
    // without a place to write.
    AnalyticsSdk::Flush();
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_F(AnalyticsTest, TheFirstFacadeSurvivesLoadsAndALaterCopyDestroysItselfAfterInitialising) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("AnalyticsFirst"));
  GAManager* first = GAManager::Instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->scene(), &SceneManager::PersistentScene());
  EXPECT_EQ(AnalyticsSdk::InitializeCount(), 1);

  SceneManager::LoadScene("AnalyticsLater");
  // LoadScene is given a few frames so that the load and the copy's self-destruction are both over
  // before anything is counted.
  Runtime::RunFrames(3);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "AnalyticsLater");
  EXPECT_EQ(GAManager::Instance, first);
  // The count reaches 2 because the copy initialises the SDK before it gives way to the first
  // façade.
  EXPECT_EQ(AnalyticsSdk::InitializeCount(), 2);
  EXPECT_EQ(FindObjectsOfType<GAManager>().size(), 1u);
  EXPECT_EQ(SceneManager::PersistentScene().FindRoot("GAManagerCopy"), nullptr);

  LogDesign("MainMenu:Show");
  // One name rather than two shows that the second initialisation does not double events.
  EXPECT_EQ(Names(), std::vector<std::string>{"MainMenu:Show"});
}

TEST_F(AnalyticsTest, WithoutAFacadeLogDesignSendsNothing) {
  ASSERT_EQ(GAManager::Instance, nullptr);
  LogDesign("Splash:Start");
  EXPECT_TRUE(AnalyticsSdk::SentEvents().empty());
}

TEST_F(AnalyticsTest, DestroyingTheFacadeClearsInstanceSoANewOneCanTakeOver) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("AnalyticsFirst"));
  GameObject::Destroy(GAManager::Instance->gameObject());
  Runtime::RunFrames(1);
  EXPECT_EQ(GAManager::Instance, nullptr);
  ASSERT_TRUE(SceneManager::LoadSceneNow("AnalyticsLater"));
  ASSERT_NE(GAManager::Instance, nullptr);
  // The name proves that Instance is the later scene's object; had the old value stayed set, the
  // new façade would have destroyed itself as a copy.
  EXPECT_EQ(GAManager::Instance->gameObject()->name, "GAManagerCopy");
}

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithTheRuntimeClockAndTheNameUnchanged) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("AnalyticsFirst"));
  LogDesign("Splash:Start");
  Runtime::RunFrames(60);  // one second on the virtual clock
  LogDesign("LevelStart:SummerFashion");
  LogDesign("quote \" and back\\slash");

  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 3u);
  // No frame has run yet, so the clock reads 0.0; comparing the whole text also fixes the key
  // order and the absence of extra fields.
  EXPECT_EQ(lines[0].dump(), R"({"t":0.0,"event":"Splash:Start"})");
  EXPECT_EQ(lines[1].begin().key(), "t");
  // Sixty steps of 1/60 s add up to one second only within rounding, hence the tolerance.
  EXPECT_NEAR(lines[1]["t"].get<double>(), 1.0, 1e-9);
  EXPECT_EQ(lines[1]["event"], "LevelStart:SummerFashion");
  EXPECT_EQ(lines[2]["event"], "quote \" and back\\slash");
  EXPECT_EQ(Names().size(), 3u);
}

TEST_F(AnalyticsTest, ANameThatIsNotUtf8IsWrittenWithReplacementsInsteadOfStoppingTheGame) {
  AnalyticsSdk::NewDesignEvent(std::string("bad\xff\xfe name"));
  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 1u);
  // Each of the two invalid bytes, FF and FE, becomes its own U+FFFD, encoded as EF BF BD; the
  // valid text around them is kept.
  EXPECT_EQ(lines[0]["event"], "bad\xEF\xBF\xBD\xEF\xBF\xBD name");
}

TEST_F(AnalyticsTest, SendingNeverWaitsForTheDisk) {
  // The writer is held inside its write until the frames below have run.
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  // Atomic because the hook below counts on the writer's thread while the test runs on its own.
  std::atomic<int> entered{0};
  Files::SetWriteFault([&](const std::string&) {
    entered++;
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return release; });
    // False means no fault: once released, the write goes ahead normally.
    return false;
  });
  // Release comes only after this loop, so a send that waited for the write would hang here
  // instead of reaching frame 200.
  for (int i = 0; i < 200; ++i) {
    AnalyticsSdk::NewDesignEvent("E" + std::to_string(i));
    Runtime::Tick();
  }
  EXPECT_EQ(Time::frameCount, 200);
  {
    // The flag changes under the mutex so that the writer cannot check it, miss the notification
    // and then sleep for good.
    std::lock_guard<std::mutex> lock(m);
    release = true;
  }
  cv.notify_all();
  // Must follow the release, since it flushes and would otherwise wait for a writer that is itself
  // waiting.
  auto lines = FileLines();
  Files::SetWriteFault(nullptr);
  ASSERT_EQ(lines.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(lines[i]["event"], "E" + std::to_string(i));
  EXPECT_LT(entered.load(), 200);  // held lines went out in batches
}

TEST_F(AnalyticsTest, AFailingDiskIsLoggedOnceAndWritingResumesWhenItWorksAgain) {
  std::atomic<int> warnings{0};
  int sink = Debug::AddSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning && line.find("analytics: cannot append") != std::string_view::npos) warnings++;
  });
  std::atomic<bool> full{true};
  // The fault hits the events file alone; writes to other paths still succeed.
  Files::SetWriteFault([&](const std::string& path) { return full && path == AnalyticsSdk::EventsPath(); });
  for (int i = 0; i < 5; ++i) {
    AnalyticsSdk::NewDesignEvent("Lost" + std::to_string(i));
    // Flushing after each event forces five separate failed writes; a single batch would give one
    // warning anyway and prove nothing.
    AnalyticsSdk::Flush();
  }
  EXPECT_EQ(warnings.load(), 1);
  EXPECT_EQ(AnalyticsSdk::SentEvents().size(), 5u);  // the game's side carried on

  full = false;
  AnalyticsSdk::NewDesignEvent("Kept");
  auto lines = FileLines();
  // Lost lines are not retried: the five earlier events stay missing and the file starts with the
  // first one written after recovery.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "Kept");

  full = true;
  AnalyticsSdk::NewDesignEvent("LostAgain");
  AnalyticsSdk::Flush();
  // The successful write in between re-arms the warning, so a new run of failures is reported once
  // more: 1 + 1 = 2.
  EXPECT_EQ(warnings.load(), 2);
  Debug::RemoveSink(sink);
}

TEST_F(AnalyticsTest, AMissingAnalyticsFolderIsAFailedWriteNotACrash) {
  // Clears the folder first, because a directory cannot be created where a regular file of that
  // name exists.
  fs::remove_all(Storage::AnalyticsFolder());
  fs::create_directories(Storage::AnalyticsFolder() + "/events.jsonl");  // a folder where the file goes
  AnalyticsSdk::NewDesignEvent("Nowhere");
  AnalyticsSdk::Flush();
  EXPECT_EQ(Names(), std::vector<std::string>{"Nowhere"});
}

TEST_F(AnalyticsTest, TheDriverReachesLogDesignEventThroughTheOperationTable) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("AnalyticsFirst"));
  const OpTable::Fn* fn = GAManager::Instance->Ops()->Find("LogDesignEvent");
  // Guards the dereference below: an operation name the table does not know gives no function to
  // call.
  ASSERT_NE(fn, nullptr);
  (*fn)(*GAManager::Instance, "FindOpponent:Play");
  EXPECT_EQ(Names(), std::vector<std::string>{"FindOpponent:Play"});
}

TEST(EventNamesTest, ModeEventsUseTheLoadLevelNameOrTheDecimalIndex) {
  struct Case {
    int index;
    const char* start;
    const char* complete;
  };
  // Indices 0 to 3 have level names; the rest, one past the end, negative or far out, fall back to
  // the number itself.
  const Case cases[] = {
      {0, "LevelStart:TrendyDressUp", "LevelComplete:TrendyDressUp"},
      {1, "LevelStart:StyleAndFashionDressUp", "LevelComplete:StyleAndFashionDressUp"},
      {2, "LevelStart:SummerFashion", "LevelComplete:SummerFashion"},
      {3, "LevelStart:PakistanOutfits", "LevelComplete:PakistanOutfits"},
      {4, "LevelStart:4", "LevelComplete:4"},
      {-1, "LevelStart:-1", "LevelComplete:-1"},
      {17, "LevelStart:17", "LevelComplete:17"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EventNames::LevelStart(c.index), c.start) << c.index;
    EXPECT_EQ(EventNames::LevelComplete(c.index), c.complete) << c.index;
  }
  EXPECT_EQ(EventNames::SelectedMode(2), "ModeSelection:SelectedMode:2");
  EXPECT_EQ(EventNames::CrossPromotionIconClick(0), "CrossPromotionIconClick:0");
  // This identifier counts from one, so index 0 gives gameplay_1, while the two names above carry
  // the index as it is.
  EXPECT_EQ(EventNames::GameplayIdentifier(0, "started"), "gameplay_1_started");
}

TEST(LogEventsTest, OneSharedReporterWhoseCallsSendNothing) {
  // This test has no fixture, so events left by earlier tests in the process are cleared here;
  // otherwise the final check would depend on test order.
  AnalyticsSdk::ResetForTesting();
  LogEvents& a = LogEvents::Instance();
  EXPECT_EQ(&a, &LogEvents::Instance());
  a.EventStarted("MainMenu", "main_menu_started", "started");
  a.EventCompleted("MainMenu", "main_menu_completed", "completed");
  a.EventFailed("Gameplay", "gameplay_1_failed", "");
  a.Event("Gameplay", "gameplay_to_main_menu", "");
  EXPECT_TRUE(AnalyticsSdk::SentEvents().empty());
}

// The writer keeps events.jsonl open between events: lines must still land in the file that is at
// the path when they are written, whatever happened to the one opened before.
TEST_F(AnalyticsTest, EventsFollowTheFileAtThePathWhenItIsRemovedOrReplacedDuringTheRun) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> change;
  };
  const Case cases[] = {
      {"removed", [](const std::string& path) { fs::remove(path); }},
      {"replaced", [](const std::string& path) { ASSERT_TRUE(Files::WriteAtomic(path, "{\"t\":0,\"event\":\"Old\"}\n")); }},
      {"analytics folder removed", [](const std::string&) { fs::remove_all(Storage::AnalyticsFolder()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(Storage::AnalyticsFolder());
    AnalyticsSdk::NewDesignEvent("Before");
    // Makes the writer open the file before it is changed; without this there would be no stale
    // handle to test.
    AnalyticsSdk::Flush();
    c.change(AnalyticsSdk::EventsPath());
    // Needed by the case that removes the whole folder; for the other two it changes nothing.
    fs::create_directories(Storage::AnalyticsFolder());
    AnalyticsSdk::NewDesignEvent("After");
    auto lines = FileLines();
    ASSERT_FALSE(lines.empty());
    // Looks at the last line because the replaced file already begins with the "Old" event.
    EXPECT_EQ(lines.back()["event"], "After");
    // The next case starts without a file, so its lines cannot be mistaken for these.
    fs::remove(AnalyticsSdk::EventsPath());
  }
}

TEST(AppenderTest, OneOpenForManyLinesAndAnotherOnlyWhenTheFileAtThePathChanged) {
  const fs::path dir = fs::temp_directory_path() / ("dd-appender-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string a = (dir / "a.log").string(), b = (dir / "b.log").string();
  Files::Appender out;
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(out.Append(a, "line\n"));
  EXPECT_EQ(out.opens(), 1);
  // 50 appends of 5 bytes each, newline included, make 250.
  EXPECT_EQ(Files::ReadAll(a)->size(), 250u);

  // On POSIX a removed file stays writable through an open handle, so an appender that did not
  // check the path would lose the next line silently.
  fs::remove(a);
  ASSERT_TRUE(out.Append(a, "new\n"));
  EXPECT_EQ(Files::ReadAll(a).value_or(""), "new\n");
  ASSERT_TRUE(Files::WriteAtomic(a, "other\n"));  // replaced by a rename
  ASSERT_TRUE(out.Append(a, "more\n"));
  EXPECT_EQ(Files::ReadAll(a).value_or(""), "other\nmore\n");
  ASSERT_TRUE(out.Append(b, "b\n"));
  // The four opens are a at first, a after its removal, a after its replacement, and b.
  EXPECT_EQ(out.opens(), 4);

  // An injected fault fails the append and leaves the file as it was; the next append works.
  Files::SetWriteFault([&](const std::string& path) { return path == b; });
  std::string error;
  // The file b is already open here, so the fault must be consulted on each append and not just
  // when opening.
  EXPECT_FALSE(out.Append(b, "lost\n", &error));
  EXPECT_NE(error.find("injected"), std::string::npos);
  Files::SetWriteFault(nullptr);
  ASSERT_TRUE(out.Append(b, "kept\n"));
  EXPECT_EQ(Files::ReadAll(b).value_or(""), "b\nkept\n");

  fs::create_directories(dir / "c.log");  // a folder where the file goes
  EXPECT_FALSE(out.Append((dir / "c.log").string(), "x\n", &error));
  // Lets go of the open file before its folder is deleted.
  out.Close();
  fs::remove_all(dir);
}

}  // namespace
