// What a long session leaves in memory: the histories kept for tests and the driver (ad network
// calls, audio plays, sent analytics events) keep only their latest entries, which the soak of
// 1000 contests needs to stay flat. Leans on each history's public calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/DirectAds.h"
#include "platform/sdk/MediationNetwork.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

namespace {

TEST(LongSession, EachHistoryKeepsItsLatestEntriesOnly) {
  Debug::SetQuiet(true);
  const auto root = std::filesystem::temp_directory_path() / ("dd-faults-long-" + std::to_string(::getpid()));
  Storage::SetRoot(root.string());
  // Set before the first event is sent, and lifted only after the final flush.
  Files::SetWriteFault([](const std::string&) { return true; });  // no analytics file needed
  Runtime::Init({});
  AdSimulator::Reset();
  AnalyticsSdk::ResetForTesting();
  AudioSource::ClearHistory();
  // The audio entry of the table captures this pointer, so the whole table has to run before
  // Runtime::Shutdown.
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = "tick";

  // Puts histories with different interfaces behind the same calls, so that one loop can hold them
  // all to the same bounds. A new history needs only another row.
  struct History {
    const char* name;
    std::function<void(int)> add;
    std::function<size_t()> size;
    std::function<bool()> lastIsNewest;
  };
  // The index goes into the recorded name where the call allows it; the loop ends at i = 4999,
  // which is why the newest entry is expected to carry that number.
  const History histories[] = {
      {"direct ad network calls", [](int i) { DirectAds::Record("Op" + std::to_string(i)); },
       [] { return DirectAds::Calls().size(); }, [] { return DirectAds::Calls().back().op == "Op4999"; }},
      {"mediation network calls", [](int i) { MediationNetwork::SetUserId("user" + std::to_string(i)); },
       [] { return MediationNetwork::Calls().size(); }, [] { return MediationNetwork::userId() == "user4999"; }},
      {"audio plays", [source](int) { source->Play(); }, [] { return AudioSource::History().size(); },
       [] { return AudioSource::History().back() == "tick"; }},
      {"analytics events", [](int i) { AnalyticsSdk::NewDesignEvent("Event:" + std::to_string(i)); },
       [] { return AnalyticsSdk::SentEvents().size(); },
       [] { return AnalyticsSdk::SentEvents().back().event == "Event:4999"; }},
  };
  for (const History& h : histories) {
    SCOPED_TRACE(h.name);
    // 5000 is far above the upper bound of 1024, so a history that never dropped anything would
    // fail.
    for (int i = 0; i < 5000; ++i) h.add(i);
    // A range, not one exact size, lets a history drop old entries in batches instead of one at
    // each add.
    EXPECT_GE(h.size(), 512u);
    EXPECT_LE(h.size(), 1024u);
    EXPECT_TRUE(h.lastIsNewest());
  }

  // Flushes while writes still fail; with the fault lifted first, events still waiting could reach
  // the disk.
  AnalyticsSdk::Flush();
  Files::SetWriteFault(nullptr);
  Runtime::Shutdown();
  // These histories are static and would otherwise carry 5000 calls' worth of entries into later
  // tests of the same process.
  AdSimulator::Reset();
  AnalyticsSdk::ResetForTesting();
  AudioSource::ClearHistory();
  // Comes last, when nothing writes below the root any more; a folder that was never created is no
  // error for remove_all.
  std::filesystem::remove_all(root);
}

}  // namespace
