// The simulated mediation network: per-unit load state, latency and fill from AdSimulator,
// full-screen adverts and the banner strip through AdOverlay, callbacks through the queue.
#include "platform/sdk/MediationNetwork.h"

#include <map>
#include <optional>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/AdSimulator.h"

namespace {
// Keeps load state for interstitials, rewarded adverts and banners by unit id in one shared state
// g, and answers public calls by updating it and queueing events. Load moves a unit from Idle to
// Loading, then to Ready or back to Idle; Show takes a Ready unit to Showing, and closing returns
// it to Idle. Banners follow their own path: CreateBanner loads, and RefreshBanner makes the
// overlay match the loaded and shown flags. A load can fill only after InitializeSdk has finished
// and with a well-formed key.
enum class UnitState { Idle, Loading, Ready, Showing };

struct Unit {
  UnitState state = UnitState::Idle;
  long token = 0;  // the load in flight; a later load or a reset makes older answers stale
};

// The strip goes up only while loaded and shown both hold, so ShowBanner may come before the load
// is answered. The address of this entry also serves as the owner that RefreshBanner gives the
// overlay.
struct BannerState {
  MediationBannerPosition position = MediationBannerPosition::TopCenter;
  Color background = Color(0, 0, 0, 1);
  bool loaded = false;
  bool shown = false;
  long token = 0;
};

struct State {
  std::string sdkKey;  // never logged
  std::string userId;
  bool userConsent = false;
  bool initStarted = false;
  bool initialized = false;
  std::map<std::string, Unit> interstitials;
  std::map<std::string, Unit> rewarded;
  std::map<std::string, BannerState> banners;
  std::vector<MediationCall> calls;
  long nextToken = 1;
};

State g;

// At the 1025th call the oldest 512 are erased and 513 remain, so CountCalls can report less than
// it did before.
void Record(const std::string& op, const std::string& unit = {}) {
  g.calls.push_back({op, unit, Time::time});
  // A long session would grow the record without bound; the older half goes past 1024 calls.
  if (g.calls.size() > 1024) g.calls.erase(g.calls.begin(), g.calls.begin() + 512);
}

// The first letter of format picks the amount, so it must be a real string: BANNER gets 0.0004,
// while INTER and REWARDED get 0.012.
MediationAdInfo Info(const std::string& unit, const char* format) {
  return {unit, format, "Simulated Exchange", format[0] == 'B' ? 0.0004 : 0.012};
}

// Why a load of this unit cannot fill, if it cannot.
std::optional<MediationErrorCode> RefusalFor(const std::string& unit) {
  // These tests run when the load is answered, not when it is asked for, so a load requested
  // before initialisation ends can still fill if initialisation finishes first. AdSimulator is
  // consulted only after the key and unit pass.
  if (!g.initialized) return MediationErrorCode::SdkNotInitialized;
  if (!MediationNetwork::IsSdkKeyForm(g.sdkKey)) return MediationErrorCode::InvalidSdkKey;
  if (unit.empty() || MediationNetwork::IsPlaceholderUnitId(unit)) return MediationErrorCode::InvalidAdUnitId;
  switch (AdSimulator::DecideLoad()) {
    case AdSimulator::LoadOutcome::Fill: return std::nullopt;
    case AdSimulator::LoadOutcome::NoFill: return MediationErrorCode::NoFill;
    case AdSimulator::LoadOutcome::Timeout: return MediationErrorCode::NetworkTimeout;
  }
  return std::nullopt;
}

std::string MessageFor(MediationErrorCode code, const std::string& unit) {
  switch (code) {
    case MediationErrorCode::NoFill: return "No ad to show for this unit right now";
    case MediationErrorCode::NetworkTimeout: return "The ad request timed out";
    case MediationErrorCode::SdkNotInitialized: return "The SDK has not finished initialising";
    case MediationErrorCode::InvalidSdkKey: return "The SDK key is not valid";
    case MediationErrorCode::InvalidAdUnitId: return "Ad unit id \"" + unit + "\" is not a real ad unit";
    case MediationErrorCode::AdNotReady: return "No loaded ad for this unit";
    case MediationErrorCode::FullscreenAdAlreadyShowing: return "Another full-screen ad is on screen";
    case MediationErrorCode::DisplayFailed: return "The ad could not be displayed";
    default: return "Unknown error";
  }
}

void Load(std::map<std::string, Unit>& units, MediationNetwork::InterstitialCallbacks& cb, const std::string& unit,
          const char* format) {
  if (!g.userConsent) Debug::Log(std::string("mediation network: ") + format + " load of " + unit + " asks for non-personalised adverts");
  Unit& u = units[unit];
  // A Ready unit is not turned away: it goes back to Loading, so IsReady is false until the new
  // answer arrives, and a refusal then leaves it with nothing to show.
  if (u.state == UnitState::Loading || u.state == UnitState::Showing) return;  // one request at a time
  u.state = UnitState::Loading;
  const long token = u.token = g.nextToken++;
  // units and cb are captured by reference, which works because callers pass members of g and
  // static callback sets that ResetState assigns in place. The unit is looked up again by name,
  // since a reset may have emptied the map.
  AdSimulator::After(AdSimulator::settings().mediationLatency, [&units, &cb, unit, token, format] {
    auto it = units.find(unit);
    if (it == units.end() || it->second.token != token) return;
    const auto refusal = RefusalFor(unit);
    if (!refusal) {
      it->second.state = UnitState::Ready;
      AdSimulator::Notify([&cb, unit, format] { cb.OnAdLoadedEvent.Raise(unit, Info(unit, format)); });
    } else {
      it->second.state = UnitState::Idle;
      MediationErrorInfo err{*refusal, MessageFor(*refusal, unit)};
      AdSimulator::Notify([&cb, unit, err] { cb.OnAdLoadFailedEvent.Raise(unit, err); });
    }
  });
}

bool IsReady(const std::map<std::string, Unit>& units, const std::string& unit) {
  auto it = units.find(unit);
  return it != units.end() && it->second.state == UnitState::Ready;
}

// A null reward marks an interstitial; otherwise the event it points to is raised when the overlay
// reports a reward. Refusals reach the caller through the queue as OnAdDisplayFailedEvent, not as
// a return value.
void Show(std::map<std::string, Unit>& units, MediationNetwork::InterstitialCallbacks& cb,
          MediationNetwork::RewardEvent* reward, const std::string& unit, const char* format) {
  const MediationAdInfo info = Info(unit, format);
  auto fail = [&cb, unit, info](MediationErrorCode code) {
    MediationErrorInfo err{code, MessageFor(code, unit)};
    AdSimulator::Notify([&cb, unit, err, info] { cb.OnAdDisplayFailedEvent.Raise(unit, err, info); });
  };
  Unit& u = units[unit];
  if (u.state != UnitState::Ready) return fail(MediationErrorCode::AdNotReady);
  AdOverlay& overlay = AdSimulator::Overlay();
  // The unit stays Ready here, so the same advert can be shown after the other one closes.
  if (overlay.IsFullScreenUp()) return fail(MediationErrorCode::FullscreenAdAlreadyShowing);
  if (AdSimulator::settings().showFailure) {
    u.state = UnitState::Idle;  // the failed advert is used up
    return fail(MediationErrorCode::DisplayFailed);
  }
  u.state = UnitState::Showing;
  FullScreenAdvert advert;
  advert.kind = reward ? FullScreenAdvert::Kind::Rewarded : FullScreenAdvert::Kind::Interstitial;
  advert.network = "mediation network";
  advert.onShown = [&cb, unit, info] {
    AdSimulator::Notify([&cb, unit, info] {
      cb.OnAdDisplayedEvent.Raise(unit, info);
      cb.OnAdRevenuePaidEvent.Raise(unit, info);
    });
  };
  advert.onClicked = [&cb, unit, info] { AdSimulator::Notify([&cb, unit, info] { cb.OnAdClickedEvent.Raise(unit, info); }); };
  if (reward) {
    advert.onReward = [reward, unit, info] {
      AdSimulator::Notify([reward, unit, info] { reward->Raise(unit, MediationReward{"coins", 1}, info); });
    };
  }
  advert.onClosed = [&units, &cb, unit, info] {
    // The unit is freed before the hidden event is queued, so a handler can load again straight
    // away; while the state is Showing, Load returns without starting a request.
    units[unit].state = UnitState::Idle;
    AdSimulator::Notify([&cb, unit, info] { cb.OnAdHiddenEvent.Raise(unit, info); });
  };
  overlay.ShowFullScreen(std::move(advert));
}

BannerPlacement PlacementOf(MediationBannerPosition p) {
  switch (p) {
    case MediationBannerPosition::TopLeft:
    case MediationBannerPosition::TopCenter:
    case MediationBannerPosition::TopRight: return BannerPlacement::Top;
    case MediationBannerPosition::Centered: return BannerPlacement::Center;
    default: return BannerPlacement::Bottom;
  }
}

// Brings the overlay into line with the unit's flags, so call it after changing loaded, shown or
// background. For a unit that is not in the map it does nothing.
void RefreshBanner(const std::string& unit) {
  auto it = g.banners.find(unit);
  AdOverlay& overlay = AdSimulator::Overlay();
  // std::map keeps its nodes in place when others are added or removed, so this address identifies
  // the banner for as long as its entry exists. It tells the overlay which banner is being put up
  // or withdrawn.
  const void* owner = it == g.banners.end() ? nullptr : &it->second;
  if (!owner || !it->second.loaded || !it->second.shown) {
    if (owner) overlay.HideBanner(AdOverlay::kMediationBanner, owner);
    return;
  }
  BannerLook look;
  look.placement = PlacementOf(it->second.position);
  look.height = 100;
  look.background = it->second.background;
  look.onClicked = [unit] {
    AdSimulator::Notify([unit] { MediationNetwork::Banner.OnAdClickedEvent.Raise(unit, Info(unit, "BANNER")); });
  };
  overlay.ShowBanner(AdOverlay::kMediationBanner, owner, look);
}
}  // namespace

