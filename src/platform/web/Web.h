// Settings and life of the web layer as a whole: time-outs, shutdown, and a wait for tests.
// The workers start with the first request; Shutdown also runs by itself at exit.
#pragma once
#include <chrono>

class Web {
 public:
  static constexpr std::chrono::milliseconds kConnectTimeout{10'000};
  static constexpr std::chrono::milliseconds kTotalTimeout{30'000};

  // Aborts transfers in flight (they end as ConnectionError), fails queued ones and joins the
  // workers. Safe if nothing was ever started; a later request starts the workers again.
  static void Shutdown();

  // Shorter time-outs for tests of stalled servers; applies to requests started afterwards.
  static void SetTimeoutsForTesting(std::chrono::milliseconds connect, std::chrono::milliseconds total);
  static void ResetTimeouts();
  static std::chrono::milliseconds ConnectTimeout();
  static std::chrono::milliseconds TotalTimeout();

  // Lockstep (headless runs): a request's isDone() waits for its transfer to end, so a routine
  // polling it sees the result at its first poll and runs on the virtual clock stay identical.
  // The transfer time-outs bound the wait.
  static void SetLockstep(bool on);
  static bool lockstep();

  // Blocks until no request is queued or running (at most `limit`); true if the layer is idle.
  // For tests that then tick the runtime so that waiting routines see the results.
  static bool WaitIdleForTesting(std::chrono::milliseconds limit);
};
