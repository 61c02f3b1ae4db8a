// Worker pool of the web layer: a queue, four threads, one curl multi handle per thread.
// Leans on libcurl (global init once, wakeups to interrupt a waiting transfer).
#include "platform/web/WebPool.h"

#include <curl/curl.h>

#include "platform/web/ImageDecode.h"

namespace {
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

WebPool& WebPool::Get() {
  // Destroyed at exit, which joins the workers before the process ends.
  static WebPool pool;
  return pool;
}

WebPool::~WebPool() { Shutdown(); }

void WebPool::Prepare() { InitCurlOnce(); }

void WebPool::Submit(Job job) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (threads_.empty()) StartLocked();
  queue_.push_back(std::move(job));
  ++busy_;
  wake_.notify_one();
}

void WebPool::StartLocked() {
  InitCurlOnce();
  stopping_ = false;
  abort_ = false;
  multis_.assign(kWorkers, nullptr);
  for (size_t i = 0; i < kWorkers; ++i) multis_[i] = curl_multi_init();
  for (size_t i = 0; i < kWorkers; ++i) threads_.emplace_back([this, i] { WorkerLoop(i); });
}

void WebPool::WorkerLoop(size_t slot) {
  WebWorkerContext context{multis_[slot], &abort_};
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
    if (threads_.empty()) return;
    stopping_ = true;
    abort_ = true;
    dropped.swap(queue_);
    threads.swap(threads_);
    for (CURLM* multi : multis_) curl_multi_wakeup(multi);
    wake_.notify_all();
  }
  for (Job& job : dropped) job.cancel();
  for (std::thread& t : threads) t.join();
  std::lock_guard<std::mutex> lock(mutex_);
  for (CURLM* multi : multis_) curl_multi_cleanup(multi);
  multis_.clear();
  // Running jobs counted themselves off before their worker ended; the dropped ones never ran.
  busy_ -= dropped.size();
  idle_.notify_all();
}

bool WebPool::WaitIdle(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  return idle_.wait_for(lock, limit, [this] { return busy_ == 0; });
}
