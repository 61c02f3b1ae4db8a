// The shared machinery of the two simulated ad networks: their "network time" (timers on the
// runtime's real clock, pumped by the advert overlay each frame), the main-thread notification
// queue (Runtime::Post), load outcomes drawn from AdNetworkSettings, and the reset of both.
#pragma once
#include <functional>

#include "platform/sdk/AdNetworkSettings.h"

class AdOverlay;

class AdSimulator {
 public:
  enum class LoadOutcome { Fill, NoFill, Timeout };

  // Runs fn after `seconds` of real time, in a later frame (what a network's own thread would do).
  static void After(double seconds, std::function<void()> fn);
  // Hands a notification to the main-thread queue; it runs during this or the next frame, and is
  // dropped if the networks were reset in between.
  static void Notify(std::function<void()> fn);
  // One load decision by the settings' mode (flaky draws from the networks' own generator, so
  // the game's shared random sequence is not disturbed).
  static LoadOutcome DecideLoad();
  static const AdNetworkSettings& settings() { return AdNetworkSettings::Current(); }
  // The overlay root in the persistent scene; created on first use. Network calls are never
  // made from inside a scene layout, so the overlay is always created awake.
  static AdOverlay& Overlay();
  // Whether a full-screen advert of either network is on screen now (the phone knows which
  // window is on top); false when no advert was ever shown.
  static bool IsFullScreenAdvertUp();

  // The frequency cap: whether an interstitial or app-open advert may not be served now, because
  // one is on screen or the previous one closed less than interstitialMinGapSeconds ago.
  static bool FullScreenCapHolds();
  // Real seconds until the cap may have ended (a re-check time while a capped advert is up).
  static double SecondsUntilCapEnds();
  // Runs fn now, or once the cap has ended (each network answers capped loads only then).
  static void WhenUncapped(std::function<void()> fn);

  // Runs the timers that are due; called by the overlay once per frame.
  static void Pump();
  // Both networks forget everything: timers, queued notifications, initialisation, adverts,
  // subscriptions and call records. Happens when the overlay ends (a fresh runtime) and in tests.
  static void Reset();

 private:
  friend class AdOverlay;
  static void OverlayEnded(AdOverlay* overlay);
  // The overlay reports every full-screen advert that closed; capped kinds start the gap.
  static void FullScreenClosed(bool capped);
};
