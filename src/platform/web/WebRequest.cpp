// A web request's two halves: the worker side (transfer, then decode of an image) and the
// main-thread accessors, which only read after done_ has been released.
#include "platform/web/WebRequest.h"

#include "platform/web/ImageDecode.h"
#include "platform/web/Web.h"
#include "platform/web/WebPool.h"
#include "platform/web/WebTransfer.h"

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
  WebPool::Job job;
  // The worker keeps the request alive even if the caller lets go of it.
  job.run = [request, limits](const WebWorkerContext& context) {
    request->Complete(RunTransfer(request->url_, limits, context));
  };
  job.cancel = [request] {
    TransferOutcome outcome;
    outcome.error = "request aborted: the web layer is shutting down";
    request->Complete(std::move(outcome));
  };
  WebPool::Get().Submit(std::move(job));
  return request;
}

void WebRequest::Complete(TransferOutcome&& outcome) {
  result_ = outcome.result;
  responseCode_ = outcome.responseCode;
  error_ = std::move(outcome.error);
  if (kind_ == Kind::Text) {
    text_ = std::move(outcome.body);
  } else if (result_ == WebResult::Success) {
    std::string why;
    texture_ = DecodeImage(outcome.body, &why);
    if (!texture_) {
      result_ = WebResult::DataProcessingError;
      error_ = std::move(why);
    }
  }
  done_.store(true, std::memory_order_release);
  done_.notify_all();
}

bool WebRequest::isDone() const {
  if (!done_.load(std::memory_order_acquire) && Web::lockstep()) done_.wait(false, std::memory_order_acquire);
  return done_.load(std::memory_order_acquire);
}

WebResult WebRequest::result() const { return isDone() ? result_ : WebResult::InProgress; }
const std::string& WebRequest::error() const { return isDone() ? error_ : kEmpty; }
long WebRequest::responseCode() const { return isDone() ? responseCode_ : 0; }
const std::string& WebRequest::text() const { return isDone() ? text_ : kEmpty; }
const std::shared_ptr<const ImageBuffer>& WebRequest::texture() const { return isDone() ? texture_ : kNoTexture; }
