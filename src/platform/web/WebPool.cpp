// Worker pool of the web layer: a queue, four threads, one curl multi handle per thread.
// Leans on libcurl through CurlLibrary (loaded by the first worker that starts, so that the
// thread asking for a transfer never waits for it; wakeups interrupt a waiting transfer).
#include "platform/web/WebPool.h"

#include <openssl/crypto.h>

#include "platform/web/CurlLibrary.h"
#include "platform/web/ImageDecode.h"

WebPool& WebPool::Get() {
  // Destroyed at exit, which joins the workers before the process ends. OpenSSL is set up
  // first so that its own clean-up at exit comes after that join: a worker may be inside
  // libcurl's set-up (or a TLS transfer) while the process ends.
  static const bool crypto = OPENSSL_init_crypto(0, nullptr) == 1;
  static WebPool pool;
  (void)crypto;
  return pool;
}

WebPool::~WebPool() { Shutdown(); }

void WebPool::Prepare() { CurlLibrary::Get(); }

void WebPool::HoldLibrary(bool held) {
  std::lock_guard<std::mutex> lock(mutex_);
  libraryHeld_ = held;
  if (!held) wake_.notify_all();
}

void WebPool::Submit(Job job) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (threads_.empty()) StartLocked();
  queue_.push_back(std::move(job));
  ++busy_;
  wake_.notify_one();
}

void WebPool::StartLocked() {
  stopping_ = false;
  abort_ = false;
  multis_.assign(kWorkers, nullptr);
  for (size_t i = 0; i < kWorkers; ++i) threads_.emplace_back([this, i] { WorkerLoop(i); });
}

void WebPool::WorkerLoop(size_t slot) {
  // Without the library every job of this worker ends with the reason (see RunTransfer).
  std::string why;
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [this] { return stopping_ || !libraryHeld_; });
  const bool stopping = stopping_;
  lock.unlock();
  const CurlLibrary* curl = stopping ? nullptr : CurlLibrary::Get(&why);
  WebWorkerContext context{curl ? curl->multi_init() : nullptr, &abort_, curl, why};
  lock.lock();
  // Shutdown wakes the multi handles it finds here; one made after it looked sees stopping_.
  multis_[slot] = context.multi;
  if (curl) curl_ = curl;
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
    // Handles exist only where a worker loaded the library.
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
