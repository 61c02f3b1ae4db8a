// One GET with libcurl on a worker thread, internal to platform/web: the allowed schemes,
// redirects, time-outs and the body limit live here. Leans on WebPool's worker context.
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

#include "platform/web/WebPool.h"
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

// Runs the transfer to the end (or until the worker's abort flag is raised).
TransferOutcome RunTransfer(const std::string& url, const TransferLimits& limits,
                            const WebWorkerContext& context);
