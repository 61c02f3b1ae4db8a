// The web layer's settings (time-outs read when a request starts) and its shutdown.
// Leans on the transport (WebTransport.h) for running transfers.
#include "platform/web/Web.h"

#include <atomic>

#include "platform/web/WebTransport.h"

#ifndef __EMSCRIPTEN__
#include "platform/web/WebPool.h"
#endif

namespace {
// Millisecond counts. WebRequest::Start copies both into the new transfer's limits, so a later
// change does not reach a transfer already started.
std::atomic<long long> g_connectMs{Web::kConnectTimeout.count()};
std::atomic<long long> g_totalMs{Web::kTotalTimeout.count()};
}  // namespace

void Web::Prepare() { PrepareTransfers(); }

void Web::Shutdown() { ShutdownTransfers(); }

void Web::HoldLibrary([[maybe_unused]] bool held) {
#ifndef __EMSCRIPTEN__
  WebPool::Get().HoldLibrary(held);
#endif
}

void Web::SetTimeoutsForTesting(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  g_connectMs = connect.count();
  g_totalMs = total.count();
}

void Web::ResetTimeoutsForTesting() { SetTimeoutsForTesting(kConnectTimeout, kTotalTimeout); }

// In the page this cannot block: WaitTransfersIdle ignores the limit there and reports at once
// whether the set of live transfers is empty.
bool Web::WaitIdleForTesting(std::chrono::milliseconds limit) { return WaitTransfersIdle(limit); }

std::chrono::milliseconds Web::ConnectTimeout() { return std::chrono::milliseconds(g_connectMs.load()); }

std::chrono::milliseconds Web::TotalTimeout() { return std::chrono::milliseconds(g_totalMs.load()); }

namespace {
std::atomic<bool> g_lockstep{false};
// Microseconds: lockstep waits are short and many; milliseconds would round them away.
std::atomic<long long> g_allowanceUs{0};
std::atomic<long long> g_waitedUs{0};
}  // namespace

void Web::SetLockstep(bool on, std::chrono::milliseconds allowance) {
  g_lockstep = on;
  // Switching off keeps both counters, so the time a run spent waiting can still be read
  // afterwards.
  if (on) {
    g_allowanceUs = std::chrono::duration_cast<std::chrono::microseconds>(allowance).count();
    g_waitedUs = 0;
  }
}

bool Web::lockstep() { return g_lockstep; }

std::chrono::milliseconds Web::LockstepAllowance() { return std::chrono::milliseconds(g_allowanceUs.load() / 1000); }

// A wait can end slightly past its deadline, so the sum may exceed the allowance: 10,000,000
// allowed and 10,000,400 waited gives 0, not -400. With 0 left, WaitInLockstep's deadline is its
// own start, and a request not yet done fails at that poll.
std::chrono::microseconds Web::LockstepAllowanceLeft() {
  const long long left = g_allowanceUs.load() - g_waitedUs.load();
  return std::chrono::microseconds(left > 0 ? left : 0);
}

// Rounds down: 1,999 microseconds waited reads as 1 ms.
std::chrono::milliseconds Web::LockstepWaited() { return std::chrono::milliseconds(g_waitedUs.load() / 1000); }

void Web::ChargeLockstepWait(std::chrono::steady_clock::duration waited) {
  g_waitedUs += std::chrono::duration_cast<std::chrono::microseconds>(waited).count();
}
