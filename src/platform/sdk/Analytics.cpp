// The analytics stand-in's queue and writer thread. The main thread formats lines and hands
// them over under a mutex; the writer appends them in batches and logs a failing file once
// per run of failures, so a full disk costs the game nothing but lost analytics lines. The file
// stays open while the writer runs, not opened per event. The page, which has no threads, appends
// each line in the frame that sent it.
#include "platform/sdk/Analytics.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

namespace {

struct Line {
  std::string path;
  std::string text;  // with the newline
};

class Writer {
 public:
  ~Writer() { Stop(); }

  void Push(Line line) {
#ifdef __EMSCRIPTEN__
    // The page has no threads: the line is appended in the frame that sent it.
    WriteBatch({std::move(line)});
    return;
#endif
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(line));
    if (!thread_.joinable()) {
      stopping_ = false;
      thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }

  void Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!thread_.joinable()) return;
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) break;  // stopping, and everything is written
      std::deque<Line> batch;
      batch.swap(queue_);
      writing_ = true;
      lock.unlock();
      WriteBatch(batch);
      lock.lock();
      writing_ = false;
      idle_.notify_all();
    }
    file_.Close();
    idle_.notify_all();
  }

  // Consecutive lines for the same file go out in one append.
  void WriteBatch(const std::deque<Line>& batch) {
    size_t i = 0;
    while (i < batch.size()) {
      const std::string& path = batch[i].path;
      std::string text;
      size_t j = i;
      for (; j < batch.size() && batch[j].path == path; ++j) text += batch[j].text;
      std::string error;
#ifdef __EMSCRIPTEN__
      const bool ok = Files::Append(path, text, &error);
#else
      const bool ok = file_.Append(path, text, &error);
#endif
      if (ok) {
        failing_ = false;
      } else if (!failing_) {
        failing_ = true;
        Debug::LogWarning("analytics: cannot append to " + path + " (" + error +
                          "); events are dropped until writing works again");
      }
      i = j;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Line> queue_;
  std::thread thread_;
  bool stopping_ = false;
  bool writing_ = false;
  bool failing_ = false;  // writer thread only
  Files::Appender file_;  // writer thread only: events.jsonl stays open while the thread runs
};

struct State {
  std::vector<AnalyticsSdk::SentEvent> sent;
  int initializeCount = 0;
  Writer writer;
};

// The sink's state, private to this file (made on first use, so no start-up order matters).
State& Sink() {
  static State s;
  return s;
}

}  // namespace

void AnalyticsSdk::Initialize() { Sink().initializeCount++; }

void AnalyticsSdk::NewDesignEvent(const std::string& eventName) {
  SentEvent e{Time::realtimeSinceStartup, eventName};
  Sink().writer.Push({EventsPath(), FormatLine(e) + "\n"});
  Sink().sent.push_back(std::move(e));
  // A long session would grow the list without bound; the older half goes past 1024 events.
  auto& sent = Sink().sent;
  if (sent.size() > 1024) sent.erase(sent.begin(), sent.begin() + 512);
}

const std::vector<AnalyticsSdk::SentEvent>& AnalyticsSdk::SentEvents() { return Sink().sent; }
int AnalyticsSdk::InitializeCount() { return Sink().initializeCount; }
std::string AnalyticsSdk::EventsPath() { return Storage::AnalyticsFolder() + "/events.jsonl"; }
void AnalyticsSdk::Flush() { Sink().writer.Flush(); }
void AnalyticsSdk::Shutdown() { Sink().writer.Stop(); }

void AnalyticsSdk::ResetForTesting() {
  Flush();
  Sink().sent.clear();
  Sink().initializeCount = 0;
}

std::string AnalyticsSdk::FormatLine(const SentEvent& e) {
  char t[32];
  std::snprintf(t, sizeof t, "%.3f", e.t);
  // Invalid UTF-8 in a name is replaced rather than thrown: a bad name must not stop the game.
  std::string name = nlohmann::json(e.event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return std::string("{\"t\":") + t + ",\"event\":" + name + "}";
}
