// The page's transport: http and https through the browser's fetch (emscripten_fetch), with the
// desktop's limits: the body limit (checked while the body arrives, and the transfer stopped
// once it is passed), 10 s to get an answer, 30 s in all. The browser follows redirects itself.
// file: addresses name the page's own packed files (the offline cross-promotion folder) and are
// read from its file system. Every outcome reaches `done` on the main thread between frames.
// Leans on emscripten's fetch library; built only for the page.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/Strings.h"
#include "platform/web/WebTransport.h"

// Stops the browser's transfer behind a fetch that is still running. Closing a running fetch
// alone would leave the browser writing into the freed record.
EM_JS(void, dd_js_abort_fetch, (unsigned id), {
  try {
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) xhr.abort();
  } catch (e) {
  }
});

namespace {

struct Transfer;
std::set<Transfer*> g_live;

struct Transfer {
  std::string url;
  TransferLimits limits;
  std::function<void(TransferOutcome&&)> done;
  emscripten_fetch_t* fetch = nullptr;
  double startedAt = 0;
  long timer = 0;
  bool finished = false;
  std::string failure;  // set when the transfer was stopped on purpose
};

std::string Milliseconds(double ms) { return std::to_string(static_cast<long long>(ms)) + " milliseconds"; }

// Ends the transfer once: hands the outcome over and frees the fetch.
void Finish(Transfer* t, TransferOutcome&& outcome) {
  if (t->finished) return;
  t->finished = true;
  if (t->timer) emscripten_clear_timeout(t->timer);
  emscripten_fetch_t* fetch = t->fetch;
  t->fetch = nullptr;
  if (fetch) {
    fetch->userData = nullptr;  // the close below must not reach Finish again
    if (fetch->readyState != 4) dd_js_abort_fetch(fetch->id);
    emscripten_fetch_close(fetch);
  }
  g_live.erase(t);
  auto done = std::move(t->done);
  delete t;
  done(std::move(outcome));
}

void Stop(Transfer* t, const std::string& why) {
  TransferOutcome out;
  out.error = why;
  Finish(t, std::move(out));
}

void OnSuccess(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (!t) return;
  TransferOutcome out;
  out.responseCode = fetch->status;
  if (fetch->numBytes > t->limits.maxBody) {
    out.error = "response body is larger than the limit of " + std::to_string(t->limits.maxBody) + " bytes";
  } else {
    out.result = WebResult::Success;
    out.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  Finish(t, std::move(out));
}

void OnError(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (!t) return;
  TransferOutcome out;
  out.responseCode = fetch->status;
  double elapsed = emscripten_get_now() - t->startedAt;
  if (fetch->status >= 400 && fetch->status < 600) {
    out.result = WebResult::ProtocolError;
    // The browser does not say which HTTP version answered; the text follows curl's status line.
    out.error = "HTTP/1.1 " + std::to_string(fetch->status) + (fetch->statusText[0] ? std::string(" ") + fetch->statusText : "");
  } else if (elapsed >= static_cast<double>(t->limits.totalTimeout.count()) - 1) {
    out.error = "Operation timed out after " + Milliseconds(elapsed);
  } else if (fetch->status == 0) {
    out.error = "could not fetch " + t->url + " (the browser reported a network error: no connection, or refused)";
  } else {
    out.error = "unexpected HTTP status " + std::to_string(fetch->status);
  }
  Finish(t, std::move(out));
}

void OnProgress(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (!t) return;
  // Refuse as soon as the announced or the received size passes the limit.
  if (fetch->totalBytes > t->limits.maxBody || fetch->dataOffset + fetch->numBytes > t->limits.maxBody)
    Stop(t, "response body is larger than the limit of " + std::to_string(t->limits.maxBody) + " bytes");
}

// Ten seconds without an answer (no response headers) ends the transfer as curl's connect
// time-out does; the browser's own time-out covers the whole transfer.
void OnConnectDeadline(void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->timer = 0;
  if (t->finished || !t->fetch || t->fetch->readyState >= 2) return;
  Stop(t, "Connection timed out after " + Milliseconds(emscripten_get_now() - t->startedAt));
}

void ReadLocal(void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->timer = 0;
  Finish(t, ReadLocalTransfer(t->url, t->limits.maxBody));
}

}  // namespace

void StartTransfer(const std::string& url, const TransferLimits& limits, std::function<void(TransferOutcome&&)> done) {
  auto* t = new Transfer;
  t->url = url;
  t->limits = limits;
  t->done = std::move(done);
  t->startedAt = emscripten_get_now();
  g_live.insert(t);
  if (StartsWithNoCase(url, "file://")) {
    t->timer = emscripten_set_timeout(ReadLocal, 0, t);
    return;
  }
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    size_t colon = url.find(':');
    Stop(t, "Protocol \"" + (colon == std::string::npos ? url : url.substr(0, colon)) +
                "\" not supported: the page fetches only http and https addresses");
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeout.count());
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.onprogress = OnProgress;
  attr.userData = t;
  t->fetch = emscripten_fetch(&attr, url.c_str());
  if (!t->fetch) {
    Stop(t, "the browser could not start a request for " + url);
    return;
  }
  t->timer = emscripten_set_timeout(OnConnectDeadline, static_cast<double>(limits.connectTimeout.count()), t);
}

void PrepareTransfers() {}

void ShutdownTransfers() {
  std::set<Transfer*> live = g_live;
  for (Transfer* t : live) Stop(t, "request aborted: the web layer is shutting down");
}

bool WaitTransfersIdle(std::chrono::milliseconds) { return g_live.empty(); }

size_t TransfersInFlight() { return g_live.size(); }
