// The rasterising pool: one queue of jobs shared by the workers and every waiting caller.
#include "platform/render/RasterJobs.h"

#include <algorithm>
#include <cstdlib>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define DD_NO_THREADS 1
#else
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

#ifdef DD_NO_THREADS

void RasterJobs::RunAll(std::vector<std::function<void()>>& jobs, const std::function<void()>& meanwhile) {
  if (meanwhile) meanwhile();
  for (auto& job : jobs) job();
}
void RasterJobs::Start() {}
int RasterJobs::threads() { return 0; }
void RasterJobs::SetThreads(int) {}

#else

namespace {

struct Group {
  std::atomic<int> left{0};
};

struct Task {
  std::function<void()>* fn;
  Group* group;
};

// Whether this thread is running a job (its batches are nested ones).
thread_local bool t_insideJob = false;

class Pool {
 public:
  Pool() {
    int n = static_cast<int>(std::thread::hardware_concurrency()) - 1;
    if (const char* v = std::getenv("DD_RASTER_THREADS"); v && *v) n = std::atoi(v);
    Start(std::clamp(n, 0, 7));
  }

  void Start(int n) {
    stop_ = false;
    for (int i = 0; i < n; ++i) workers_.emplace_back([this] { Work(); });
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
    workers_.clear();
  }

  int size() const { return static_cast<int>(workers_.size()); }

  void RunAll(std::vector<std::function<void()>>& jobs, const std::function<void()>& meanwhile) {
    if (workers_.empty() || jobs.empty()) {
      if (meanwhile) meanwhile();
      for (auto& job : jobs) Run(job);
      return;
    }
    Group group;
    group.left = static_cast<int>(jobs.size());
    {
      // A batch started from inside a job (the bands of a picture) goes first: the picture
      // under way finishes before new ones start, so the longest one is not left for last.
      std::lock_guard<std::mutex> lock(mutex_);
      if (t_insideJob)
        for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) queue_.push_front({&*it, &group});
      else
        for (auto& job : jobs) queue_.push_back({&job, &group});
    }
    wake_.notify_all();
    done_.notify_all();  // callers waiting on another batch may help with this one
    if (meanwhile) meanwhile();
    // Help with queued work (ours or a nested batch's) until our group is done.
    std::unique_lock<std::mutex> lock(mutex_);
    while (group.left.load() > 0) {
      if (!queue_.empty()) {
        Task t = queue_.front();
        queue_.pop_front();
        lock.unlock();
        Finish(t);
        lock.lock();
        continue;
      }
      done_.wait(lock, [&] { return group.left.load() == 0 || !queue_.empty(); });
    }
  }

 private:
  static void Run(std::function<void()>& job) {
    bool outer = t_insideJob;
    t_insideJob = true;
    try {
      job();
    } catch (...) {
      // A job reports failure through its outputs; an escaping exception must not end a worker.
    }
    t_insideJob = outer;
  }

  void Finish(const Task& t) {
    Run(*t.fn);
    if (t.group->left.fetch_sub(1) == 1) {
      std::lock_guard<std::mutex> lock(mutex_);  // the waiter checks under the lock
      done_.notify_all();
    }
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      Task t = queue_.front();
      queue_.pop_front();
      lock.unlock();
      Finish(t);
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Task> queue_;
  std::vector<std::thread> workers_;
  bool stop_ = false;
};

// Lives for the process: workers wait on it until exit.
Pool& ThePool() {
  static auto* pool = new Pool();
  return *pool;
}

}  // namespace

void RasterJobs::RunAll(std::vector<std::function<void()>>& jobs, const std::function<void()>& meanwhile) {
  ThePool().RunAll(jobs, meanwhile);
}

void RasterJobs::Start() { ThePool(); }

int RasterJobs::threads() { return ThePool().size(); }

void RasterJobs::SetThreads(int n) {
  Pool& p = ThePool();
  p.Stop();
  p.Start(std::clamp(n, 0, 7));
}

#endif
