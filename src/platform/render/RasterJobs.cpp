// The rasterising pool: one queue of jobs shared by the workers and every waiting caller.
#include "platform/render/RasterJobs.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/engine/Debug.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define DD_NO_THREADS 1
#else
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

namespace {

std::atomic<int> g_failures{0};

// Runs one job; an exception is caught here (it must not end a worker) and described in *why.
bool RunJob(std::function<void()>& job, std::string* why) {
  try {
    job();
    return true;
  } catch (const std::exception& e) {
    *why = e.what();
  } catch (...) {
    *why = "an exception that is no std::exception";
  }
  return false;
}

// On the caller, once its batch is done: each failure logged, and counted.
int Report(const std::vector<std::string>& failures) {
  for (const std::string& why : failures)
    Debug::LogError("a raster job failed (" + why + "); the picture it was making is left unfinished");
  g_failures += static_cast<int>(failures.size());
  return static_cast<int>(failures.size());
}

// Runs `meanwhile`, keeping its exception for after the batch.
std::exception_ptr RunMeanwhile(const std::function<void()>& meanwhile) {
  if (!meanwhile) return nullptr;
  try {
    meanwhile();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace

int RasterJobs::failures() { return g_failures; }

#ifdef DD_NO_THREADS

int RasterJobs::RunAll(std::vector<std::function<void()>>& jobs, const std::function<void()>& meanwhile) {
  std::exception_ptr meanwhileError = RunMeanwhile(meanwhile);
  std::vector<std::string> failures;
  for (auto& job : jobs)
    if (std::string why; !RunJob(job, &why)) failures.push_back(why);
  int failed = Report(failures);
  if (meanwhileError) std::rethrow_exception(meanwhileError);
  return failed;
}
void RasterJobs::Start() {}
int RasterJobs::DefaultThreads() { return 0; }
int RasterJobs::threads() { return 0; }
void RasterJobs::SetThreads(int) {}

#else

namespace {

struct Group {
  std::atomic<int> left{0};
  std::vector<std::string> failures;  // guarded by the pool's mutex
};

struct Task {
  std::function<void()>* fn;
  Group* group;
};

// The cores this process may run on: under taskset or a container's CPU set that is fewer than
// the machine has, and a worker per core it cannot use only waits for one.
int UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

// Whether this thread is running a job (its batches are nested ones).
thread_local bool t_insideJob = false;

class Pool {
 public:
  Pool() {
    Start(RasterJobs::DefaultThreads());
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

  int RunAll(std::vector<std::function<void()>>& jobs, const std::function<void()>& meanwhile) {
    if (workers_.empty() || jobs.empty()) {
      std::exception_ptr meanwhileError = RunMeanwhile(meanwhile);
      std::vector<std::string> failures;
      for (auto& job : jobs)
        if (std::string why; !Run(job, &why)) failures.push_back(why);
      int failed = Report(failures);
      if (meanwhileError) std::rethrow_exception(meanwhileError);
      return failed;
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
    // The queue points at `group` and `jobs`: whatever meanwhile does, this frame stays until
    // the last of them has run.
    std::exception_ptr meanwhileError = RunMeanwhile(meanwhile);
    std::vector<std::string> failures;
    {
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
      failures.swap(group.failures);
    }
    int failed = Report(failures);
    if (meanwhileError) std::rethrow_exception(meanwhileError);
    return failed;
  }

 private:
  static bool Run(std::function<void()>& job, std::string* why) {
    bool outer = t_insideJob;
    t_insideJob = true;
    bool ok = RunJob(job, why);
    t_insideJob = outer;
    return ok;
  }

  void Finish(const Task& t) {
    std::string why;
    if (!Run(*t.fn, &why)) {
      // Recorded before the count goes down: the waiter may leave as soon as it reaches 0.
      std::lock_guard<std::mutex> lock(mutex_);
      t.group->failures.push_back(std::move(why));
    }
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

int RasterJobs::RunAll(std::vector<std::function<void()>>& jobs, const std::function<void()>& meanwhile) {
  return ThePool().RunAll(jobs, meanwhile);
}

void RasterJobs::Start() { ThePool(); }

int RasterJobs::DefaultThreads() {
  int n = UsableCores() - 1;
  if (const char* v = std::getenv("DD_RASTER_THREADS"); v && *v) n = std::atoi(v);
  return std::clamp(n, 0, 7);
}

int RasterJobs::threads() { return ThePool().size(); }

void RasterJobs::SetThreads(int n) {
  Pool& p = ThePool();
  p.Stop();
  p.Start(std::clamp(n, 0, 7));
}

#endif