std::string ToString(MediationErrorCode code) {
  switch (code) {
    case MediationErrorCode::Unknown: return "Unknown";
    case MediationErrorCode::NoFill: return "NoFill";
    case MediationErrorCode::NetworkError: return "NetworkError";
    case MediationErrorCode::NetworkTimeout: return "NetworkTimeout";
    case MediationErrorCode::SdkNotInitialized: return "SdkNotInitialized";
    case MediationErrorCode::InvalidSdkKey: return "InvalidSdkKey";
    case MediationErrorCode::InvalidAdUnitId: return "InvalidAdUnitId";
    case MediationErrorCode::AdNotReady: return "AdNotReady";
    case MediationErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case MediationErrorCode::DisplayFailed: return "DisplayFailed";
  }
  return std::to_string(static_cast<int>(code));
}

bool MediationNetwork::IsSdkKeyForm(const std::string& key) {
  if (key.size() != 86) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

bool MediationNetwork::IsPlaceholderUnitId(const std::string& id) {
  // Eleven is the length of ENTER_ (6) plus _HERE (5). It keeps size() - 5 from wrapping and stops
  // the two from sharing an underscore: ENTER_HERE has 10 characters and is not a placeholder.
  return id.size() >= 11 && id.rfind("ENTER_", 0) == 0 && id.compare(id.size() - 5, 5, "_HERE") == 0;
}

// A malformed key is stored all the same. Initialisation still completes, and the refusal comes
// later, when RefusalFor answers a load with InvalidSdkKey.
void MediationNetwork::SetSdkKey(const std::string& sdkKey) {
  Record("SetSdkKey");
  g.sdkKey = sdkKey;
  if (!IsSdkKeyForm(sdkKey))
    Debug::LogWarning("mediation network: the SDK key is not 86 letters, digits or underscores; adverts will not load");
}

void MediationNetwork::SetUserId(const std::string& userId) {
  Record("SetUserId", userId);
  g.userId = userId;
}

const std::string& MediationNetwork::userId() { return g.userId; }

void MediationNetwork::SetHasUserConsent(bool consent) {
  Record("SetHasUserConsent", consent ? "true" : "false");
  g.userConsent = consent;
}

bool MediationNetwork::hasUserConsent() { return g.userConsent; }

void MediationNetwork::InitializeSdk() {
  Record("InitializeSdk");
  // Repeated calls are recorded but start nothing more, until ResetState clears the flag.
  if (g.initStarted) return;
  g.initStarted = true;
  AdSimulator::After(AdSimulator::settings().mediationLatency, [] {
    g.initialized = true;
    // The key is examined now, not at the call, so one set during the latency still counts. A
    // malformed key gives false here although IsInitialized is already true.
    MediationSdkConfiguration config{IsSdkKeyForm(g.sdkKey), "ZZ"};
    AdSimulator::Notify([config] { OnSdkInitializedEvent.Raise(config); });
  });
}

bool MediationNetwork::IsInitialized() { return g.initialized; }

void MediationNetwork::LoadInterstitial(const std::string& adUnitId) {
  Record("LoadInterstitial", adUnitId);
  Load(g.interstitials, Interstitial, adUnitId, "INTER");
}

bool MediationNetwork::IsInterstitialReady(const std::string& adUnitId) {
  // The frequency cap answers as a network with nothing to show.
  return IsReady(g.interstitials, adUnitId) && !AdSimulator::FullScreenCapHolds();
}

void MediationNetwork::ShowInterstitial(const std::string& adUnitId, const std::string&, const std::string&) {
  Record("ShowInterstitial", adUnitId);
  // The cap is tested here because Show does not check it. The unit keeps its state, so a Ready
  // advert can be shown once the cap ends. The caller sees AdNotReady, in agreement with
  // IsInterstitialReady. Rewarded adverts do not go through this test.
  if (AdSimulator::FullScreenCapHolds()) {
    const MediationAdInfo info = Info(adUnitId, "INTER");
    MediationErrorInfo err{MediationErrorCode::AdNotReady, MessageFor(MediationErrorCode::AdNotReady, adUnitId)};
    AdSimulator::Notify([adUnitId, err, info] { Interstitial.OnAdDisplayFailedEvent.Raise(adUnitId, err, info); });
    return;
  }
  Show(g.interstitials, Interstitial, nullptr, adUnitId, "INTER");
}

void MediationNetwork::LoadRewardedAd(const std::string& adUnitId) {
  Record("LoadRewardedAd", adUnitId);
  Load(g.rewarded, Rewarded, adUnitId, "REWARDED");
}

bool MediationNetwork::IsRewardedAdReady(const std::string& adUnitId) { return IsReady(g.rewarded, adUnitId); }

void MediationNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string&, const std::string&) {
  Record("ShowRewardedAd", adUnitId);
  Show(g.rewarded, Rewarded, &Rewarded.OnAdReceivedRewardEvent, adUnitId, "REWARDED");
}

