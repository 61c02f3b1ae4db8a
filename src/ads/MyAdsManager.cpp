// The advertising façade: singleton and start-up of both networks, full-screen adverts with their
// reload and back-off rules and the delayed reward, banners and the app-open advert.
// Leans on platform/sdk (the simulated networks), AudioListener, Invoke and the debug log.
#include "ads/MyAdsManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeferredAwake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/DirectAds.h"
#include "platform/sdk/DirectAppOpenAd.h"
#include "platform/sdk/DirectBannerView.h"
#include "platform/sdk/DirectFullScreenAd.h"
#include "platform/storage/DeviceSettings.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
// A made-up key of the mediation network's form; a build replaces it through device.json.
constexpr const char* kBuiltInMediationSdkKey =
    "QJGQeJUYgghk_JPrGbT_vcPtGce2F87H3GIcOsvWeTUlqRBt9GbgPV3FeODabD_nKwPAZsVOqgVdb4L9Utf3HW";
// Added to direct ad requests only while adsType is TestAds; see CreateAdRequest.
constexpr const char* kTestKeyword = "dress-duel-test-ad";
// Real seconds after a touch during which no interstitial starts (unless that tap asked for it).
constexpr double kTouchQuietSeconds = 2.0;

// Empty until ConfiguredMediationSdkKey first runs, then holds its answer, so the setting is read
// and a bad value warned of once, not at every call.
std::optional<std::string> g_configuredKey;

// Subscription tags: (this, tag) identifies each listener the façade adds to an SDK event.
enum Tag {
  // An Add and its Remove must use the same tag, or Unsubscribe leaves behind a listener that
  // holds a raw pointer to the façade.
  kSdkInitialized = 1,
  kInterLoaded,
  kInterLoadFailed,
  kInterDisplayFailed,
  kInterHidden,
  kInterRevenue,
  kRewardLoaded,
  kRewardLoadFailed,
  kRewardDisplayFailed,
  kRewardDisplayed,
  kRewardClicked,
  kRewardHidden,
  kRewardReceived,
  kRewardRevenue,
  kBannerLoaded,
  kBannerLoadFailed,
  kBannerClicked,
  kBannerRevenue,
  // The direct interstitial and the direct rewarded advert share the loaded, closed and
  // show-failed tags. That works because each advert object has events of its own, so the same
  // (this, tag) pair never meets itself in one event.
  kDirectLoaded,
  kDirectClosed,
  kDirectEarned,
  kDirectShowFailed,
  kDirectBannerLoaded,
  kDirectBannerFailed,
  kAppOpenDismissed,
  kAppOpenFailed,
  kAppOpenPresented,
  kAppOpenImpression,
  kAppOpenPaid,
};

