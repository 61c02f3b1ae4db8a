// The advertising façade over the two simulated ad networks (platform/sdk). Screens use only
// Instance(), IsInterstitialAvailable, ShowInterstitialAds, IsRewardedAvailable,
// ShowRewardedVideos and onRewardedVideoAdCompletedEvent.
// (Interface fixed for the screens; the rest of the class is completed with the ad networks.)
#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class MyAdsManager : public Component {
 public:
  using actionRewardedCompleted = std::function<void()>;

  // Reward-completion event: listeners are (owner, tag) pairs; see Event.
  Event<> onRewardedVideoAdCompletedEvent;
  static inline MyAdsManager* instance = nullptr;
  // The façade; looks it up in the loaded scenes when `instance` is empty.
  static MyAdsManager* Instance();

  bool IsInterstitialAvailable();
  void ShowInterstitialAds();
  bool IsRewardedAvailable();
  void ShowRewardedVideos();
  void ShowRewardedVideos(actionRewardedCompleted actionToCall);

  std::string TypeName() const override { return "MyAdsManager"; }
};
