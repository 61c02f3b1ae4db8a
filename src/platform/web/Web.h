// Settings and life of the web layer as a whole: time-outs, shutdown, and a wait for tests.
// The workers start with the first request; Shutdown also runs by itself at exit.
#pragma once
#include <chrono>

class Web {
 public:
  static constexpr std::chrono::milliseconds kConnectTimeout{10'000};
  static constexpr std::chrono::milliseconds kTotalTimeout{30'000};

  // The layer's one-time set-up (loading libcurl and its global set-up), done now; thread-safe.
  // The first request does it otherwise, as it starts the workers.
  static void Prepare();
  // While held, requests queue up and the library is not loaded yet: a start holds it until its
  // first frame, which loading it would otherwise hold up (the page has nothing to hold).
  static void HoldLibrary(bool held);

  // Aborts transfers in flight (they end as ConnectionError), fails queued ones and joins the
  // workers. Safe if nothing was ever started; a later request starts the workers again.
  static void Shutdown();

  // Shorter time-outs for tests of stalled servers; applies to requests started afterwards.
  static void SetTimeoutsForTesting(std::chrono::milliseconds connect, std::chrono::milliseconds total);
  static void ResetTimeoutsForTesting();
  static std::chrono::milliseconds ConnectTimeout();
  static std::chrono::milliseconds TotalTimeout();

  // Lockstep (headless runs): a request's isDone() waits for its transfer to end, so a routine
  // polling it sees the result at its first poll and runs on the virtual clock stay identical.
  // All the waits of a run together last at most `allowance` of wall time: a transfer still
  // running when it is spent fails at once as a ConnectionError, in the same frame on every run
  // against a server that stalls, and so do later ones that are not done at their first poll.
  // Switching lockstep on refills the allowance. Lockstep needs transfers that run on worker
  // threads; a build without them (the web page, which is never headless) leaves it off.
  static constexpr std::chrono::milliseconds kLockstepAllowance = kConnectTimeout;
  static void SetLockstep(bool on, std::chrono::milliseconds allowance = kLockstepAllowance);
  static bool lockstep();
  // The allowance of this run, what is left of it, and the wall time the waits spent so far.
  static std::chrono::milliseconds LockstepAllowance();
  static std::chrono::microseconds LockstepAllowanceLeft();
  static std::chrono::milliseconds LockstepWaited();
  // Counts a lockstep wait against the allowance (WebRequest calls it after each wait).
  static void ChargeLockstepWait(std::chrono::steady_clock::duration waited);

  // Blocks until no request is queued or running (at most `limit`); true if the layer is idle.
  // For tests that then tick the runtime so that waiting routines see the results.
  static bool WaitIdleForTesting(std::chrono::milliseconds limit);
};