// Seconds of game time before the next mediation load after the n-th failure in a row.
float BackOffSeconds(int32_t retryAttempt) {
  // The exponent is capped at 6: failures 1, 2 and 3 wait 2, 4 and 8 s, the sixth waits 64 s, and
  // so does each one after it. Callers raise their counter first, so the shortest wait in use is 2
  // s, not 1.
  return static_cast<float>(std::pow(2.0, std::min(6, static_cast<int>(retryAttempt))));
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Configuration
// ---------------------------------------------------------------------------------------------

std::string MyAdsManager::ConfiguredMediationSdkKey() {
  if (g_configuredKey) return *g_configuredKey;
  // The built-in key is stored before device.json is looked at, so each way out below that finds
  // no usable value already has its answer.
  g_configuredKey = kBuiltInMediationSdkKey;
  // A file that could not be used gives no key; DeviceSettings warned of it.
  const DeviceSettings::Setting<std::string> key = DeviceSettings::Current().String("mediationSdkKey");
  // Three outcomes: a well-formed value replaces the built-in key; a malformed value or a reported
  // problem keeps the built-in key and warns; a setting that is simply absent keeps it without a
  // word.
  if (key.value && MediationNetwork::IsSdkKeyForm(*key.value)) {
    g_configuredKey = *key.value;
  } else if (key.value || !key.problem.empty()) {
    // The value itself stays out of the log: it is a secret of the build.
    Debug::LogWarning(
        "device.json key \"mediationSdkKey\" is not 86 letters, digits or underscores; using the built-in key");
  }
  return *g_configuredKey;
}

void MyAdsManager::ResetConfiguredKeyForTesting() {
  // Both layers have to be dropped. With only the key reset, the next call would read the settings
  // already held; with only the settings forgotten, the stored key would still be returned.
  DeviceSettings::Forget();
  g_configuredKey.reset();
}

void MyAdsManager::Reflect(Reflector& r) {
  // MediationSdkKey is left out on purpose: `get` and `dump` must not print it.
  r.Field("adsType", adsType);
  r.Field("DirectBannerPosition", DirectBannerPosition);
  r.Field("DirectBannerId", DirectBannerId);
  r.Field("DirectInterstitialID", DirectInterstitialID);
  r.Field("DirectRVId", DirectRVId);
  r.Field("DirectAppOpenId", DirectAppOpenId);
  r.Field("mediationBannerPosition", mediationBannerPosition);
  r.Field("BannerAdUnitId", BannerAdUnitId);
  r.Field("InterstitialAdUnitId", InterstitialAdUnitId);
  r.Field("RewardedAdUnitId", RewardedAdUnitId);
  r.Field("isDebugLog", isDebugLog);
  r.Field("isDirectBannerLoaded", isDirectBannerLoaded);
  r.Field("isBannerShowing", isBannerShowing);
  r.Field("isDirectInitialized", isDirectInitialized);
  r.Field("isDirectRewardedAvailable", isDirectRewardedAvailable);
  r.Field("isDirectInterstitialAvailable", isDirectInterstitialAvailable);
  r.Field("isShowingAppOpenAd", isShowingAppOpenAd);
  r.Field("isAppOpenAdAvailable", isAppOpenAdAvailable);
  r.Field("interstitialRetryAttempt", interstitialRetryAttempt);
  r.Field("rewardedRetryAttempt", rewardedRetryAttempt);
  r.Field("bannerRetryCount", bannerRetryCount);
}

// Maps operation names to methods, for `call` and for WireList. The names are looked up as text,
// so renaming an entry here also means changing the strings in CreateAdsManagerObject; the
// compiler does not notice a mismatch.
const OpTable* MyAdsManager::Ops() const {
  // Answers of the yes/no operations go to the log, so that `call` shows them.
  auto answer = [](const char* name, bool (MyAdsManager::*fn)()) {
    // Keeping the bare name pointer is enough because the names passed in are string literals,
    // which live as long as the program. The component is cast without a check, so this table may
    // only be applied to a MyAdsManager.
    return [name, fn](Component& c, const std::string&) {
      Debug::Log(std::string("MyAdsManager.") + name + " = " + ((static_cast<MyAdsManager&>(c).*fn)() ? "true" : "false"));
    };
  };
  // Built on the first call and shared by all instances, which is why entries take the component
  // as an argument instead of capturing one. ShowRewardedVideos has two overloads; its lambda
  // picks the one without an action.
  static const OpTable table =
      OpTable()
          .Add("OnApplicationPause", &MyAdsManager::OnApplicationPause)
          .Add("IsInterstitialAvailable", answer("IsInterstitialAvailable", &MyAdsManager::IsInterstitialAvailable))
          .Add("ShowInterstitialAds", &MyAdsManager::ShowInterstitialAds)
          .Add("IsRewardedAvailable", answer("IsRewardedAvailable", &MyAdsManager::IsRewardedAvailable))
          .Add("ShowRewardedVideos", [](Component& c, const std::string&) { static_cast<MyAdsManager&>(c).ShowRewardedVideos(); })
          .Add("ShowMediationInterstitial", &MyAdsManager::ShowMediationInterstitial)
          .Add("ShowMediationRewarded", &MyAdsManager::ShowMediationRewarded)
          .Add("LoadMediationRewarded", &MyAdsManager::LoadMediationRewarded)
          .Add("IsMediationRewardedReady", answer("IsMediationRewardedReady", &MyAdsManager::IsMediationRewardedReady))
          .Add("InitializeRewardedAd", &MyAdsManager::InitializeRewardedAd)
          .Add("RequestRewardedAd", &MyAdsManager::RequestRewardedAd)
          .Add("OnInterstitialLoaded", &MyAdsManager::OnInterstitialLoaded)
          .Add("OnInterstitialClosed", &MyAdsManager::OnInterstitialClosed)
          .Add("OnRewardedLoaded", &MyAdsManager::OnRewardedLoaded)
          .Add("OnRewardEarned", &MyAdsManager::OnRewardEarned)
          .Add("OnRewardClosed", &MyAdsManager::OnRewardClosed)
          .Add("ShowBanner", &MyAdsManager::ShowBanner)
          .Add("HideBanner", &MyAdsManager::HideBanner)
          .Add("ShowMediationBanner", &MyAdsManager::ShowMediationBanner)
          .Add("HideMediationBanner", &MyAdsManager::HideMediationBanner)
          .Add("RequestBannerView", &MyAdsManager::RequestBannerView)
          .Add("OnDirectBannerAdLoaded", &MyAdsManager::OnDirectBannerAdLoaded)
          .Add("OnDirectBannerAdFailToLoad", &MyAdsManager::OnDirectBannerAdFailToLoad)
          .Add("DestroyBannerAd", &MyAdsManager::DestroyBannerAd)
          .Add("LoadAppOpenAd", &MyAdsManager::LoadAppOpenAd)
          .Add("ShowAppOpenAdIfAvailable", &MyAdsManager::ShowAppOpenAdIfAvailable);
  return &table;
}

// ---------------------------------------------------------------------------------------------
// Life as a singleton, start-up
// ---------------------------------------------------------------------------------------------

MyAdsManager* MyAdsManager::Instance() {
  // Covers callers that come before Awake has run: the object is looked up in the scene and made
  // persistent here. If none is found, null is returned and the next call searches again, so
  // callers must be ready for null.
  if (!instance) {
    instance = FindObjectOfType<MyAdsManager>();
    if (instance && instance->gameObject()) GameObject::DontDestroyOnLoad(instance->gameObject());
  }
  return instance;
}

void MyAdsManager::Awake() {
  // The first façade to wake becomes the instance and survives scene changes; a later copy removes
  // its whole game object. If Instance() already found this object, neither branch runs, as there
  // is nothing left to do.
  if (!instance) {
    instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
  } else if (instance != this) {
    GameObject::Destroy(gameObject());
  }
}

void MyAdsManager::OnDestroy() {
  // Only at the end of the runtime (tests): nothing queued may reach a façade that is gone.
  if (instance == this) instance = nullptr;
  Unsubscribe();
}

// Mirrors the Add calls of Start and the three InitializeMediation methods. The network's events
// are static and outlive the façade, and their listeners capture a bare this, so a new
// subscription there needs its removal here.
void MyAdsManager::Unsubscribe() {
  MediationNetwork::OnSdkInitializedEvent.Remove(this, kSdkInitialized);
  auto& in = MediationNetwork::Interstitial;
  in.OnAdLoadedEvent.Remove(this, kInterLoaded);
  in.OnAdLoadFailedEvent.Remove(this, kInterLoadFailed);
  in.OnAdDisplayFailedEvent.Remove(this, kInterDisplayFailed);
  in.OnAdHiddenEvent.Remove(this, kInterHidden);
  in.OnAdRevenuePaidEvent.Remove(this, kInterRevenue);
  auto& rw = MediationNetwork::Rewarded;
  rw.OnAdLoadedEvent.Remove(this, kRewardLoaded);
  rw.OnAdLoadFailedEvent.Remove(this, kRewardLoadFailed);
  rw.OnAdDisplayFailedEvent.Remove(this, kRewardDisplayFailed);
  rw.OnAdDisplayedEvent.Remove(this, kRewardDisplayed);
  rw.OnAdClickedEvent.Remove(this, kRewardClicked);
  rw.OnAdHiddenEvent.Remove(this, kRewardHidden);
  rw.OnAdReceivedRewardEvent.Remove(this, kRewardReceived);
  rw.OnAdRevenuePaidEvent.Remove(this, kRewardRevenue);
  auto& bn = MediationNetwork::Banner;
  bn.OnAdLoadedEvent.Remove(this, kBannerLoaded);
  bn.OnAdLoadFailedEvent.Remove(this, kBannerLoadFailed);
  bn.OnAdClickedEvent.Remove(this, kBannerClicked);
  bn.OnAdRevenuePaidEvent.Remove(this, kBannerRevenue);
  // The direct objects are the façade's own; destroyed objects notify nothing.
  if (interstitialAd) interstitialAd->Destroy();
  if (rewardedAd) rewardedAd->Destroy();
  if (bannerView) bannerView->Destroy();
  if (appOpenAd) appOpenAd->Destroy();
}

void MyAdsManager::OnApplicationPause(bool) {}

void MyAdsManager::Start() {
  if (instance != this) return;  // a copy that is destroying itself
  // In test mode the unit ids are replaced before either network starts, because the start-up
  // callbacks already load adverts with them. DirectAppOpenId is not among them and keeps its
  // configured value.
  if (adsType == AdsType::TestAds) {
    DirectBannerId = "ca-app-pub-3940256099942544/6300978111";
    DirectInterstitialID = "ca-app-pub-3940256099942544/1033173712";
    DirectRVId = "ca-app-pub-3940256099942544/5224354917";
    InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
    BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
  }
  // Subscribed before InitializeSdk is called, so the event cannot be missed even if it is raised
  // during that call. The key, too, has to be set before initialisation.
  MediationNetwork::OnSdkInitializedEvent.Add(this, kSdkInitialized,
                                              [this](const MediationSdkConfiguration&) { OnMediationSdkInitialized(); });
  MediationNetwork::SetSdkKey(MediationSdkKey);
  MediationNetwork::SetUserId("USER_ID");
  MediationNetwork::InitializeSdk();

  DirectAds::SetAppPauseOnFullScreenAds(true);
  // The callback may come after the façade is gone. This weak pointer expires with the façade, so
  // the continuation can tell whether its captured this may still be used; the check is made on
  // the main thread, right before the use.
  std::weak_ptr<int> alive = alive_;
  DirectAds::Initialize([this, alive](const DirectInitializationStatus&) {
    // Nothing of the façade is touched here: the continuation runs on the main thread.
    DirectAds::RunOnMainThread([this, alive] {
      if (!alive.expired()) OnDirectInitializedOnMainThread();
    });
  });
}

void MyAdsManager::OnMediationSdkInitialized() {
  Debug::Log("Mediation SDK initialized");
  // Each of these three adds its listeners and then makes its first request, so the mediation
  // adverts depend on this event alone and do not wait for the direct network.
  InitializeMediationInterstitial();
  InitializeMediationRewarded();
  InitializeMediationBanner();
}

void MyAdsManager::OnDirectInitializedOnMainThread() {
  // Has to come first: RequestInterstitialAds and InitializeRewardedAd return without doing
  // anything while this flag is false.
  isDirectInitialized = true;
  RequestInterstitialAds();
  InitializeRewardedAd();
  // No direct banner is requested during start-up, so the first banner is asked of the mediation
  // network.
  ShowMediationBanner();
}

bool MyAdsManager::HasAdConsent() {
  // The consent panel's answer on record; "Not now" stores nothing, so it never counts.
  return PlayerPrefs::HasKey("IsFirstTime") && PlayerPrefs::GetInt("IsFirstTime") == 1;
}

// Consent is read anew for every request, so an answer given in the consent panel takes effect
// with the next advert loaded. Without a stored answer of 1 the request is marked
// non-personalised.
DirectAdRequest MyAdsManager::CreateAdRequest() {
  DirectAdRequest::Builder builder;
  if (adsType == AdsType::TestAds) builder.AddKeyword(kTestKeyword);
  builder.SetNonPersonalized(!HasAdConsent());
  return builder.Build();
}

void MyAdsManager::TellMediationConsent() {
  // Runs before each mediation interstitial and rewarded load, so the network knows the current
  // answer before it picks an advert. The setter is called only when the network's value differs
  // from the stored one.
  const bool consent = HasAdConsent();
  if (consent != MediationNetwork::hasUserConsent()) MediationNetwork::SetHasUserConsent(consent);
}

// Called just before a full-screen advert is shown. Each path that calls it needs an event that
// brings the sound back: closed or hidden after a normal showing, failed to show or display
// otherwise.
void MyAdsManager::Silence() {
  AudioListener::SetPause(true);
  AudioListener::SetVolume(0);
}

void MyAdsManager::RestoreAudio() {
  // Sets fixed values, unpaused and full volume, so running it twice for one advert, as the
  // mediation rewarded path can, gives the same result as running it once.
  AudioListener::SetPause(false);
  AudioListener::SetVolume(1);
}

void MyAdsManager::RestoreAudioAfterFailedShow() {
  if (AdSimulator::IsFullScreenAdvertUp()) return;
  RestoreAudio();
}

// ---------------------------------------------------------------------------------------------
// Full-screen adverts
// ---------------------------------------------------------------------------------------------

bool MyAdsManager::IsInterstitialAvailable() {
  // The direct network is asked first, in the same order as ShowInterstitialAds uses. True means
  // only that an advert is loaded: the touch rule in WouldInterruptTouch can still hold the
  // showing back.
  if (isDirectInterstitialAvailable) return true;
  return MediationNetwork::IsInterstitialReady(InterstitialAdUnitId);
}

// The order of the tests matters: a finger still on the screen blocks even in the frame of its own
// tap. Otherwise a tap in this same frame lets the advert through, and an older one blocks for 2
// s. With the last touch at 10.0 s, a request at 11.5 s is held back, while one at 12.0 s passes
// even if the difference reads 1.9995.
bool MyAdsManager::WouldInterruptTouch() {
  if (Input::touching()) return true;
  // A request made by the tap itself (Submit, Let's go, leaving) follows the player's own action.
  if (Input::lastTouchFrame() == Time::frameCount) return false;
  // The clocks add up frame steps: 2 s after the tap may read a hair under 2.
  return Time::realtimeSinceStartup - Input::lastTouchTime() < kTouchQuietSeconds - 1e-3;
}

void MyAdsManager::ShowInterstitialAds() {
  // An advert that comes up under a finger swallows the tap meant for the game.
  if (WouldInterruptTouch()) {
    Debug::Log("interstitial held back: the player is touching the screen or touched it less than 2 s ago");
    // The request is dropped, not queued. A loaded advert stays loaded and its flag stays set, so
    // the next request can still show it.
    return;
  }
  // Nothing is reloaded on this path, because OnInterstitialClosed requests the next advert once
  // this one is done with.
  if (interstitialAd && isDirectInterstitialAvailable) {
    Silence();
    interstitialAd->Show();
    return;
  }
  // Reached when no direct advert is ready. The mediation advert is shown if it has one, and a
  // direct advert is requested for a later call; if neither network has one, nothing appears and
  // the sound is left alone.
  ShowMediationInterstitial();
  RequestInterstitialAds();
}

bool MyAdsManager::IsRewardedAvailable() {
  if (isDirectRewardedAvailable) return true;
  return IsMediationRewardedReady();
}

void MyAdsManager::ShowRewardedVideos() {
  // Stores no action of its own, so when none is pending GiveReward raises
  // onRewardedVideoAdCompletedEvent instead.
  if (rewardedAd && isDirectRewardedAvailable) {
    Silence();
    rewardedAd->Show();
    return;
  }
  ShowMediationRewarded();
  RequestRewardedAd();
}

void MyAdsManager::ShowRewardedVideos(actionRewardedCompleted actionToCall) {
  if (rewardedAd && isDirectRewardedAvailable) {
    // Stored before Show, so the action is in place whenever the reward event arrives. It replaces
    // an action still waiting from an earlier call; GiveReward runs it and clears it.
    rewardedAction = std::move(actionToCall);
    Silence();
    rewardedAd->Show();
    return;
  }
  // The mediation path does not keep the action: its reward raises the event.
  ShowMediationRewarded();
  RequestRewardedAd();
}

void MyAdsManager::RequestInterstitialAds() {
  if (!isDirectInitialized) return;
  // An advert object serves for one load here, so the flag drops until the new object reports that
  // it has loaded.
  isDirectInterstitialAvailable = false;
  // The old object is destroyed before it is replaced, so a late event from it cannot be taken for
  // one from the new advert.
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = DirectInterstitialAd::Create(DirectInterstitialID);
  // The SDK event only invokes the listener list. The flag is set by OnInterstitialLoaded, which
  // CreateAdsManagerObject binds to that list by name; without that binding a loaded advert would
  // never count as available.
  interstitialAd->OnAdLoaded.Add(this, kDirectLoaded, [this] { OnDirectInterstitialLoadedEvent.Invoke(); });
  interstitialAd->OnAdClosed.Add(this, kDirectClosed, [this] { OnDirectInterstitialClosedEvent.Invoke(); });
  // Without this the game would stay silent after an advert that failed to show (unless another
  // advert is up: its sound stays off until that one closes).
  interstitialAd->OnAdFailedToShow.Add(
      this, kDirectShowFailed, [this](const DirectAdError&) { RestoreAudioAfterFailedShow(); });
  // Loading comes last, after every listener is in place, so no outcome of the load can go
  // unheard.
  interstitialAd->LoadAd(CreateAdRequest());
}

void MyAdsManager::OnInterstitialLoaded() { isDirectInterstitialAvailable = true; }

void MyAdsManager::OnInterstitialClosed() {
  // Cleared here as well as in RequestInterstitialAds, since that method returns before touching
  // the flag when the direct network is not initialised.
  isDirectInterstitialAvailable = false;
  RequestInterstitialAds();
  RestoreAudio();
}

void MyAdsManager::InitializeRewardedAd() {
  if (!isDirectInitialized) return;
  isDirectRewardedAvailable = false;
  // Unlike the interstitial, the rewarded object is kept and loaded again by RequestRewardedAd for
  // each new advert. Its listeners are therefore added here once, and not with each request.
  rewardedAd = DirectRewardedAd::Create(DirectRVId);
  rewardedAd->OnAdLoaded.Add(this, kDirectLoaded, [this] { OnRewardedLoadedEvent.Invoke(); });
  rewardedAd->OnAdClosed.Add(this, kDirectClosed, [this] { OnRewardedClosedEvent.Invoke(); });
  rewardedAd->OnUserEarnedReward.Add(this, kDirectEarned, [this](const DirectReward&) { OnUserEarnedRewardEvent.Invoke(); });
  // Without this the game would stay silent after an advert that failed to show (unless another
  // advert is up: its sound stays off until that one closes).
  rewardedAd->OnAdFailedToShow.Add(
      this, kDirectShowFailed, [this](const DirectAdError&) { RestoreAudioAfterFailedShow(); });
  RequestRewardedAd();
}

void MyAdsManager::RequestRewardedAd() {
  if (!isDirectInitialized) return;
  // Cleared before the load begins; only the loaded event, by way of OnRewardedLoaded, sets it
  // again. A load that fails leaves it false, and the next ShowRewardedVideos call then takes the
  // mediation path and requests another.
  isDirectRewardedAvailable = false;
  if (rewardedAd) rewardedAd->LoadAd(CreateAdRequest());
}

void MyAdsManager::OnRewardedLoaded() { isDirectRewardedAvailable = true; }

// The reward is given half a second after it is earned, not inside the advert's own callback.
void MyAdsManager::OnRewardEarned() { Invoke([this] { GiveReward(); }, 0.5f); }

void MyAdsManager::OnRewardClosed() {
  // The wait is longer than the 0.5 s of OnRewardEarned. If the reward is earned and the advert
  // closed at the same moment, the reward is given at 0.5 s and the next load starts at 1.0 s.
  Invoke([this] { RequestRewardedAd(); }, 1.0f);
  RestoreAudio();
}

// Both networks' rewards end here. A stored action takes precedence and the event is then not
// raised, so one reward is never paid out through both; with neither an action nor a listener, the
// reward has no effect.
void MyAdsManager::GiveReward() {
  // A copy runs, so an action that stores a new one is not destroyed while it runs; the new one
  // is still cleared below, as it would be after any call.
  actionRewardedCompleted action = rewardedAction;
  if (action) {
    action();
  } else if (onRewardedVideoAdCompletedEvent.HasListeners()) {
    onRewardedVideoAdCompletedEvent.Raise();
  }
  // The action is good for one reward; left in place, it would run again for the next advert.
  rewardedAction = nullptr;
}

// Mediation interstitial ------------------------------------------------------------------------

void MyAdsManager::InitializeMediationInterstitial() {
  auto& cb = MediationNetwork::Interstitial;
  cb.OnAdLoadedEvent.Add(this, kInterLoaded,
                         [this](const std::string& id, const MediationAdInfo& info) { OnInterstitialLoadedEvent(id, info); });
  cb.OnAdLoadFailedEvent.Add(this, kInterLoadFailed, [this](const std::string& id, const MediationErrorInfo& err) {
    OnInterstitialFailedEvent(id, err);
  });
  cb.OnAdDisplayFailedEvent.Add(
      this, kInterDisplayFailed,
      [this](const std::string& id, const MediationErrorInfo& err, const MediationAdInfo& info) {
        InterstitialFailedToDisplayEvent(id, err, info);
      });
  cb.OnAdHiddenEvent.Add(this, kInterHidden,
                         [this](const std::string& id, const MediationAdInfo& info) { OnInterstitialDismissedEvent(id, info); });
  cb.OnAdRevenuePaidEvent.Add(
      this, kInterRevenue, [this](const std::string& id, const MediationAdInfo& info) { OnInterstitialRevenuePaidEvent(id, info); });
  // The first load starts a cycle that keeps itself going: a failed load is tried again after a
  // back-off, and an advert that was dismissed or could not be displayed is followed by a new load
  // at once.
  LoadMediationInterstitial();
}

void MyAdsManager::LoadMediationInterstitial() {
  TellMediationConsent();
  MediationNetwork::LoadInterstitial(InterstitialAdUnitId);
}

void MyAdsManager::ShowMediationInterstitial() {
  // The check comes before Silence on purpose: with no advert to show, no hidden or failed event
  // would follow to turn the sound back on.
  if (!MediationNetwork::IsInterstitialReady(InterstitialAdUnitId)) return;
  Silence();
  MediationNetwork::ShowInterstitial(InterstitialAdUnitId);
}

// A successful load ends the run of failures, so the next failure waits 2 s again, however long
// the last wait was.
void MyAdsManager::OnInterstitialLoadedEvent(const std::string&, const MediationAdInfo&) { interstitialRetryAttempt = 0; }

void MyAdsManager::OnInterstitialFailedEvent(const std::string&, const MediationErrorInfo&) {
  // Counted before the delay is worked out: after a success the first failure makes this 1 and
  // waits 2 s, the second makes it 2 and waits 4 s.
  interstitialRetryAttempt++;
  Invoke([this] { LoadMediationInterstitial(); }, BackOffSeconds(interstitialRetryAttempt));
}

void MyAdsManager::InterstitialFailedToDisplayEvent(const std::string&, const MediationErrorInfo& errorInfo,
                                                    const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Interstitial failed to display with error code: " + ToString(errorInfo.code));
  // No back-off here: the failure was in showing an advert, not in loading one, so the retry
  // counter is left alone.
  LoadMediationInterstitial();
  RestoreAudioAfterFailedShow();
}

void MyAdsManager::OnInterstitialDismissedEvent(const std::string&, const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Interstitial dismissed");
  LoadMediationInterstitial();
  // Restores the sound without asking whether another advert is up, unlike the failure path: here
  // the advert that silenced the game has itself gone.
  RestoreAudio();
}

void MyAdsManager::OnInterstitialRevenuePaidEvent(const std::string&, const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Interstitial revenue paid");
}

// Mediation rewarded ----------------------------------------------------------------------------

void MyAdsManager::InitializeMediationRewarded() {
  auto& cb = MediationNetwork::Rewarded;
  cb.OnAdLoadedEvent.Add(this, kRewardLoaded,
                         [this](const std::string& id, const MediationAdInfo& info) { OnRewardedAdLoadedEvent(id, info); });
  cb.OnAdLoadFailedEvent.Add(this, kRewardLoadFailed, [this](const std::string& id, const MediationErrorInfo& err) {
    OnRewardedAdFailedEvent(id, err);
  });
  cb.OnAdDisplayFailedEvent.Add(
      this, kRewardDisplayFailed,
      [this](const std::string& id, const MediationErrorInfo& err, const MediationAdInfo& info) {
        OnRewardedAdFailedToDisplayEvent(id, err, info);
      });
  cb.OnAdDisplayedEvent.Add(this, kRewardDisplayed,
                            [this](const std::string& id, const MediationAdInfo& info) { OnRewardedAdDisplayedEvent(id, info); });
  cb.OnAdClickedEvent.Add(this, kRewardClicked,
                          [this](const std::string& id, const MediationAdInfo& info) { OnRewardedAdClickedEvent(id, info); });
  cb.OnAdHiddenEvent.Add(this, kRewardHidden,
                         [this](const std::string& id, const MediationAdInfo& info) { OnRewardedAdDismissedEvent(id, info); });
  cb.OnAdReceivedRewardEvent.Add(
      this, kRewardReceived, [this](const std::string& id, const MediationReward& reward, const MediationAdInfo& info) {
        OnRewardedAdReceivedRewardEvent(id, reward, info);
      });
  cb.OnAdRevenuePaidEvent.Add(
      this, kRewardRevenue, [this](const std::string& id, const MediationAdInfo& info) { OnRewardedAdRevenuePaidEvent(id, info); });
  // Comes after all the listeners, so the result of this first load reaches
  // OnRewardedAdLoadedEvent or OnRewardedAdFailedEvent.
  LoadMediationRewarded();
}

void MyAdsManager::LoadMediationRewarded() {
  TellMediationConsent();
  MediationNetwork::LoadRewardedAd(RewardedAdUnitId);
}

bool MyAdsManager::IsMediationRewardedReady() { return MediationNetwork::IsRewardedAdReady(RewardedAdUnitId); }

void MyAdsManager::ShowMediationRewarded() {
  // As with the interstitial, the game is silenced only when an advert will really be shown;
  // otherwise nothing would turn the sound on again.
  if (!IsMediationRewardedReady()) return;
  Silence();
  MediationNetwork::ShowRewardedAd(RewardedAdUnitId);
}

void MyAdsManager::OnRewardedAdLoadedEvent(const std::string&, const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Rewarded ad loaded");
  rewardedRetryAttempt = 0;
}

void MyAdsManager::OnRewardedAdFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
  // Rewarded adverts have a counter of their own, so trouble loading interstitials does not
  // lengthen this wait.
  rewardedRetryAttempt++;
  const float delay = BackOffSeconds(rewardedRetryAttempt);
  if (isDebugLog) Debug::Log("Rewarded ad failed to load with error code: " + ToString(errorInfo.code));
  Invoke([this] { LoadMediationRewarded(); }, delay);
}

void MyAdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const MediationErrorInfo& errorInfo,
                                                    const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Rewarded ad failed to display with error code: " + ToString(errorInfo.code));
  // The next advert is loaded straight away, while the sound comes back only if no other
  // full-screen advert is up.
  LoadMediationRewarded();
  RestoreAudioAfterFailedShow();
}

void MyAdsManager::OnRewardedAdDisplayedEvent(const std::string&, const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Rewarded ad displayed");
}

void MyAdsManager::OnRewardedAdClickedEvent(const std::string&, const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Rewarded ad clicked");
}

void MyAdsManager::OnRewardedAdDismissedEvent(const std::string&, const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Rewarded ad dismissed");
  // Waits a second before loading, where the interstitial loads at once. A reward received up to
  // half a second before the dismissal, or together with it, is thus given before the new load
  // starts.
  Invoke([this] { LoadMediationRewarded(); }, 1.0f);
  RestoreAudio();
}

void MyAdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const MediationReward&, const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Rewarded ad received reward");
  // The same half-second delay as for the direct network, so callers see the same behaviour from
  // both. Since the mediation path stores no action, GiveReward normally raises the event here.
  Invoke([this] { GiveReward(); }, 0.5f);
  // The sound returns with the reward, without waiting for the dismissal;
  // OnRewardedAdDismissedEvent then sets the same values again.
  RestoreAudio();
}

