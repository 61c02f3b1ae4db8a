// The level-based challenges' advertising calls. Every operation returns at once and does
// nothing; callers pass their own sequence number and a label of the calling screen.
#pragma once
#include <string>

class Kite_AdsManager {
 public:
  static void ShowInterstitial(int sequenceID, std::string SceneName);
  static void ShowRewardedVideo(int sequenceID, std::string SceneName);
  static void ShowBanner(int sequenceID, std::string SceneName);
  static void HideBanner();
  static void RemoveAdvertisements();
};
