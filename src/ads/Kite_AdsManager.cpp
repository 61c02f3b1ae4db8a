// The challenges' advertising calls: empty on purpose, the game's adverts go through MyAdsManager.
// Leans on nothing.
#include "ads/Kite_AdsManager.h"

void Kite_AdsManager::ShowInterstitial(int, std::string) {}
void Kite_AdsManager::ShowRewardedVideo(int, std::string) {}
void Kite_AdsManager::ShowBanner(int, std::string) {}
void Kite_AdsManager::HideBanner() {}
void Kite_AdsManager::RemoveAdvertisements() {}