void MyAdsManager::OnRewardedAdRevenuePaidEvent(const std::string&, const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Rewarded ad revenue paid");
}

// ---------------------------------------------------------------------------------------------
// Banners
// ---------------------------------------------------------------------------------------------

void MyAdsManager::InitializeMediationBanner() {
  auto& cb = MediationNetwork::Banner;
  cb.OnAdLoadedEvent.Add(this, kBannerLoaded,
                         [this](const std::string& id, const MediationAdInfo& info) { OnBannerAdLoadedEvent(id, info); });
  cb.OnAdLoadFailedEvent.Add(this, kBannerLoadFailed,
                             [this](const std::string& id, const MediationErrorInfo& err) { OnBannerAdFailedEvent(id, err); });
  cb.OnAdClickedEvent.Add(this, kBannerClicked,
                          [this](const std::string& id, const MediationAdInfo& info) { OnBannerAdClickedEvent(id, info); });
  cb.OnAdRevenuePaidEvent.Add(this, kBannerRevenue,
                              [this](const std::string& id, const MediationAdInfo& info) { OnBannerAdRevenuePaidEvent(id, info); });
  // The banner is created after its listeners are added and before its colour is set, as the
  // colour call refers to the banner by its unit id.
  MediationNetwork::CreateBanner(BannerAdUnitId, mediationBannerPosition);
  // Alpha 15.0, above the usual maximum of 1, is what the game has always passed.
  MediationNetwork::SetBannerBackgroundColor(BannerAdUnitId, Color(0, 0, 0, 15.0f));
}

