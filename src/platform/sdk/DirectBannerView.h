// A banner of the simulated direct network: created for a unit, size and position, loads on
// request and, once loaded, shows itself as a strip of AdOverlay until hidden or destroyed.
// Notifications come through the main-thread queue; a destroyed view stays silent and hidden.
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/sdk/DirectAdRequest.h"
#include "platform/sdk/DirectAdTypes.h"

class DirectBannerView : public std::enable_shared_from_this<DirectBannerView> {
 public:
  static std::shared_ptr<DirectBannerView> Create(const std::string& adUnitId, DirectAdSize size,
                                                  DirectAdPosition position);
  DirectBannerView(const DirectBannerView&) = delete;
  DirectBannerView& operator=(const DirectBannerView&) = delete;

  Event<> OnAdLoaded;
  Event<const DirectAdError&> OnAdFailedToLoad;
  Event<> OnAdClicked;
  Event<const DirectAdValue&> OnPaidEvent;

  void LoadAd(const DirectAdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const;
  bool destroyed() const { return destroyed_; }
  const std::string& adUnitId() const { return adUnitId_; }
  DirectAdSize size() const { return size_; }
  DirectAdPosition position() const { return position_; }

 private:
  DirectBannerView(std::string adUnitId, DirectAdSize size, DirectAdPosition position);
  bool Silent() const;
  void Refresh();

  std::string adUnitId_;
  DirectAdSize size_;
  DirectAdPosition position_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  long loadToken_ = 0;
  long generation_;
};
