// Interstitials inside a mode: unconditional requests at submission and when leaving, a paced
// one while dressing (never in a visit's first 45 s, then at most once per 45 s, announced by
// AdPanel for 2 s), and the advert button, which locks itself for 45 s at each press.
#include "dressup/DressUpMode.h"

#include "ads/MyAdsManager.h"

void DressUpMode::ShowInterstitial() {
  if (MyAdsManager::instance) MyAdsManager::instance->ShowInterstitialAds();
}

Coroutine DressUpMode::AdDelay(float _Delay) {
  co_await WaitForSeconds(_Delay);
  canShowInterstitial = !canShowInterstitial;
}

void DressUpMode::CheckInterstitialAD() {
  MyAdsManager* ads = MyAdsManager::Instance();
  if (!ads || !ads->IsInterstitialAvailable()) return;
  if (!canShowInterstitial) return;
  canShowInterstitial = !canShowInterstitial;
  StartCoroutine(AdDelay(45), "AdDelay");
  StartCoroutine(ShowInterstitialAD(), "ShowInterstitialAD");
}

Coroutine DressUpMode::ShowInterstitialAD() {
  if (GameObject* panel = uIElements.AdPanel) {
    panel->SetActive(true);
    co_await WaitForSeconds(2);
    panel->SetActive(false);
  }
  ShowInterstitial();
}

void DressUpMode::ShowAd() {
  if (!ADTime) return;
  StartCoroutine(AdDelay(), "AdDelay");
  ADTime = false;
  StartCoroutine(ADTimeCounter(), "ADTimeCounter");
}

Coroutine DressUpMode::AdDelay() {
  MyAdsManager* ads = MyAdsManager::instance;
  if (!ads || !ads->IsInterstitialAvailable()) co_return;
  GameObject* panel = uIElements.AdPanel;
  if (panel) panel->SetActive(true);
  co_await WaitForSecondsRealtime(1);
  if (panel) panel->SetActive(false);
  ShowInterstitial();
}

Coroutine DressUpMode::ADTimeCounter() {
  co_await WaitForSeconds(45);
  ADTime = true;
}
