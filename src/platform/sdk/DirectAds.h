// The simulated direct ad network's global calls: initialisation with a completion handler, the
// main-thread executor, the iOS-only pause option, and what its ad objects share (unit id checks,
// load answers, the record of calls). Leans on AdSimulator; ad objects are in Direct*Ad*.h.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/DirectAdRequest.h"
#include "platform/sdk/DirectAdTypes.h"

class DirectAds {
 public:
  // Initialises the network; onComplete runs on the main thread after the latency. Ad objects
  // may load before it ends, as the real kind do.
  static void Initialize(std::function<void(const DirectInitializationStatus&)> onComplete);
  static bool IsInitialized();
  // On iOS this pauses the app while a full-screen advert is up; the desktop only records it.
  static void SetAppPauseOnFullScreenAds(bool pause);
  static bool appPauseOnFullScreenAds();
  // The main-thread executor: runs action on the main thread during the next frame update.
  static void RunOnMainThread(std::function<void()> action);

  // Sample units of the network's publisher id (ca-app-pub-3940256099942544/...) and any unit of
  // the form ca-app-pub-<digits>/<digits> are accepted; anything else fails as an invalid request.
  static bool IsWellFormedUnitId(const std::string& adUnitId);
  static bool IsSampleUnitId(const std::string& adUnitId);
  // The answer to one load of `adUnitId`, drawn now: nothing for a fill, else the error.
  static std::optional<DirectAdError> DecideLoad(const std::string& adUnitId);
  // The error a show reports when it cannot put the advert up (codes 10..14; 14: the frequency cap holds).
  static DirectAdError ShowError(int code);

  static void Record(const std::string& op, const std::string& adUnitId = {}, const DirectAdRequest* request = nullptr);
  // The recorded calls, oldest first: the latest 512 to 1024 of them (older ones are dropped).
  static const std::vector<DirectCall>& Calls();
  static int CountCalls(const std::string& op, const std::string& adUnitId = {});
  // Keywords of the most recent load request (empty if none).
  static std::vector<std::string> LastKeywords();

  // Bumped by every reset; ad objects made before it stay silent.
  static long generation();
  // Forgets everything (AdSimulator::Reset).
  static void ResetState();
};
