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
  // The transfer keeps the request alive even if the caller lets go of it.
  StartTransfer(url, limits, [request](TransferOutcome&& outcome) { request->Complete(std::move(outcome)); });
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
#ifndef __EMSCRIPTEN__
  if (!done_.load(std::memory_order_acquire) && Web::lockstep()) done_.wait(false, std::memory_order_acquire);
#endif
  // The page has no worker to wait for: in lockstep its frame loop holds the next frame until
  // every transfer has ended (TransfersInFlight), which a poll then sees as here.
  return done_.load(std::memory_order_acquire);
}

WebResult WebRequest::result() const { return isDone() ? result_ : WebResult::InProgress; }
const std::string& WebRequest::error() const { return isDone() ? error_ : kEmpty; }
long WebRequest::responseCode() const { return isDone() ? responseCode_ : 0; }
const std::string& WebRequest::text() const { return isDone() ? text_ : kEmpty; }
const std::shared_ptr<const ImageBuffer>& WebRequest::texture() const { return isDone() ? texture_ : kNoTexture; }