// Calling it again for a unit restarts the load: the new token makes the earlier answer stale. The
// shown flag and background carry over, so a banner already asked to show goes up as soon as the
// new load fills.
void MediationNetwork::CreateBanner(const std::string& adUnitId, MediationBannerPosition position) {
  Record("CreateBanner", adUnitId);
  BannerState& b = g.banners[adUnitId];
  b.position = position;
  b.loaded = false;
  const long token = b.token = g.nextToken++;
  AdSimulator::After(AdSimulator::settings().mediationLatency, [adUnitId, token] {
    auto it = g.banners.find(adUnitId);
    if (it == g.banners.end() || it->second.token != token) return;
    const auto refusal = RefusalFor(adUnitId);
    if (!refusal) {
      it->second.loaded = true;
      RefreshBanner(adUnitId);
      AdSimulator::Notify([adUnitId] {
        Banner.OnAdLoadedEvent.Raise(adUnitId, Info(adUnitId, "BANNER"));
        Banner.OnAdRevenuePaidEvent.Raise(adUnitId, Info(adUnitId, "BANNER"));
      });
    } else {
      MediationErrorInfo err{*refusal, MessageFor(*refusal, adUnitId)};
      AdSimulator::Notify([adUnitId, err] { Banner.OnAdLoadFailedEvent.Raise(adUnitId, err); });
    }
  });
}

