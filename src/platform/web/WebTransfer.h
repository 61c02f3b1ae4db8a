// One GET with libcurl on a worker thread, internal to platform/web: the allowed schemes,
// redirects, time-outs and the body limit live here. Leans on WebPool's worker context.
#pragma once
#include <string>

#include "platform/web/WebPool.h"
#include "platform/web/WebTransport.h"

// Runs the transfer to the end (or until the worker's abort flag is raised).
TransferOutcome RunTransfer(const std::string& url, const TransferLimits& limits,
                            const WebWorkerContext& context);