void MyAdsManager::OnBannerAdLoadedEvent(const std::string&, const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Banner ad loaded");
}

// Only logs: the façade does not retry a mediation banner itself, and bannerRetryCount belongs to
// the direct banner.
void MyAdsManager::OnBannerAdFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
  if (isDebugLog) Debug::Log("Banner ad failed to load with error code: " + ToString(errorInfo.code));
}

void MyAdsManager::OnBannerAdClickedEvent(const std::string&, const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Banner ad clicked");
}

void MyAdsManager::OnBannerAdRevenuePaidEvent(const std::string&, const MediationAdInfo&) {
  if (isDebugLog) Debug::Log("Banner ad revenue paid");
}

void MyAdsManager::ShowBanner() {
  // Once a direct banner has loaded, showing and hiding go to it; until then they go to the
  // mediation banner. HideBanner makes the same choice, so both act on the same banner.
  if (bannerView && isDirectBannerLoaded) {
    bannerView->Show();
    return;
  }
  ShowMediationBanner();
}

void MyAdsManager::HideBanner() {
  if (bannerView && isDirectBannerLoaded) {
    bannerView->Hide();
    return;
  }
  HideMediationBanner();
}

void MyAdsManager::ShowMediationBanner() {
  // Does nothing when a direct banner is loaded, so that the two networks' banners do not appear
  // together, or when the mediation banner has already been asked for. The flag records the
  // request, not that an advert has arrived.
  if (isDirectBannerLoaded || isBannerShowing) return;
  isBannerShowing = true;
  MediationNetwork::ShowBanner(BannerAdUnitId);
}