void MediationNetwork::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  Record("SetBannerBackgroundColor", adUnitId);
  auto it = g.banners.find(adUnitId);
  if (it == g.banners.end()) {
    Debug::LogWarning("mediation network: banner \"" + adUnitId + "\" was not created; background colour ignored");
    return;
  }
  it->second.background = color;
  RefreshBanner(adUnitId);
}

void MediationNetwork::ShowBanner(const std::string& adUnitId) {
  Record("ShowBanner", adUnitId);
  auto it = g.banners.find(adUnitId);
  if (it == g.banners.end()) {
    Debug::LogWarning("mediation network: banner \"" + adUnitId + "\" was not created; create it before showing it");
    return;
  }
  it->second.shown = true;
  RefreshBanner(adUnitId);
}

void MediationNetwork::HideBanner(const std::string& adUnitId) {
  Record("HideBanner", adUnitId);
  auto it = g.banners.find(adUnitId);
  if (it == g.banners.end()) return;
  it->second.shown = false;
  RefreshBanner(adUnitId);
}

void MediationNetwork::DestroyBanner(const std::string& adUnitId) {
  Record("DestroyBanner", adUnitId);
  auto it = g.banners.find(adUnitId);
  if (it == g.banners.end()) return;
  it->second.shown = false;
  // Refreshing has to come before the erase: with the entry gone, RefreshBanner finds no owner and
  // returns without hiding the strip.
  RefreshBanner(adUnitId);
  g.banners.erase(it);
}

