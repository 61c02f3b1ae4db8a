// The worker threads that run web transfers, internal to platform/web. Once libcurl is needed,
// each worker owns one curl multi handle so that Shutdown can wake a waiting transfer and abort
// it at once.
// Leans on libcurl; knows nothing of requests beyond the two callbacks of a job.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef void CURLM;
struct CurlLibrary;

// What a running job may look at: its worker's multi handle, the abort flag and the library
// (null when it could not be loaded, with the reason).
struct WebWorkerContext {
  CURLM* multi = nullptr;
  const std::atomic<bool>* abort = nullptr;
  const CurlLibrary* curl = nullptr;
  std::string why;
};

class WebPool {
 public:
  struct Job {
    std::function<void(const WebWorkerContext&)> run;
    std::function<void()> cancel;  // called instead of run when the pool shuts down first
    bool needsLibrary = true;      // false: runs without libcurl (and does not load it)
  };

  static WebPool& Get();
  // Loads libcurl and does its global set-up, once per process; thread-safe. The workers do it
  // when they start if it has not been done.
  static void Prepare();

  // While held, jobs queue up and neither the workers nor libcurl are started; letting go starts
  // them (loading libcurl takes milliseconds, which the first frame must not wait for).
  void HoldLibrary(bool held);
  // Queues a job, starting the workers on first use (and again after Shutdown); libcurl is
  // loaded by the first job that needs it, so a run that reads only file: addresses never maps it.
  void Submit(Job job);
  // Whether the workers have tried to load libcurl since they started (tests).
  bool libraryLoaded();
  // Aborts running transfers, cancels queued jobs and joins the workers. Safe to call twice.
  void Shutdown();
  // Blocks until no job is queued or running, or the limit has passed; true if idle.
  bool WaitIdle(std::chrono::milliseconds limit);

  ~WebPool();

 private:
  WebPool() = default;
  void StartLocked();
  void LoadLibraryLocked();
  void WorkerLoop(size_t slot);

  static constexpr size_t kWorkers = 4;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  std::vector<std::thread> threads_;
  std::vector<CURLM*> multis_;  // one per worker slot, for curl_multi_wakeup
  bool libraryTried_ = false;           // LoadLibraryLocked ran since the workers started
  const CurlLibrary* curl_ = nullptr;  // null when it could not be loaded
  std::string why_;                     // why not
  size_t busy_ = 0;             // jobs queued or running
  bool stopping_ = false;
  bool libraryHeld_ = false;
  std::atomic<bool> abort_{false};
};
