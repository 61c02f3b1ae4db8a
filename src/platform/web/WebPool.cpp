// Worker pool of the web layer: a queue, four threads, one curl multi handle per thread once a
// job needs libcurl. Leans on libcurl through CurlLibrary (loaded by the thread that queues the
// first such job, before any worker can take it; wakeups interrupt a waiting transfer).
#include "platform/web/WebPool.h"

#include "platform/web/CurlLibrary.h"
#include "platform/web/ImageDecode.h"

WebPool& WebPool::Get() {
  // Destroyed at exit, which joins the workers before the process ends.
  static WebPool pool;
  return pool;
}

WebPool::~WebPool() { Shutdown(); }

void WebPool::Prepare() { CurlLibrary::Get(); }

void WebPool::HoldLibrary(bool held) {
  std::lock_guard<std::mutex> lock(mutex_);
  libraryHeld_ = held;
  if (held || queue_.empty()) return;
  if (threads_.empty()) StartLocked();
  for (const Job& job : queue_)
    if (job.needsLibrary) LoadLibraryLocked();
}

void WebPool::Submit(Job job) {
  std::lock_guard<std::mutex> lock(mutex_);
  // While the library is held the job waits in the queue; letting go starts the workers. Running
  // workers get the library before the job is queued, so that the one taking it finds it ready.
  if (threads_.empty() && !libraryHeld_) StartLocked();
  if (!threads_.empty() && job.needsLibrary) LoadLibraryLocked();
  queue_.push_back(std::move(job));
  ++busy_;
  wake_.notify_one();
}

bool WebPool::libraryLoaded() {
  std::lock_guard<std::mutex> lock(mutex_);
  return libraryTried_;
}

void WebPool::StartLocked() {
  stopping_ = false;
  abort_ = false;
  libraryTried_ = false;
  multis_.assign(kWorkers, nullptr);
  for (size_t i = 0; i < kWorkers; ++i) threads_.emplace_back([this, i] { WorkerLoop(i); });
}

void WebPool::LoadLibraryLocked() {
  if (libraryTried_) return;
  libraryTried_ = true;
  // Loaded here rather than on a worker: a process that ends while a worker is still inside
  // libcurl's (and OpenSSL's) set-up would have its libraries cleaned up under that worker.
  why_.clear();
  curl_ = CurlLibrary::Get(&why_);
  if (curl_)
    for (CURLM*& multi : multis_) multi = curl_->multi_init();
}

void WebPool::WorkerLoop(size_t slot) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) {
      lock.unlock();
      ReleaseDecoderThreadState();
      return;
    }
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Taken per job: the library may have been loaded since this worker started. Without it a
    // job that needs it ends with the reason (see RunTransfer).
    const WebWorkerContext context{multis_[slot], &abort_, libraryTried_ ? curl_ : nullptr, why_};
    lock.unlock();
    job.run(context);
    job = Job{};  // drop the request's last worker-side reference outside the lock
    lock.lock();
    if (--busy_ == 0) idle_.notify_all();
  }
}

void WebPool::Shutdown() {
  std::deque<Job> dropped;
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (threads_.empty() && queue_.empty()) return;
    stopping_ = true;
    abort_ = true;
    dropped.swap(queue_);
    threads.swap(threads_);
    for (CURLM* multi : multis_)
      if (multi) curl_->multi_wakeup(multi);
    wake_.notify_all();
  }
  for (Job& job : dropped) job.cancel();
  for (std::thread& t : threads) t.join();
  std::lock_guard<std::mutex> lock(mutex_);
  for (CURLM* multi : multis_)
    if (multi) curl_->multi_cleanup(multi);
  multis_.clear();
  // Running jobs counted themselves off before their worker ended; the dropped ones never ran.
  busy_ -= dropped.size();
  idle_.notify_all();
}

bool WebPool::WaitIdle(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  return idle_.wait_for(lock, limit, [this] { return busy_ == 0; });
}
