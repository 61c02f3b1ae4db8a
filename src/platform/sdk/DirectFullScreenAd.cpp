// Interstitial and rewarded ad objects of the simulated direct network.
// Leans on DirectAds for unit checks and answers, AdSimulator for time and queue, AdOverlay to show.
#include "platform/sdk/DirectFullScreenAd.h"

#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/DirectAds.h"

namespace {
// Drives interstitial and rewarded objects through one state machine: a load moves to Loading, its
// answer to Loaded or back to Idle, and a show to Used, from which a new load may start. Destroyed
// is final, because LoadAd and Show return early on a silent object. Overlay and timer callbacks
// hold weak references, while notifications waiting in the queue hold strong ones. The counter
// gives each load its own number so that a replaced load can be recognised.
long g_nextToken = 1;
}

DirectFullScreenAd::DirectFullScreenAd(std::string adUnitId, bool rewarded)
    : adUnitId_(std::move(adUnitId)), rewarded_(rewarded), generation_(DirectAds::generation()) {}

bool DirectFullScreenAd::Silent() const { return destroyed() || generation_ != DirectAds::generation(); }

void DirectFullScreenAd::Deliver(std::function<void(DirectFullScreenAd&)> fn) {
  // The queue holds the object, so a handler may drop the owner's last reference safely.
  AdSimulator::Notify([self = shared_from_this(), fn = std::move(fn)] {
    if (!self->Silent()) fn(*self);
  });
}

void DirectFullScreenAd::LoadAd(const DirectAdRequest& request) {
  DirectAds::Record(rewarded_ ? "LoadRewarded" : "LoadInterstitial", adUnitId_, &request);
  if (Silent()) return;
  state_ = State::Loading;
  const long token = loadToken_ = g_nextToken++;
  std::weak_ptr<DirectFullScreenAd> weak = weak_from_this();
  const bool capped = !rewarded_;
  AdSimulator::After(AdSimulator::settings().directLatency, [weak, token, capped] {
    auto answer = [weak, token] {
      auto self = weak.lock();
      if (!self || self->Silent() || self->loadToken_ != token || self->state_ != State::Loading) return;
      self->AnswerLoad();
    };
    // The frequency cap: an interstitial load is answered only once one may be shown again.
    if (capped)
      AdSimulator::WhenUncapped(answer);
    else
      answer();
  });
}

void DirectFullScreenAd::AnswerLoad() {
  if (auto error = DirectAds::DecideLoad(adUnitId_)) {
    state_ = State::Idle;
    Deliver([err = *error](DirectFullScreenAd& ad) { ad.OnAdFailedToLoad.Raise(err); });
  } else {
    state_ = State::Loaded;
    Deliver([](DirectFullScreenAd& ad) { ad.OnAdLoaded.Raise(); });
  }
}

void DirectFullScreenAd::Show() {
  DirectAds::Record(rewarded_ ? "ShowRewarded" : "ShowInterstitial", adUnitId_);
  if (Silent()) return;
  auto fail = [this](int code) {
    Deliver([err = DirectAds::ShowError(code)](DirectFullScreenAd& ad) { ad.OnAdFailedToShow.Raise(err); });
  };
  if (state_ != State::Loaded) return fail(state_ == State::Used ? 11 : 10);
  AdOverlay& overlay = AdSimulator::Overlay();
  if (overlay.IsFullScreenUp()) return fail(12);
  // An advert loaded before the cap began is kept for later, not used up.
  if (!rewarded_ && AdSimulator::FullScreenCapHolds()) return fail(14);
  state_ = State::Used;  // one show per load, whether it succeeds or not
  if (AdSimulator::settings().showFailure) return fail(13);
  std::weak_ptr<DirectFullScreenAd> weak = weak_from_this();
  FullScreenAdvert advert;
  advert.kind = rewarded_ ? FullScreenAdvert::Kind::Rewarded : FullScreenAdvert::Kind::Interstitial;
  advert.network = "direct network";
  advert.onShown = [weak] {
    if (auto self = weak.lock())
      self->Deliver([](DirectFullScreenAd& ad) {
        ad.OnAdOpening.Raise();
        ad.OnPaidEvent.Raise(DirectAdValue{"USD", 12000});
      });
  };
  advert.onReward = [weak] {
    if (auto self = weak.lock(); self && !self->Silent()) self->Earned();
  };
  advert.onClosed = [weak] {
    if (auto self = weak.lock()) self->Deliver([](DirectFullScreenAd& ad) { ad.OnAdClosed.Raise(); });
  };
  overlay.ShowFullScreen(std::move(advert));
}

void DirectFullScreenAd::Destroy() {
  DirectAds::Record(rewarded_ ? "DestroyRewarded" : "DestroyInterstitial", adUnitId_);
  state_ = State::Destroyed;
}

std::shared_ptr<DirectInterstitialAd> DirectInterstitialAd::Create(const std::string& adUnitId) {
  DirectAds::Record("CreateInterstitial", adUnitId);
  return std::shared_ptr<DirectInterstitialAd>(new DirectInterstitialAd(adUnitId));
}

std::shared_ptr<DirectRewardedAd> DirectRewardedAd::Create(const std::string& adUnitId) {
  DirectAds::Record("CreateRewarded", adUnitId);
  return std::shared_ptr<DirectRewardedAd>(new DirectRewardedAd(adUnitId));
}

void DirectRewardedAd::Earned() {
  // Deliver passes the object itself, and this override runs only on a DirectRewardedAd, so the
  // cast below holds.
  Deliver([](DirectFullScreenAd& ad) {
    static_cast<DirectRewardedAd&>(ad).OnUserEarnedReward.Raise(DirectReward{"coins", 1});
  });
}
