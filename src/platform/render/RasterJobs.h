// A small pool of worker threads for rasterising. RunAll hands a batch of independent jobs to
// the workers and to the calling thread, and returns once every job has run; a job may itself
// call RunAll (the waiting thread helps with whatever is queued, so nesting never deadlocks).
// Jobs must not touch the object tree, the caches or the log: they fill their own outputs, and
// the caller merges them in batch order, so results never depend on the number of threads.
// Without threads (a web page built without them, or SetThreads(0)) jobs run on the caller.
// A job that throws is reported: its message is logged on the calling thread once the batch is
// done, and RunAll counts it. A `meanwhile` that throws reaches the caller, but only after every
// job of the batch has run, so no queued job outlives the batch it belongs to.
// Jobs may say how many bytes they hold while they run (a picture and its working copies): the
// pool starts no job that would take the bytes held by running jobs beyond inFlightBytes()
// (one alone always starts), so a burst of large pictures does not make them all at once; jobs
// without a weight, and every job of a batch started from inside a job (its parent counts for
// it), start as soon as a thread is free.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

class RasterJobs {
 public:
  // Runs every job and returns when all have finished. `meanwhile` (if any) runs on the calling
  // thread while the workers start on the jobs, for main-thread work that can overlap them.
  // Returns how many jobs ended with an exception (each is logged as an error, and the job's
  // outputs stay as it left them); an exception of `meanwhile` is thrown on once all jobs ran.
  // `weights` (empty, or one per job) are the bytes each job holds while it runs.
  static int RunAll(std::vector<std::function<void()>>& jobs, const std::function<void()>& meanwhile = {},
                    const std::vector<size_t>& weights = {});
  // Jobs that ended with an exception since the program began.
  static int failures();
  // Starts the workers now, so that the first frame finds them waiting (they start with the
  // first batch otherwise, and a new thread may wait long for a core on a busy machine). Before
  // it starts them, it sets the allocator's policy for them (see the pool's constructor).
  static void Start();
  // Worker threads besides the caller (default: one less than the cores the process may use, at most 7;
  // DD_RASTER_THREADS=N says how many).
  static int threads();
  // The number the pool starts with, worked out for the calling thread's CPU set.
  static int DefaultThreads();
  // Changes the number of workers (0: everything on the caller); waits for running batches.
  static void SetThreads(int n);
  // The bytes that weighted jobs may hold at once (default kInFlightBytes); for tests.
  static size_t inFlightBytes();
  static void SetInFlightBytes(size_t bytes);
  // One full-canvas layer of 600x1000 pixels and some icons, or a screen's background: more made
  // at once adds resident memory while it saves little time (the largest job sets the pace).
  static constexpr size_t kInFlightBytes = 4u << 20;
};
