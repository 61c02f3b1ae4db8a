// The advertising façade over the two simulated ad networks (platform/sdk): the mediation network
// by unit id and the direct network's ad objects. Screens use only Instance(), IsInterstitialAvailable,
// ShowInterstitialAds, IsRewardedAvailable, ShowRewardedVideos and onRewardedVideoAdCompletedEvent.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/sdk/DirectAdRequest.h"
#include "platform/sdk/DirectAdTypes.h"
#include "platform/sdk/MediationNetwork.h"
#include "platform/ui/Button.h"

class DirectAppOpenAd;
class DirectBannerView;
class DirectInterstitialAd;
class DirectRewardedAd;

enum class AdsType { TestAds = 0, LiveAds = 1 };

class MyAdsManager : public Component {
 public:
  using actionRewardedCompleted = std::function<void()>;
  // A parameterless listener list filled by the scene's layout, like a button's click list.
  using ListenerList = ButtonClickedEvent;

  // Reward-completion event: listeners are (owner, tag) pairs; see Event.
  Event<> onRewardedVideoAdCompletedEvent;
  static inline MyAdsManager* instance = nullptr;
  AdsType adsType = AdsType::TestAds;
  DirectAdPosition DirectBannerPosition = DirectAdPosition::Top;
  std::string DirectBannerId;
  std::string DirectInterstitialID;
  std::string DirectRVId;
  std::string DirectAppOpenId;
  MediationBannerPosition mediationBannerPosition = MediationBannerPosition::TopCenter;
  // A secret of the build: never logged, not reachable by the driver's get/dump.
  std::string MediationSdkKey = ConfiguredMediationSdkKey();
  std::string BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
  std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
  std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
  bool isDebugLog = false;
  bool isDirectBannerLoaded = false;
  bool isBannerShowing = false;
  bool isDirectInitialized = false;
  std::shared_ptr<DirectAppOpenAd> appOpenAd;
  std::shared_ptr<DirectBannerView> bannerView;
  std::shared_ptr<DirectInterstitialAd> interstitialAd;
  std::shared_ptr<DirectRewardedAd> rewardedAd;
  ListenerList OnBannerAdLoadEvent;
  ListenerList OnBannerAdFailToLoadEvent;
  ListenerList OnDirectInterstitialLoadedEvent;
  ListenerList OnDirectInterstitialClosedEvent;
  ListenerList OnRewardedLoadedEvent;
  ListenerList OnUserEarnedRewardEvent;
  ListenerList OnRewardedClosedEvent;
  bool isDirectRewardedAvailable = false;
  bool isDirectInterstitialAvailable = false;
  bool isShowingAppOpenAd = false;
  bool isAppOpenAdAvailable = false;
  int32_t interstitialRetryAttempt = 0;
  int32_t rewardedRetryAttempt = 0;
  int32_t bannerRetryCount = 0;
  actionRewardedCompleted rewardedAction;

  // The façade; looks it up in the loaded scenes when `instance` is empty.
  static MyAdsManager* Instance();

  // Called when the app goes to the background or returns; does nothing.
  void OnApplicationPause(bool paused) override;

  // Full-screen adverts: the direct network's advert when loaded, else the mediation one.
  bool IsInterstitialAvailable();
  void ShowInterstitialAds();
  bool IsRewardedAvailable();
  void ShowRewardedVideos();
  // As above, and a reward from the direct network calls actionToCall instead of the event.
  void ShowRewardedVideos(actionRewardedCompleted actionToCall);
  void ShowMediationInterstitial();
  void ShowMediationRewarded();
  void LoadMediationRewarded();
  bool IsMediationRewardedReady();
  void InitializeRewardedAd();
  void RequestRewardedAd();
  // Handlers of the direct network, reached through the listener lists above.
  void OnInterstitialLoaded();
  void OnInterstitialClosed();
  void OnRewardedLoaded();
  void OnRewardEarned();
  void OnRewardClosed();

  // Banners and app-open adverts; no game code calls these, scene configuration may.
  void ShowBanner();
  void HideBanner();
  void ShowMediationBanner();
  void HideMediationBanner();
  void RequestBannerView();
  void OnDirectBannerAdLoaded();
  void OnDirectBannerAdFailToLoad();
  void DestroyBannerAd();
  void LoadAppOpenAd();
  void ShowAppOpenAdIfAvailable();

  // The mediation SDK key of this build: device.json "mediationSdkKey" when it has the key's
  // form (86 letters, digits or underscores), else the built-in one. Read once per run.
  static std::string ConfiguredMediationSdkKey();
  static void ResetConfiguredKeyForTesting();

  std::string TypeName() const override { return "MyAdsManager"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Whether the player's consent to personalised adverts is on record (the consent panel was
  // accepted at this or an earlier start). Without it every request is non-personalised.
  static bool HasAdConsent();
  DirectAdRequest CreateAdRequest();
  // Passes the consent on record to the mediation network before its loads.
  void TellMediationConsent();
  void OnMediationSdkInitialized();
  void OnDirectInitializedOnMainThread();
  void RequestInterstitialAds();
  void InitializeMediationInterstitial();
  void LoadMediationInterstitial();
  void InitializeMediationRewarded();
  void InitializeMediationBanner();
  void GiveReward();
  // Whether an interstitial shown now would come up under the player's finger: a touch is down,
  // or the last one was less than 2 s ago and did not itself ask for the advert.
  bool WouldInterruptTouch();
  void Silence();
  void RestoreAudio();
  // After an advert failed to show: restores the audio unless another full-screen advert is on
  // screen (the failure is then "one is already up", and that advert restores it when it closes).
  void RestoreAudioAfterFailedShow();
  void Unsubscribe();

  // Mediation callbacks.
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo,
                                        const MediationAdInfo& adInfo);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo,
                                        const MediationAdInfo& adInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const MediationReward& reward,
                                       const MediationAdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnBannerAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnBannerAdFailedEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);

  // Lets queued work see that the façade has ended (it never does in a run of the game).
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Creates the façade's screen object with the fields the first scene configures: test adverts,
// and the seven forwarded listener lists wired to the handlers by operation name. Pass null:
// surviving scene loads takes the object's whole root along.
MyAdsManager* CreateAdsManagerObject(GameObject* parentOrNull = nullptr);
