// Where the transfer of a web request runs: libcurl on the worker pool on the desktop
// (WebTransfer.cpp), the browser's fetch in the page (WebFetch.cpp); file: addresses are read
// from the file system on both. Both keep the same limits: http, https and file, the body limit
// and the two time-outs.
// Internal to platform/web.
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/web/WebResult.h"

struct TransferOutcome {
  WebResult result = WebResult::ConnectionError;
  long responseCode = 0;
  std::string error;
  std::string body;
};

struct TransferLimits {
  size_t maxBody = 0;
  std::chrono::milliseconds connectTimeout{0};
  std::chrono::milliseconds totalTimeout{0};
  // Raised when nobody waits for the result any more (a headless run's allowance is spent): the
  // transfer stops at its next look at it.
  const std::atomic<bool>* stop = nullptr;
};

// Starts one GET. `done` runs exactly once with the outcome: on a worker thread on the desktop,
// on the main thread between frames in the page.
void StartTransfer(const std::string& url, const TransferLimits& limits, std::function<void(TransferOutcome&&)> done);
// The transport's one-time set-up (libcurl's global set-up on the desktop; nothing in the page).
// Thread-safe; StartTransfer does it itself when it has not been done.
void PrepareTransfers();
// Aborts transfers in flight and queued ones; they end as ConnectionError.
void ShutdownTransfers();
// Blocks (the desktop) until no transfer is queued or running, at most `limit`; true if idle.
// The page cannot block: it answers at once.
bool WaitTransfersIdle(std::chrono::milliseconds limit);
// Transfers started and not yet ended.
size_t TransfersInFlight();

// file: addresses, on both platforms (LocalTransfer.cpp): the path a "file:///a%20b" address
// names ("/a b"), or empty when it is not a plain local path; and the whole transfer, which
// refuses a file over `maxBody` before reading it.
std::string LocalFilePath(const std::string& url);
TransferOutcome ReadLocalTransfer(const std::string& url, size_t maxBody);
