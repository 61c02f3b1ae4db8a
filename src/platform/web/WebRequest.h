// A GET of text or of an image, run on the web layer's worker threads; created and polled on
// the main thread, where a timed routine waits until isDone(). Leans on the transport (curl on
// the desktop, fetch in the page).
// Results are readable once isDone() is true; before that they read as empty.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "platform/web/WebResult.h"

struct ImageBuffer;  // platform/ui/Sprite.h: decoded RGBA pixels
struct TransferOutcome;

// Waiting from a routine: keep the shared_ptr in a local and capture a raw pointer (WaitUntil
// refuses owning captures, which g++ 12 would destroy twice):
//   WebRequest* req = request.get();
//   co_await WaitUntil([req] { return req->isDone(); });
class WebRequest {
 public:
  static constexpr size_t kTextLimit = size_t{1} << 20;     // catalogue-sized documents
  static constexpr size_t kTextureLimit = size_t{4} << 20;  // icon-sized images

  // Starts a GET whose body is kept as text (at most kTextLimit bytes).
  static std::shared_ptr<WebRequest> GetText(const std::string& url);
  // Starts a GET whose body (at most kTextureLimit bytes) is decoded to RGBA pixels.
  static std::shared_ptr<WebRequest> GetTexture(const std::string& url);

  const std::string& url() const { return url_; }
  bool isDone() const;
  // InProgress until done.
  WebResult result() const;
  // Why it failed: curl's text, "HTTP/1.1 404 Not Found", or the decoder's reason.
  const std::string& error() const;
  // The HTTP status of the last response; 0 for file addresses and failed connections.
  long responseCode() const;
  // The body of a text request.
  const std::string& text() const;
  // The pixels of a texture request that succeeded; nullptr otherwise.
  const std::shared_ptr<const ImageBuffer>& texture() const;

  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

 private:
  enum class Kind { Text, Texture };
  WebRequest(std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {}
  static std::shared_ptr<WebRequest> Start(const std::string& url, Kind kind);
  void Complete(TransferOutcome&& outcome);
  // Lockstep: waits for the result within what is left of the run's allowance; settles the
  // request as failed when the allowance runs out first.
  bool WaitInLockstep() const;

  const std::string url_;
  const Kind kind_;
  // Settled once, under mutex_, before done_ is released: by the worker with the transfer's
  // outcome, or by a lockstep wait whose allowance ran out (then the worker's outcome is
  // dropped). Read by the main thread after done_.
  mutable std::mutex mutex_;
  mutable std::condition_variable settled_;
  mutable WebResult result_ = WebResult::InProgress;
  long responseCode_ = 0;
  mutable std::string error_;
  std::string text_;
  std::shared_ptr<const ImageBuffer> texture_;
  mutable std::atomic<bool> done_{false};
  mutable std::atomic<bool> stop_{false};  // the transfer may stop: nobody waits for it
};