void MyAdsManager::HideMediationBanner() {
  if (isDirectBannerLoaded) return;
  // Only a banner that was asked for is hidden, so repeated calls reach the network once.
  if (isBannerShowing) {
    isBannerShowing = false;
    MediationNetwork::HideBanner(BannerAdUnitId);
  }
}

void MyAdsManager::RequestBannerView() {
  if (!isDirectInitialized) return;
  // The previous view goes before a new one is made, which matters on retries:
  // OnDirectBannerAdFailToLoad comes back here for every new attempt.
  if (bannerView) bannerView->Destroy();
  const DirectAdSize size = DirectAdSize::AnchoredAdaptiveBannerSizeForCurrentOrientation(DirectAdSize::FullWidth);
  bannerView = DirectBannerView::Create(DirectBannerId, size, DirectBannerPosition);
  // As with the full-screen adverts, the view's events only invoke the listener lists; the bound
  // operations OnDirectBannerAdLoaded and OnDirectBannerAdFailToLoad change the state.
  bannerView->OnAdLoaded.Add(this, kDirectBannerLoaded, [this] { OnBannerAdLoadEvent.Invoke(); });
  bannerView->OnAdFailedToLoad.Add(this, kDirectBannerFailed, [this](const DirectAdError&) { OnBannerAdFailToLoadEvent.Invoke(); });
  bannerView->LoadAd(CreateAdRequest());
}

