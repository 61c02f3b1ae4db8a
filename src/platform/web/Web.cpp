// The web layer's settings (time-outs read when a request starts) and its shutdown.
// Leans on the transport (WebTransport.h) for running transfers.
#include "platform/web/Web.h"

#include <atomic>

#include "platform/web/WebTransport.h"

namespace {
std::atomic<long long> g_connectMs{Web::kConnectTimeout.count()};
std::atomic<long long> g_totalMs{Web::kTotalTimeout.count()};
}  // namespace

void Web::Shutdown() { ShutdownTransfers(); }

void Web::SetTimeoutsForTesting(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  g_connectMs = connect.count();
  g_totalMs = total.count();
}

void Web::ResetTimeouts() { SetTimeoutsForTesting(kConnectTimeout, kTotalTimeout); }

bool Web::WaitIdleForTesting(std::chrono::milliseconds limit) { return WaitTransfersIdle(limit); }

std::chrono::milliseconds Web::ConnectTimeout() { return std::chrono::milliseconds(g_connectMs.load()); }

std::chrono::milliseconds Web::TotalTimeout() { return std::chrono::milliseconds(g_totalMs.load()); }

namespace {
std::atomic<bool> g_lockstep{false};
}

void Web::SetLockstep(bool on) { g_lockstep = on; }
bool Web::lockstep() { return g_lockstep; }
