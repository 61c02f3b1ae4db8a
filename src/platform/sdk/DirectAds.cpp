// Global state of the simulated direct ad network: initialisation, executor, unit checks, calls.
// Leans on AdSimulator for latency and outcomes and on Runtime::Post for the executor.
#include "platform/sdk/DirectAds.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdSimulator.h"

namespace {
// Keeps the direct network's shared state and answers the questions its ad objects ask: whether a
// unit id is acceptable, how a load ends and which error a show reports. Calls are appended to the
// record in g as they arrive. A reset replaces that state but moves the generation on, which is
// how objects made earlier learn that they are stale.
constexpr const char* kSamplePrefix = "ca-app-pub-3940256099942544/";

struct State {
  bool initialized = false;
  bool appPause = false;
  std::vector<DirectCall> calls;
  long generation = 0;
};
State g;

bool AllDigits(const std::string& s, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}
}  // namespace

// The flag is set before the handler is queued, so a handler that asks IsInitialized gets true. An
// empty onComplete is accepted. A repeated call is not filtered: it is recorded and goes through
// the latency again.
void DirectAds::Initialize(std::function<void(const DirectInitializationStatus&)> onComplete) {
  Record("Initialize");
  AdSimulator::After(AdSimulator::settings().directLatency, [onComplete = std::move(onComplete)] {
    g.initialized = true;
    if (onComplete) AdSimulator::Notify([onComplete] { onComplete(DirectInitializationStatus{}); });
  });
}

bool DirectAds::IsInitialized() { return g.initialized; }

void DirectAds::SetAppPauseOnFullScreenAds(bool pause) {
  Record("SetAppPauseOnFullScreenAds", pause ? "true" : "false");
  g.appPause = pause;
}

bool DirectAds::appPauseOnFullScreenAds() { return g.appPause; }

void DirectAds::RunOnMainThread(std::function<void()> action) { Runtime::Post(std::move(action)); }

// In ca-app-pub-12/34 the prefix takes indexes 0 to 10 and the slash is at 13, so AllDigits checks
// 11 to 12 and 14 to 15. An empty half fails because AllDigits rejects an empty range, and a
// second slash fails as a non-digit.
bool DirectAds::IsWellFormedUnitId(const std::string& id) {
  const std::string prefix = "ca-app-pub-";
  if (id.rfind(prefix, 0) != 0) return false;
  const size_t slash = id.find('/', prefix.size());
  return slash != std::string::npos && AllDigits(id, prefix.size(), slash) && AllDigits(id, slash + 1, id.size());
}

bool DirectAds::IsSampleUnitId(const std::string& id) { return id.rfind(kSamplePrefix, 0) == 0 && IsWellFormedUnitId(id); }

std::optional<DirectAdError> DirectAds::DecideLoad(const std::string& adUnitId) {
  if (!IsWellFormedUnitId(adUnitId))
    return DirectAdError{1, "sim.direct",
                         "Invalid request: ad unit id \"" + adUnitId + "\" is not of the form ca-app-pub-N/N"};
  switch (AdSimulator::DecideLoad()) {
    case AdSimulator::LoadOutcome::Fill: return std::nullopt;
    case AdSimulator::LoadOutcome::NoFill: return DirectAdError{3, "sim.direct", "No fill"};
    case AdSimulator::LoadOutcome::Timeout: return DirectAdError{2, "sim.direct", "Network error: the request timed out"};
  }
  return std::nullopt;
}

// An unlisted code comes back as 13, not as the number given.
DirectAdError DirectAds::ShowError(int code) {
  switch (code) {
    case 10: return {10, "sim.direct", "The ad is not ready to be shown"};
    case 11: return {11, "sim.direct", "The ad has already been shown"};
    case 12: return {12, "sim.direct", "Another full-screen ad is on screen"};
    case 14: return {14, "sim.direct", "Frequency cap: a full-screen ad closed too recently"};
    default: return {13, "sim.direct", "The ad could not be displayed"};
  }
}

void DirectAds::Record(const std::string& op, const std::string& adUnitId, const DirectAdRequest* request) {
  g.calls.push_back({op, adUnitId, request ? request->keywords() : std::vector<std::string>{}, Time::time,
                     request && request->nonPersonalized()});
  if (request && request->nonPersonalized())
    Debug::Log("direct network: " + op + " " + adUnitId + " asks for non-personalised adverts");
  // A long session would grow the record without bound; the older half goes past 1024 calls.
  if (g.calls.size() > 1024) g.calls.erase(g.calls.begin(), g.calls.begin() + 512);
}

const std::vector<DirectCall>& DirectAds::Calls() { return g.calls; }

int DirectAds::CountCalls(const std::string& op, const std::string& adUnitId) {
  int n = 0;
  for (const auto& c : g.calls)
    if (c.op == op && (adUnitId.empty() || c.adUnitId == adUnitId)) ++n;
  return n;
}

// Walks back from the newest call to the first whose op starts with Load. If that load had no
// keywords the result is empty, even when an earlier load had some.
std::vector<std::string> DirectAds::LastKeywords() {
  for (auto it = g.calls.rbegin(); it != g.calls.rend(); ++it)
    if (it->op.rfind("Load", 0) == 0) return it->keywords;
  return {};
}

long DirectAds::generation() { return g.generation; }

void DirectAds::ResetState() {
  // The counter must outlive the wipe: were it to restart at 0, objects made in generation 0 would
  // match again and resume notifying.
  const long next = g.generation + 1;
  g = State{};
  g.generation = next;
}