void MyAdsManager::OnDirectBannerAdLoaded() { isDirectBannerLoaded = true; }

void MyAdsManager::OnDirectBannerAdFailToLoad() {
  // Must be false before ShowMediationBanner is called below, since that method returns at once
  // while a direct banner counts as loaded.
  isDirectBannerLoaded = false;
  bannerRetryCount++;
  // The first and second failures each request a new view; the third brings the count to 3, which
  // is more than 2, and the mediation banner takes over.
  if (bannerRetryCount > 2) {
    ShowMediationBanner();
  } else {
    RequestBannerView();
  }
}

void MyAdsManager::DestroyBannerAd() {
  // The field keeps the destroyed view and isDirectBannerLoaded stays as it was.
  if (bannerView) bannerView->Destroy();
}

// ---------------------------------------------------------------------------------------------
// App-open advert
// ---------------------------------------------------------------------------------------------

void MyAdsManager::LoadAppOpenAd() {
  DirectAdRequest request = CreateAdRequest();
  std::weak_ptr<int> alive = alive_;
  DirectAppOpenAd::Load(DirectAppOpenId, DirectScreenOrientation::Portrait, request,
                        [this, alive](std::shared_ptr<DirectAppOpenAd> ad, const DirectAdError* error) {
                          if (alive.expired()) return;
                          // A non-null error means there is no advert to keep. The flag is left as
                          // it was and no new load is scheduled, so another attempt needs another
                          // call.
                          if (error) {
                            Debug::Log("Failed to load the ad. (reason: " + error->GetMessage() + ")");
                            return;
                          }
                          // The advert and its flag are set together, so a true
                          // isAppOpenAdAvailable means there is an object to show.
                          // ShowAppOpenAdIfAvailable relies on this and does not test the pointer.
                          appOpenAd = std::move(ad);
                          isAppOpenAdAvailable = true;
                        });
}