// The overlay is asked about the mediation slot, not about a unit, so the unit's own flags are
// tested as well.
bool MediationNetwork::IsBannerVisible(const std::string& adUnitId) {
  auto it = g.banners.find(adUnitId);
  return it != g.banners.end() && it->second.loaded && it->second.shown &&
         AdSimulator::Overlay().IsBannerVisible(AdOverlay::kMediationBanner);
}

Color MediationNetwork::BannerBackgroundColor(const std::string& adUnitId) {
  auto it = g.banners.find(adUnitId);
  return it == g.banners.end() ? Color(0, 0, 0, 1) : it->second.background;
}

// The reference is to the live list: a later Record may move or erase elements, so copy what must
// last.
const std::vector<MediationCall>& MediationNetwork::Calls() { return g.calls; }

int MediationNetwork::CountCalls(const std::string& op, const std::string& adUnitId) {
  int n = 0;
  for (const auto& c : g.calls)
    if (c.op == op && (adUnitId.empty() || c.adUnitId == adUnitId)) ++n;
  return n;
}

// g and the callback sets are assigned in place, so references captured by pending work still
// point at live objects. Handlers are dropped and must be subscribed again. A load answer that
// arrives before its unit is requested again finds no entry and stops.
void MediationNetwork::ResetState() {
  g = State{};
  OnSdkInitializedEvent.Clear();
  Interstitial = InterstitialCallbacks{};
  Rewarded = RewardedCallbacks{};
  Banner = BannerCallbacks{};
}
