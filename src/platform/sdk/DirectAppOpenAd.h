// An app-open advert of the simulated direct network: loaded through a static call with a
// completion callback, shown once as a full-screen AdOverlay advert, with its notifications
// (dismissed, failed to present, presented, impression, paid) through the main-thread queue.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/sdk/DirectAdRequest.h"
#include "platform/sdk/DirectAdTypes.h"

class DirectAppOpenAd : public std::enable_shared_from_this<DirectAppOpenAd> {
 public:
  // Receives the advert, or null and the error (valid during the call only).
  using LoadCallback = std::function<void(std::shared_ptr<DirectAppOpenAd> ad, const DirectAdError* error)>;
  static void Load(const std::string& adUnitId, DirectScreenOrientation orientation, const DirectAdRequest& request,
                   LoadCallback onLoaded);
  DirectAppOpenAd(const DirectAppOpenAd&) = delete;
  DirectAppOpenAd& operator=(const DirectAppOpenAd&) = delete;

  Event<> OnAdDismissed;
  Event<const DirectAdError&> OnAdFailedToPresent;
  Event<> OnAdPresented;
  Event<> OnAdImpressionRecorded;
  Event<const DirectAdValue&> OnAdPaid;

  // Shows the advert once; a second show, or one while another advert is up, fails to present.
  void Show();
  void Destroy();
  const std::string& adUnitId() const { return adUnitId_; }

 private:
  explicit DirectAppOpenAd(std::string adUnitId);
  bool Silent() const;
  void Deliver(std::function<void(DirectAppOpenAd&)> fn);

  std::string adUnitId_;
  bool used_ = false;
  bool destroyed_ = false;
  long generation_;
};
