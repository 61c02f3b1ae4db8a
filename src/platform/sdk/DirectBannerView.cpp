// The direct network's banner view: load after the latency, visible once loaded unless hidden.
// Leans on DirectAds for answers, AdSimulator for time and queue, AdOverlay for the strip.
#include "platform/sdk/DirectBannerView.h"

#include "platform/engine/Debug.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/DirectAds.h"

namespace {
// Runs a banner from creation through loading to its strip on the overlay. The loaded, hidden and
// destroyed flags change independently, and Refresh turns them into one show or hide call, so a
// method that changes a flag must call it afterwards. Each load takes a number from this counter,
// shared by all views, and its answer counts only while the view still holds that number.
// Numbering starts at 1, leaving 0 for a view that has not loaded.
long g_nextToken = 1;

BannerPlacement PlacementOf(DirectAdPosition p) {
  // The strip has no left or right, so TopLeft and TopRight become Top, and positions not listed
  // go to the bottom.
  switch (p) {
    case DirectAdPosition::Top:
    case DirectAdPosition::TopLeft:
    case DirectAdPosition::TopRight: return BannerPlacement::Top;
    case DirectAdPosition::Center: return BannerPlacement::Center;
    default: return BannerPlacement::Bottom;
  }
}
}  // namespace

DirectBannerView::DirectBannerView(std::string adUnitId, DirectAdSize size, DirectAdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position), generation_(DirectAds::generation()) {}

std::shared_ptr<DirectBannerView> DirectBannerView::Create(const std::string& adUnitId, DirectAdSize size,
                                                           DirectAdPosition position) {
  DirectAds::Record("CreateBanner", adUnitId);
  return std::shared_ptr<DirectBannerView>(new DirectBannerView(adUnitId, size, position));
}

bool DirectBannerView::Silent() const { return destroyed_ || generation_ != DirectAds::generation(); }

void DirectBannerView::LoadAd(const DirectAdRequest& request) {
  DirectAds::Record("LoadBanner", adUnitId_, &request);
  if (Silent()) return;
  const long token = loadToken_ = g_nextToken++;
  std::weak_ptr<DirectBannerView> weak = weak_from_this();
  AdSimulator::After(AdSimulator::settings().directLatency, [weak, token] {
    auto self = weak.lock();
    // If a view loads with token 5 and again with token 6, the answer for 5 stops here and only 6
    // changes the state.
    if (!self || self->Silent() || self->loadToken_ != token) return;
    auto error = DirectAds::DecideLoad(self->adUnitId_);
    // A failed reload also clears an earlier success, and Refresh then takes the strip down.
    self->loaded_ = !error;
    self->Refresh();
    AdSimulator::Notify([self, error] {
      if (self->Silent()) return;
      if (error) {
        self->OnAdFailedToLoad.Raise(*error);
      } else {
        self->OnAdLoaded.Raise();
        self->OnPaidEvent.Raise(DirectAdValue{"USD", 400});
      }
    });
  });
}

void DirectBannerView::Show() {
  DirectAds::Record("ShowBanner", adUnitId_);
  if (destroyed_) {
    Debug::LogWarning("direct network: banner view of \"" + adUnitId_ + "\" was destroyed; Show does nothing");
    return;
  }
  // Showing before the load ends is allowed: the flag is kept and the strip appears when the load
  // fills. Hiding early works the same way.
  hidden_ = false;
  Refresh();
}

void DirectBannerView::Hide() {
  DirectAds::Record("HideBanner", adUnitId_);
  hidden_ = true;
  Refresh();
}

void DirectBannerView::Destroy() {
  DirectAds::Record("DestroyBanner", adUnitId_);
  destroyed_ = true;
  Refresh();
}

bool DirectBannerView::IsVisible() const {
  return loaded_ && !hidden_ && !destroyed_ && AdSimulator::Overlay().IsBannerVisible(AdOverlay::kDirectBanner);
}

void DirectBannerView::Refresh() {
  AdOverlay& overlay = AdSimulator::Overlay();
  // Silent() also covers a reset, so a view from an older generation can only hide its strip, even
  // after Show.
  if (!loaded_ || hidden_ || Silent()) {
    overlay.HideBanner(AdOverlay::kDirectBanner, this);
    return;
  }
  BannerLook look;
  look.placement = PlacementOf(position_);
  look.height = static_cast<float>(size_.height);
  look.background = Color::Hex(0x1d1d2b);
  std::weak_ptr<DirectBannerView> weak = weak_from_this();
  look.onClicked = [weak] {
    if (auto self = weak.lock())
      AdSimulator::Notify([self] {
        if (!self->Silent()) self->OnAdClicked.Raise();
      });
  };
  overlay.ShowBanner(AdOverlay::kDirectBanner, this, look);
}
