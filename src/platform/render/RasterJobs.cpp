// The rasterising pool: one queue of jobs shared by the workers and every waiting caller.
#include "platform/render/RasterJobs.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/render/SdlHandles.h"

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
#if defined(__GLIBC__)
#include <malloc.h>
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

int RasterJobs::RunAll(std::vector<std::function<void()>>& jobs, const std::function<void()>& meanwhile,
                       const std::vector<size_t>&) {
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
size_t RasterJobs::inFlightBytes() { return kInFlightBytes; }
void RasterJobs::SetInFlightBytes(size_t) {}

#else

namespace {

struct Group {
  std::atomic<int> left{0};
  std::vector<std::string> failures;  // guarded by the pool's mutex
};

struct Task {
  std::function<void()>* fn;
  Group* group;
  size_t weight = 0;  // bytes it holds while it runs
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
#if defined(__GLIBC__)
    // glibc gives each thread that allocates an arena of its own, and every arena keeps what its
    // jobs freed: with seven workers that is megabytes resident for nothing. Two arenas keep the
    // workers from queueing on one lock. A fixed mmap threshold keeps every picture above it in a
    // mapping of its own, returned to the system when it is freed (by default the threshold
    // grows to the largest block freed, and later pictures then stay in the arenas).
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    WarmUpSdl();
    Start(RasterJobs::DefaultThreads());
  }

  // SDL detects the CPU's features, and picks its blitters from them, at first use, in statics it
  // fills without a lock: a job that blits while another thread is filling them may see no SIMD
  // and take the plain C blitter, whose blend rounds differently (labels' outlines then came out
  // one alpha level apart from run to run). Done here once, before any worker starts.
  static void WarmUpSdl() {
    (void)SDL_HasMMX();
    SurfacePtr src = MakeSurface(2, 2, kSvgFormat), dst = MakeSurface(2, 2, kRenderFormat);
    if (!src || !dst) return;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(src.get(), kRenderFormat, 0));
    SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(src.get(), nullptr, dst.get(), nullptr);
    if (converted) {
      SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(converted.get(), nullptr, dst.get(), nullptr);
    }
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

  int RunAll(std::vector<std::function<void()>>& jobs, const std::function<void()>& meanwhile,
             const std::vector<size_t>& weights) {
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
      // Its parent job holds the bytes of a nested batch already (and waits for it: weighing
      // its jobs again could leave them waiting for the parent).
      std::lock_guard<std::mutex> lock(mutex_);
      if (t_insideJob)
        for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) queue_.push_front({&*it, &group});
      else
        for (size_t i = 0; i < jobs.size(); ++i)
          queue_.push_back({&jobs[i], &group, i < weights.size() ? weights[i] : 0});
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
        if (Task t; Take(&t)) {
          lock.unlock();
          Finish(t);
          lock.lock();
          continue;
        }
        done_.wait(lock, [&] { return group.left.load() == 0 || Startable() != queue_.end(); });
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

  // The first queued task that may start now; the caller holds the lock.
  std::deque<Task>::iterator Startable() {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
      if (it->weight == 0 || inFlight_ == 0 || inFlight_ + it->weight <= budget_) return it;
    return queue_.end();
  }

  // Takes the first task that may start, counting its bytes; the caller holds the lock.
  bool Take(Task* t) {
    auto it = Startable();
    if (it == queue_.end()) return false;
    *t = *it;
    queue_.erase(it);
    inFlight_ += t->weight;
    return true;
  }

  void Finish(const Task& t) {
    std::string why;
    bool ok = Run(*t.fn, &why);
    if (!ok || t.weight > 0) {
      // Recorded before the count goes down: the waiter may leave as soon as it reaches 0.
      std::lock_guard<std::mutex> lock(mutex_);
      if (!ok) t.group->failures.push_back(std::move(why));
      if (t.weight > 0) {
        // Tasks held back for these bytes may start now, on a worker or a waiting caller.
        inFlight_ -= t.weight;
        wake_.notify_all();
        done_.notify_all();
      }
    }
    if (t.group->left.fetch_sub(1) == 1) {
      std::lock_guard<std::mutex> lock(mutex_);  // the waiter checks under the lock
      done_.notify_all();
    }
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || Startable() != queue_.end(); });
      if (stop_) return;
      Task t;
      Take(&t);
      lock.unlock();
      Finish(t);
      lock.lock();
    }
  }

 public:
  size_t budget() {
    std::lock_guard<std::mutex> lock(mutex_);
    return budget_;
  }
  void SetBudget(size_t bytes) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      budget_ = bytes;
    }
    wake_.notify_all();
    done_.notify_all();
  }

 private:

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Task> queue_;
  std::vector<std::thread> workers_;
  bool stop_ = false;
  size_t inFlight_ = 0;  // bytes of the weighted tasks running
  size_t budget_ = RasterJobs::kInFlightBytes;
};

// Lives for the process: workers wait on it until exit.
Pool& ThePool() {
  static auto* pool = new Pool();
  return *pool;
}

}  // namespace

int RasterJobs::RunAll(std::vector<std::function<void()>>& jobs, const std::function<void()>& meanwhile,
                       const std::vector<size_t>& weights) {
  return ThePool().RunAll(jobs, meanwhile, weights);
}

size_t RasterJobs::inFlightBytes() { return ThePool().budget(); }

void RasterJobs::SetInFlightBytes(size_t bytes) { ThePool().SetBudget(bytes); }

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