void MyAdsManager::ShowAppOpenAdIfAvailable() {
  Debug::Log("<color=#ffc62b><b>Show app open enter. </b></color>");
  // Calls made before a load has finished, or while an app-open advert is on the screen, end here;
  // they are not remembered for later.
  if (!isAppOpenAdAvailable || isShowingAppOpenAd) return;
  // All listeners are added before Show, so that no event of this showing is lost. Both endings,
  // dismissed and failed, drop the used advert and load the next one.
  appOpenAd->OnAdDismissed.Add(this, kAppOpenDismissed, [this] {
    Debug::Log("Closed app open ad");
    appOpenAd = nullptr;
    isAppOpenAdAvailable = false;
    isShowingAppOpenAd = false;
    LoadAppOpenAd();
  });
  // isShowingAppOpenAd is not touched here because only the presented event sets it, and an advert
  // that failed to present has not raised that.
  appOpenAd->OnAdFailedToPresent.Add(this, kAppOpenFailed, [this](const DirectAdError& error) {
    Debug::Log("Failed to present the ad (reason: " + error.GetMessage() + ")");
    appOpenAd = nullptr;
    isAppOpenAdAvailable = false;
    LoadAppOpenAd();
  });
  appOpenAd->OnAdPresented.Add(this, kAppOpenPresented, [this] {
    Debug::Log("Displayed app open ad");
    isShowingAppOpenAd = true;
  });
  appOpenAd->OnAdImpressionRecorded.Add(this, kAppOpenImpression, [] { Debug::Log("Recorded ad impression"); });
  appOpenAd->OnAdPaid.Add(this, kAppOpenPaid, [](const DirectAdValue& value) {
    // The text has no closing parenthesis; kept as the game has always written it.
    Debug::Log("Received paid event. (currency: " + value.currencyCode + ", value: " + std::to_string(value.value));
  });
  // Written before Show, so this line records the attempt; "Displayed app open ad" is the one that
  // confirms it.
  Debug::Log("<color=#ffc62b><b>App Open Showed. </b></color>");
  appOpenAd->Show();
}

// ---------------------------------------------------------------------------------------------
// The screen object of the first scene
// ---------------------------------------------------------------------------------------------

namespace {
// Binds a listener list to an operation of the façade by name, as layouts wire buttons.
void WireList(MyAdsManager::ListenerList& list, MyAdsManager* target, const std::string& op) {
  const OpTable::Fn* fn = target->Ops()->Find(op);
  // An unknown name is logged and the list is left without the listener: the program goes on, but
  // the event behind that list then changes nothing in the façade.
  if (!fn) {
    Debug::LogError("layout: MyAdsManager has no operation " + op);
    return;
  }
  OpTable::Fn call = *fn;
  // The listener holds its own copy of the operation and a bare pointer to the façade. The pointer
  // is good for as long as it is needed because the lists wired below belong to that same façade.
  list.AddListener([call, target] { call(*target, {}); });
}
}  // namespace

MyAdsManager* CreateAdsManagerObject(GameObject* parentOrNull) {
  DeferredAwake fieldsFirst;  // Awake sees the configured fields, as in a scene layout
  GameObject* obj = GameObject::Create("AdsManager", parentOrNull);
  auto* ads = obj->AddComponent<MyAdsManager>();
  // With this setting Start puts its own ids in place of the unit ids of both networks, and direct
  // requests carry the test keyword.
  ads->adsType = AdsType::TestAds;
  ads->isDebugLog = false;
  // No game code loads the app-open advert; a sample unit lets scene configuration try it.
  ads->DirectAppOpenId = "ca-app-pub-3940256099942544/7410852963";
  // These bindings close the loop from SDK event to state: event, listener list, operation, flag.
  // Without them the availability flags would stay false, and a closed direct advert would neither
  // bring the sound back nor load its successor.
  WireList(ads->OnDirectInterstitialLoadedEvent, ads, "OnInterstitialLoaded");
  WireList(ads->OnDirectInterstitialClosedEvent, ads, "OnInterstitialClosed");
  WireList(ads->OnRewardedLoadedEvent, ads, "OnRewardedLoaded");
  WireList(ads->OnUserEarnedRewardEvent, ads, "OnRewardEarned");
  WireList(ads->OnRewardedClosedEvent, ads, "OnRewardClosed");
  WireList(ads->OnBannerAdLoadEvent, ads, "OnDirectBannerAdLoaded");
  WireList(ads->OnBannerAdFailToLoadEvent, ads, "OnDirectBannerAdFailToLoad");
  return ads;
}
