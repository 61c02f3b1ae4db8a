// A small pool of worker threads for rasterising. RunAll hands a batch of independent jobs to
// the workers and to the calling thread, and returns once every job has run; a job may itself
// call RunAll (the waiting thread helps with whatever is queued, so nesting never deadlocks).
// Jobs must not touch the object tree, the caches or the log: they fill their own outputs, and
// the caller merges them in batch order, so results never depend on the number of threads.
// Without threads (a web page built without them, or SetThreads(0)) jobs run on the caller.
#pragma once
#include <functional>
#include <vector>

class RasterJobs {
 public:
  // Runs every job and returns when all have finished. `meanwhile` (if any) runs on the calling
  // thread while the workers start on the jobs, for main-thread work that can overlap them.
  static void RunAll(std::vector<std::function<void()>>& jobs, const std::function<void()>& meanwhile = {});
  // Starts the workers now, so that the first frame finds them waiting (they start with the
  // first batch otherwise, and a new thread may wait long for a core on a busy machine).
  static void Start();
  // Worker threads besides the caller (default: one less than the cores, at most 7;
  // DD_RASTER_THREADS=N says how many).
  static int threads();
  // Changes the number of workers (0: everything on the caller); waits for running batches.
  static void SetThreads(int n);
};
