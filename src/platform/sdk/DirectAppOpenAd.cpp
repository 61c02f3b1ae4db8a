// The direct network's app-open advert: load with a completion callback, show once.
// Leans on DirectAds for answers, AdSimulator for time and queue, AdOverlay for the screen.
#include "platform/sdk/DirectAppOpenAd.h"

#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/DirectAds.h"

// Turns a load request into a one-use advert object and relays what happens on the overlay as
// events. Load waits out the latency and the cap, then creates the object only on a fill; Show
// runs its refusal checks and hands the overlay callbacks that lead back through Deliver. The
// generation taken at construction lets Silent mute objects from before a reset.
DirectAppOpenAd::DirectAppOpenAd(std::string adUnitId)
    : adUnitId_(std::move(adUnitId)), generation_(DirectAds::generation()) {}

bool DirectAppOpenAd::Silent() const { return destroyed_ || generation_ != DirectAds::generation(); }

// Silent is tested when the queue runs fn, not when it is queued, so a Destroy in between still
// suppresses the event. The captured shared pointer keeps the object alive until then.
void DirectAppOpenAd::Deliver(std::function<void(DirectAppOpenAd&)> fn) {
  AdSimulator::Notify([self = shared_from_this(), fn = std::move(fn)] {
    if (!self->Silent()) fn(*self);
  });
}

void DirectAppOpenAd::Load(const std::string& adUnitId, DirectScreenOrientation, const DirectAdRequest& request,
                           LoadCallback onLoaded) {
  DirectAds::Record("LoadAppOpen", adUnitId, &request);
  const long generation = DirectAds::generation();
  AdSimulator::After(AdSimulator::settings().directLatency, [adUnitId, generation, onLoaded = std::move(onLoaded)] {
    // The frequency cap: the load is answered only once an app-open advert may be shown again.
    AdSimulator::WhenUncapped([adUnitId, generation, onLoaded] {
      if (generation != DirectAds::generation()) return;
      auto error = DirectAds::DecideLoad(adUnitId);
      std::shared_ptr<DirectAppOpenAd> ad;
      if (!error) ad = std::shared_ptr<DirectAppOpenAd>(new DirectAppOpenAd(adUnitId));
      AdSimulator::Notify([ad, error, onLoaded] {
        if (onLoaded) onLoaded(ad, error ? &*error : nullptr);
      });
    });
  });
}

void DirectAppOpenAd::Show() {
  DirectAds::Record("ShowAppOpen", adUnitId_);
  if (Silent()) return;
  auto fail = [this](int code) {
    Deliver([err = DirectAds::ShowError(code)](DirectAppOpenAd& ad) { ad.OnAdFailedToPresent.Raise(err); });
  };
  if (used_) return fail(11);
  AdOverlay& overlay = AdSimulator::Overlay();
  if (overlay.IsFullScreenUp()) return fail(12);
  if (AdSimulator::FullScreenCapHolds()) return fail(14);
  // The refusals above for 12 and 14 leave the advert usable for another try. From here it is
  // spent, so a simulated failure reports 13 and the next Show reports 11.
  used_ = true;
  if (AdSimulator::settings().showFailure) return fail(13);
  // The overlay's callbacks hold the object weakly, so they do not keep it alive; once its owners
  // let go, they do nothing.
  std::weak_ptr<DirectAppOpenAd> weak = weak_from_this();
  FullScreenAdvert advert;
  advert.kind = FullScreenAdvert::Kind::AppOpen;
  advert.network = "direct network";
  advert.onShown = [weak] {
    if (auto self = weak.lock())
      self->Deliver([](DirectAppOpenAd& ad) {
        ad.OnAdPresented.Raise();
        ad.OnAdImpressionRecorded.Raise();
        ad.OnAdPaid.Raise(DirectAdValue{"USD", 8500});
      });
  };
  advert.onClosed = [weak] {
    if (auto self = weak.lock()) self->Deliver([](DirectAppOpenAd& ad) { ad.OnAdDismissed.Raise(); });
  };
  overlay.ShowFullScreen(std::move(advert));
}

void DirectAppOpenAd::Destroy() {
  DirectAds::Record("DestroyAppOpen", adUnitId_);
  destroyed_ = true;
}
