// What the direct network's interstitial and rewarded ad objects share: one unit, load after the
// latency, show once per load through AdOverlay, notifications through the main-thread queue.
// An object that was destroyed (or made before a reset) stays silent.
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/sdk/DirectAdRequest.h"
#include "platform/sdk/DirectAdTypes.h"

class DirectFullScreenAd : public std::enable_shared_from_this<DirectFullScreenAd> {
 public:
  virtual ~DirectFullScreenAd() = default;
  DirectFullScreenAd(const DirectFullScreenAd&) = delete;
  DirectFullScreenAd& operator=(const DirectFullScreenAd&) = delete;

  Event<> OnAdLoaded;
  Event<const DirectAdError&> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<const DirectAdError&> OnAdFailedToShow;
  Event<const DirectAdValue&> OnPaidEvent;

  // Starts a load; a load still in flight is replaced. OnAdLoaded or OnAdFailedToLoad follows.
  void LoadAd(const DirectAdRequest& request);
  bool IsLoaded() const { return state_ == State::Loaded; }
  // Shows the loaded advert once; otherwise OnAdFailedToShow follows.
  void Show();
  // Releases the object: nothing it started notifies any more.
  void Destroy();
  bool destroyed() const { return state_ == State::Destroyed; }
  const std::string& adUnitId() const { return adUnitId_; }

 protected:
  DirectFullScreenAd(std::string adUnitId, bool rewarded);
  // The advert ran to its end (rewarded objects grant here).
  virtual void Earned() {}
  bool Silent() const;
  // Draws the answer of the load in flight and notifies it.
  void AnswerLoad();
  // Queues fn(self) unless the object has gone silent by the time it runs.
  void Deliver(std::function<void(DirectFullScreenAd&)> fn);

 private:
  enum class State { Idle, Loading, Loaded, Used, Destroyed };
  std::string adUnitId_;
  bool rewarded_;
  State state_ = State::Idle;
  long loadToken_ = 0;
  long generation_;
};

class DirectInterstitialAd : public DirectFullScreenAd {
 public:
  static std::shared_ptr<DirectInterstitialAd> Create(const std::string& adUnitId);

 private:
  explicit DirectInterstitialAd(std::string adUnitId) : DirectFullScreenAd(std::move(adUnitId), false) {}
};

class DirectRewardedAd : public DirectFullScreenAd {
 public:
  Event<const DirectReward&> OnUserEarnedReward;
  static std::shared_ptr<DirectRewardedAd> Create(const std::string& adUnitId);

 protected:
  void Earned() override;

 private:
  explicit DirectRewardedAd(std::string adUnitId) : DirectFullScreenAd(std::move(adUnitId), true) {}
};
