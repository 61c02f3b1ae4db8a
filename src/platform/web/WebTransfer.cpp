// The curl easy handle of one GET, driven through the worker's multi handle so that a
// shutdown wakes it. Only http and https are reachable (file: is read without libcurl);
// redirects only to http(s).
#include "platform/web/WebTransfer.h"

#include "platform/engine/Strings.h"
#include "platform/web/CurlLibrary.h"

#include <atomic>
#include <memory>

namespace {
// StartTransfer wraps a GET in a pool job, and the worker that takes it calls RunTransfer, which
// attaches a fresh easy handle to that worker's multi handle and alternates perform and poll until
// the transfer ends or a flag stops it. Meanwhile libcurl feeds body and header bytes to two
// callbacks that share one Receiver on RunTransfer's stack. An outcome starts as ConnectionError,
// so the early returns only fill in the error text.
constexpr long kMaxRedirects = 5;

struct Receiver {
  std::string* body = nullptr;
  size_t maxBody = 0;
  bool overLimit = false;
  std::string statusLine;  // of the last response seen (after redirects)
};

// Returning less than n makes libcurl end the transfer with a write error. The subtraction cannot
// wrap, because the body never grows past maxBody: with a limit of 1000 and 900 bytes held, a
// chunk of 100 is appended and one of 101 is refused.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Receiver*>(user);
  const size_t n = size * count;
  // Refuse before growing, so a hostile server cannot make us hold more than the limit.
  if (n > r->maxBody - r->body->size()) {
    r->overLimit = true;
    return 0;
  }
  r->body->append(data, n);
  return n;
}

// The data is not null-terminated, hence the explicit length. Each new status line replaces the
// previous one, so a 301 followed by a 404 leaves the 404's line.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Receiver*>(user);
  const size_t n = size * count;
  std::string line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
    r->statusLine = line;
  }
  return n;
}

struct EasyDeleter {
  const CurlLibrary* curl;
  void operator()(CURL* c) const { curl->easy_cleanup(c); }
};
}  // namespace

TransferOutcome RunTransfer(const std::string& url, const TransferLimits& limits,
                            const WebWorkerContext& context) {
  TransferOutcome out;
  const CurlLibrary* curl = context.curl;
  if (!curl || !context.multi) {
    out.error = curl ? "cannot create a web transfer" : context.why;
    return out;
  }
  std::unique_ptr<CURL, EasyDeleter> easy(curl->easy_init(), EasyDeleter{curl});
  if (!easy) {
    out.error = "cannot create a web transfer";
    return out;
  }
  CURL* c = easy.get();
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  Receiver receiver{&out.body, limits.maxBody, false, {}};

  curl->easy_setopt(c, CURLOPT_URL, url.c_str());
  curl->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");  // file: never reaches libcurl
  curl->easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl->easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  curl->easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
  curl->easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBody));
  curl->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
  curl->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl->easy_setopt(c, CURLOPT_USERAGENT, "DressDuel/" DD_VERSION);
  curl->easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl->easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl->easy_setopt(c, CURLOPT_WRITEDATA, &receiver);
  curl->easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl->easy_setopt(c, CURLOPT_HEADERDATA, &receiver);

  CURLM* multi = context.multi;
  curl->multi_add_handle(multi, c);
  CURLcode code = CURLE_OK;
  bool finished = false;
  bool aborted = false;
  for (;;) {
    if (context.abort->load() || (limits.stop && limits.stop->load())) {
      aborted = true;
      break;
    }
    int running = 0;
    if (curl->multi_perform(multi, &running) != CURLM_OK) break;
    int queued = 0;
    while (CURLMsg* msg = curl->multi_info_read(multi, &queued)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) {
        code = msg->data.result;
        finished = true;
      }
    }
    if (finished) break;
    // Woken early by curl_multi_wakeup when the pool shuts down.
    curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  curl->multi_remove_handle(multi, c);

  if (aborted) {
    out.error = "request aborted: the web layer is shutting down";
    out.body.clear();
    return out;
  }
  if (!finished) {
    out.error = "web transfer failed inside libcurl";
    out.body.clear();
    return out;
  }
  curl->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &out.responseCode);
  if (code != CURLE_OK) {
    if (receiver.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
      out.error = "response body is larger than the limit of " + std::to_string(limits.maxBody) + " bytes";
    } else {
      out.error = errorBuffer[0] ? errorBuffer : curl->easy_strerror(code);
    }
    out.body.clear();
    out.body.shrink_to_fit();
    return out;
  }
  if (out.responseCode >= 400) {
    out.result = WebResult::ProtocolError;
    out.error = receiver.statusLine.empty() ? "HTTP " + std::to_string(out.responseCode) : receiver.statusLine;
    return out;
  }
  out.result = WebResult::Success;
  return out;
}

// ---------------------------------------------------------------------------------------------
// The desktop's transport: each transfer is one job of the worker pool.
// ---------------------------------------------------------------------------------------------

namespace {
std::atomic<size_t> g_inFlight{0};
}

void StartTransfer(const std::string& url, const TransferLimits& limits, std::function<void(TransferOutcome&&)> done) {
  auto finish = std::make_shared<std::function<void(TransferOutcome&&)>>(std::move(done));
  ++g_inFlight;
  WebPool::Job job;
  // A file: address is read on a worker like any transfer, without loading libcurl and the
  // several dozen libraries it pulls in (megabytes of resident memory for a local read).
  const bool local = StartsWithNoCase(url, "file://");
  job.needsLibrary = !local;
  job.run = [url, limits, finish, local](const WebWorkerContext& context) {
    (*finish)(local ? ReadLocalTransfer(url, limits.maxBody) : RunTransfer(url, limits, context));
    --g_inFlight;
  };
  job.cancel = [finish] {
    TransferOutcome outcome;
    outcome.error = "request aborted: the web layer is shutting down";
    (*finish)(std::move(outcome));
    --g_inFlight;
  };
  WebPool::Get().Submit(std::move(job));
}

void PrepareTransfers() { WebPool::Prepare(); }

void ShutdownTransfers() { WebPool::Get().Shutdown(); }

bool WaitTransfersIdle(std::chrono::milliseconds limit) { return WebPool::Get().WaitIdle(limit); }

size_t TransfersInFlight() { return g_inFlight.load(); }
