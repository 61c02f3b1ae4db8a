// The analytics SDK stand-in: accepts initialise and design events from the main thread, keeps
// the sent events in memory, and appends each as one JSON line to analytics/events.jsonl on a
// writer thread so that the frame never waits for the disk. Leans on Storage, Files and Time.
#pragma once
#include <string>
#include <vector>

class AnalyticsSdk {
 public:
  struct SentEvent {
    double t = 0;  // the runtime's real clock when sent (virtual headless, so runs repeat)
    std::string event;
  };

  // Accepts later events; a repeated call is harmless and only counted.
  static void Initialize();
  // Queues one design event; returns at once. Main thread only.
  static void NewDesignEvent(const std::string& eventName);

  // What has been sent in this process, oldest first (tests, the driver's checks): the latest
  // 512 to 1024 events.
  static const std::vector<SentEvent>& SentEvents();
  static int InitializeCount();
  // The file that events go to under the current storage root.
  static std::string EventsPath();
  // Blocks until every queued line has been written or has failed (tests, shutdown).
  static void Flush();
  // Flushes and ends the writer thread; a later event starts it again.
  static void Shutdown();
  // Forgets sent events and initialise calls (the queue is flushed first).
  static void ResetForTesting();

  // One line of events.jsonl for an event, without the newline.
  static std::string FormatLine(const SentEvent& e);
};
