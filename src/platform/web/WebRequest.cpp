// A web request's two halves: the worker side (transfer, then decode of an image) and the
// main-thread accessors, which only read after done_ has been released.
#include "platform/web/WebRequest.h"

#include "platform/web/ImageDecode.h"
#include "platform/web/Web.h"
#include "platform/web/WebTransport.h"

namespace {
const std::string kEmpty;
const std::shared_ptr<const ImageBuffer> kNoTexture;
}  // namespace

std::shared_ptr<WebRequest> WebRequest::GetText(const std::string& url) { return Start(url, Kind::Text); }

std::shared_ptr<WebRequest> WebRequest::GetTexture(const std::string& url) { return Start(url, Kind::Texture); }

std::shared_ptr<WebRequest> WebRequest::Start(const std::string& url, Kind kind) {
  std::shared_ptr<WebRequest> request(new WebRequest(url, kind));
  TransferLimits limits;
  limits.maxBody = kind == Kind::Text ? kTextLimit : kTextureLimit;
  limits.connectTimeout = Web::ConnectTimeout();
  limits.totalTimeout = Web::TotalTimeout();
  limits.stop = &request->stop_;
  // The transfer keeps the request alive even if the caller lets go of it.
  StartTransfer(url, limits, [request](TransferOutcome&& outcome) { request->Complete(std::move(outcome)); });
  return request;
}

void WebRequest::Complete(TransferOutcome&& outcome) {
  if (stop_.load()) return;  // settled already: the result is no longer awaited
  // Decoded before the lock, so that a lockstep wait is never held up by a decode.
  WebResult result = outcome.result;
  std::string error = std::move(outcome.error);
  std::shared_ptr<const ImageBuffer> texture;
  if (kind_ == Kind::Texture && result == WebResult::Success) {
    texture = DecodeImage(outcome.body, &error);
    if (!texture) result = WebResult::DataProcessingError;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (done_.load(std::memory_order_relaxed)) return;
  result_ = result;
  responseCode_ = outcome.responseCode;
  error_ = std::move(error);
  if (kind_ == Kind::Text) text_ = std::move(outcome.body);
  texture_ = std::move(texture);
  done_.store(true, std::memory_order_release);
  settled_.notify_all();
}

bool WebRequest::WaitInLockstep() const {
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + Web::LockstepAllowanceLeft();
  std::unique_lock<std::mutex> lock(mutex_);
  settled_.wait_until(lock, deadline, [this] { return done_.load(std::memory_order_relaxed); });
  if (!done_.load(std::memory_order_relaxed)) {
    result_ = WebResult::ConnectionError;
    error_ = "the download did not finish within the " + std::to_string(Web::LockstepAllowance().count()) +
             " ms that a headless run waits for all its downloads together";
    stop_ = true;
    done_.store(true, std::memory_order_release);
  }
  lock.unlock();
  Web::ChargeLockstepWait(std::chrono::steady_clock::now() - start);
  return true;
}

bool WebRequest::isDone() const {
  if (done_.load(std::memory_order_acquire)) return true;
#ifdef __EMSCRIPTEN__
  // The page has no worker to wait for: a headless page's frame loop holds the next frame until
  // every transfer has ended (TransfersInFlight), which a poll then sees here.
  return false;
#else
  return Web::lockstep() ? WaitInLockstep() : false;
#endif
}

WebResult WebRequest::result() const { return isDone() ? result_ : WebResult::InProgress; }
const std::string& WebRequest::error() const { return isDone() ? error_ : kEmpty; }
long WebRequest::responseCode() const { return isDone() ? responseCode_ : 0; }
const std::string& WebRequest::text() const { return isDone() ? text_ : kEmpty; }
const std::shared_ptr<const ImageBuffer>& WebRequest::texture() const { return isDone() ? texture_ : kNoTexture; }
