// Worker pool of the web layer: a queue, four threads, one curl multi handle per thread.
// Leans on libcurl through CurlLibrary (loaded by the thread that starts the workers, before
// they run; wakeups interrupt a waiting transfer).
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
  if (!held && threads_.empty() && !queue_.empty()) StartLocked();
}

void WebPool::Submit(Job job) {
  std::lock_guard<std::mutex> lock(mutex_);
  // While the library is held the job waits in the queue; letting go starts the workers.
  if (threads_.empty() && !libraryHeld_) StartLocked();
  queue_.push_back(std::move(job));
  ++busy_;
  wake_.notify_one();
}

void WebPool::StartLocked() {
  stopping_ = false;
  abort_ = false;
  // Loaded here rather than on a worker: a process that ends while a worker is still inside
  // libcurl's (and OpenSSL's) set-up would have its libraries cleaned up under that worker.
  why_.clear();
  curl_ = CurlLibrary::Get(&why_);
  multis_.assign(kWorkers, nullptr);
  for (size_t i = 0; i < kWorkers; ++i) {
    if (curl_) multis_[i] = curl_->multi_init();
    threads_.emplace_back([this, i] { WorkerLoop(i); });
  }
}

void WebPool::WorkerLoop(size_t slot) {
  // Without the library every job of this worker ends with the reason (see RunTransfer).
  std::unique_lock<std::mutex> lock(mutex_);
  WebWorkerContext context{multis_[slot], &abort_, curl_, why_};
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) {
      lock.unlock();
      ReleaseDecoderThreadState();
      return;
    }
    Job job = std::move(queue_.front());
    queue_.pop_front();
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
