// The simulated ad mediation network: static calls by ad-unit id (SDK key, user id, initialise,
// interstitial, rewarded and banner adverts) and global callback events carrying the unit id.
// Leans on AdSimulator for latency, fill and the main-thread queue; adverts are drawn by AdOverlay.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

// Error codes with names; ToString gives the name, or the number in decimal for unnamed codes.
enum class MediationErrorCode : int {
  Unknown = -1,
  NoFill = 204,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  SdkNotInitialized = -1100,
  InvalidSdkKey = -1101,
  InvalidAdUnitId = -1200,
  AdNotReady = -1300,
  FullscreenAdAlreadyShowing = -1301,
  DisplayFailed = -1302,
};
std::string ToString(MediationErrorCode code);

struct MediationErrorInfo {
  MediationErrorCode code = MediationErrorCode::Unknown;
  std::string message;
};

struct MediationAdInfo {
  std::string adUnitIdentifier;
  std::string format;       // "INTER", "REWARDED", "BANNER"
  std::string networkName;  // the simulated source that "filled"
  double revenue = 0;       // US dollars per impression, made up
};

struct MediationReward {
  std::string label;
  int amount = 0;
};

struct MediationSdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string countryCode;
};

enum class MediationBannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

// One call made to the network, in order (tests and diagnostics read these).
struct MediationCall {
  std::string op;        // "SetSdkKey", "LoadInterstitial", "ShowBanner", ...
  std::string adUnitId;  // empty for calls without a unit (never the SDK key)
  double gameTime = 0;
};

class MediationNetwork {
 public:
  using UnitEvent = Event<const std::string&, const MediationAdInfo&>;
  using FailEvent = Event<const std::string&, const MediationErrorInfo&>;
  using DisplayFailEvent = Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&>;
  using RewardEvent = Event<const std::string&, const MediationReward&, const MediationAdInfo&>;

  struct InterstitialCallbacks {
    UnitEvent OnAdLoadedEvent;
    FailEvent OnAdLoadFailedEvent;
    UnitEvent OnAdDisplayedEvent;
    DisplayFailEvent OnAdDisplayFailedEvent;
    UnitEvent OnAdClickedEvent;
    UnitEvent OnAdHiddenEvent;
    UnitEvent OnAdRevenuePaidEvent;
  };
  struct RewardedCallbacks : InterstitialCallbacks {
    RewardEvent OnAdReceivedRewardEvent;
  };
  struct BannerCallbacks {
    UnitEvent OnAdLoadedEvent;
    FailEvent OnAdLoadFailedEvent;
    UnitEvent OnAdClickedEvent;
    UnitEvent OnAdRevenuePaidEvent;
  };

  // Global callbacks, raised on the main thread through the notification queue.
  static inline Event<const MediationSdkConfiguration&> OnSdkInitializedEvent;
  static inline InterstitialCallbacks Interstitial;
  static inline RewardedCallbacks Rewarded;
  static inline BannerCallbacks Banner;

  // The key must be 86 letters, digits or underscores; any other key initialises unsuccessfully
  // and every load then fails with InvalidSdkKey. The key is never logged.
  static void SetSdkKey(const std::string& sdkKey);
  static void SetUserId(const std::string& userId);
  // Whether the player has consented to personalised adverts; without it (the default) every
  // load asks for non-personalised ones, and the network logs that it does.
  static void SetHasUserConsent(bool consent);
  static bool hasUserConsent();
  // Initialises once; OnSdkInitializedEvent follows after the latency.
  static void InitializeSdk();
  static bool IsInitialized();

  // A load answers with OnAdLoadedEvent or OnAdLoadFailedEvent; placeholder ids
  // ("ENTER_..._HERE") and empty ids always fail with InvalidAdUnitId.
  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                               const std::string& customData = {});
  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                             const std::string& customData = {});

  // A banner is created hidden and loads at once; ShowBanner makes it visible once loaded.
  static void CreateBanner(const std::string& adUnitId, MediationBannerPosition position);
  static void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);
  static void DestroyBanner(const std::string& adUnitId);
  // Whether the banner strip of this unit is on screen.
  static bool IsBannerVisible(const std::string& adUnitId);
  // The colour last given for this unit's banner, as given (alpha may exceed 1).
  static Color BannerBackgroundColor(const std::string& adUnitId);

  // The recorded calls, oldest first: the latest 512 to 1024 of them (older ones are dropped).
  static const std::vector<MediationCall>& Calls();
  static int CountCalls(const std::string& op, const std::string& adUnitId = {});
  static const std::string& userId();

  // Whether `key` has the form of a mediation SDK key.
  static bool IsSdkKeyForm(const std::string& key);
  // Whether a unit id is a placeholder left in place of a real one.
  static bool IsPlaceholderUnitId(const std::string& adUnitId);

  // Forgets everything, callbacks included (AdSimulator::Reset).
  static void ResetState();
};
