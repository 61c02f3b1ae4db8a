// Timers, notification queue, load outcomes and reset shared by both simulated ad networks.
// Leans on Runtime::Post for the main-thread queue and on the overlay's Update for the pump.
#include "platform/sdk/AdSimulator.h"

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/DirectAds.h"
#include "platform/sdk/MediationNetwork.h"
#include "platform/ui/Canvas.h"

namespace {
// Keeps the networks' delayed work in one timer list that Pump empties as timers fall due, driven
// by the overlay's Update. After creates that overlay when needed, since without it no timer would
// run. Notify takes the other path, through Runtime::Post, and tags each notification with the
// current generation. Reset raises the generation and clears the timers, so work queued earlier is
// dropped by both paths. The frequency cap rests on the last capped close, which the overlay
// reports.
struct Timer {
  double due;
  long seq;
  std::function<void()> fn;
};

std::vector<Timer> g_timers;
long g_nextSeq = 0;
long g_generation = 0;
AdOverlay* g_overlay = nullptr;
std::mt19937_64 g_rng;
bool g_rngSeeded = false;
bool g_flakyTimeoutNext = false;  // flaky failures alternate between no fill and time-out
std::optional<double> g_lastCappedClose;  // real time the last interstitial or app-open closed
constexpr double kRecheckWhileUp = 0.5;
}  // namespace

void AdSimulator::After(double seconds, std::function<void()> fn) {
  Overlay();  // the pump must exist for the timer to run
  // The sequence number settles ties, so timers due at the same moment run in the order they were
  // added. A negative delay counts as 0.
  g_timers.push_back({Time::realtimeSinceStartup + std::max(0.0, seconds), g_nextSeq++, std::move(fn)});
}

void AdSimulator::Notify(std::function<void()> fn) {
  long generation = g_generation;
  Runtime::Post([generation, fn = std::move(fn)] {
    if (generation == g_generation) fn();
  });
}

AdSimulator::LoadOutcome AdSimulator::DecideLoad() {
  const AdNetworkSettings& s = settings();
  switch (s.mode) {
    case AdNetworkSettings::Mode::Fill: return LoadOutcome::Fill;
    case AdNetworkSettings::Mode::NoFill: return LoadOutcome::NoFill;
    case AdNetworkSettings::Mode::Flaky: break;
  }
  if (!g_rngSeeded) {
    // Seeding from the run's seed, again after each Reset, makes flaky outcomes repeat for the
    // same seed and order of loads.
    g_rng.seed(Runtime::options().seed ^ 0x5eedad5ULL);
    g_rngSeeded = true;
  }
  if (std::uniform_real_distribution<double>(0, 1)(g_rng) < s.fillRate) return LoadOutcome::Fill;
  // Flipped before use, so the first failure after a reset is no fill and the second a time-out.
  g_flakyTimeoutNext = !g_flakyTimeoutNext;
  return g_flakyTimeoutNext ? LoadOutcome::NoFill : LoadOutcome::Timeout;
}

AdOverlay& AdSimulator::Overlay() {
  if (!g_overlay) {
    GameObject* root = GameObject::Create("AdOverlay");
    root->transform.Stretch();
    root->AddComponent<Canvas>()->sortingOrder = 100;
    GameObject::DontDestroyOnLoad(root);
    g_overlay = root->AddComponent<AdOverlay>();
  }
  return *g_overlay;
}

bool AdSimulator::IsFullScreenAdvertUp() { return g_overlay && g_overlay->IsFullScreenUp(); }

bool AdSimulator::FullScreenCapHolds() { return SecondsUntilCapEnds() > 0; }

double AdSimulator::SecondsUntilCapEnds() {
  const double gap = settings().interstitialMinGapSeconds;
  if (gap <= 0) return 0;
  // The gap starts only at the close, which has no known time yet, so callers get a short wait and
  // ask again.
  if (g_overlay && g_overlay->IsFullScreenUp() && g_overlay->fullScreenKind() != FullScreenAdvert::Kind::Rewarded)
    return kRecheckWhileUp;
  if (!g_lastCappedClose) return 0;
  const double left = *g_lastCappedClose + gap - Time::realtimeSinceStartup;
  return left > 1e-9 ? left : 0;  // the timers' own tolerance
}

void AdSimulator::WhenUncapped(std::function<void()> fn) {
  const double wait = SecondsUntilCapEnds();
  if (wait <= 0) {
    fn();
    return;
  }
  // Checks again instead of running fn directly, because another capped advert may have closed
  // meanwhile. With a gap of 150, a close at 100 and a call at 130, the first check comes at 250.
  After(wait, [fn = std::move(fn)]() mutable { WhenUncapped(std::move(fn)); });
}

void AdSimulator::FullScreenClosed(bool capped) {
  if (capped) g_lastCappedClose = Time::realtimeSinceStartup;
}

void AdSimulator::Pump() {
  const double now = Time::realtimeSinceStartup;
  // Due timers are moved out before any runs, because a callback may add timers or reset the list.
  // A timer added by a callback waits for the next Pump, even with a delay of 0.
  std::vector<Timer> due;
  for (auto it = g_timers.begin(); it != g_timers.end();) {
    if (now >= it->due - 1e-9) {
      due.push_back(std::move(*it));
      it = g_timers.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  const long generation = g_generation;
  for (auto& t : due) {
    if (generation != g_generation) break;  // a timer reset the networks
    t.fn();
  }
}

void AdSimulator::Reset() {
  ++g_generation;
  g_timers.clear();
  g_rngSeeded = false;
  g_flakyTimeoutNext = false;
  g_lastCappedClose.reset();
  MediationNetwork::ResetState();
  DirectAds::ResetState();
}

void AdSimulator::OverlayEnded(AdOverlay* overlay) {
  // An overlay that is no longer the current one must not reset the networks under its successor.
  if (g_overlay != overlay) return;
  g_overlay = nullptr;
  Reset();
}
