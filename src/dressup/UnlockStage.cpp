/*
 * Carries out unlocks and coin rewards on the visit that the mode owns. A coin purchase and a
 * video reward for an item both end in UnlockItemAt, which records the unlock, pays completed sets
 * and sees to the save. Video rewards take two steps: `rewardType` is set on the mode before the
 * video is requested, and OnRewardedVideoComplete reads it later to choose the reward.
 */
#include "dressup/UnlockStage.h"

#include "ads/MyAdsManager.h"
#include "dressup/DressUpMode.h"
#include "dressup/DressingStage.h"
#include "dressup/ShowToast.h"
#include "kit/CoinCount.h"
#include "kit/CollectionBook.h"
#include "kit/ItemInfo.h"
#include "kit/UnlockBurst.h"
#include "platform/audio/AudioSource.h"
#include "progress/Collections.h"
#include "progress/Kite_SaveLoad.h"

void UnlockStage::UnlockCoinsItem(ItemInfo& item) {
  DressUpVisit& visit = m_.visit();
  // Taken before the price, so the label counts the net change: 500 coins, a price of 300 and a
  // set prize of 1000 count from 500 to 1200.
  const int32_t before = visit.Coins();
  if (!visit.Spend(item.requiredCoins)) {
    m_.uIElements.CoinNotAvailablePanel->SetActive(true);
    return;
  }
  item.isLocked = false;
  // Unlocks the mode's current selection, not `item` itself, so the two must be the same piece.
  UnlockSingleItem();
  m_.purchaseSFX->Play();
  m_.SelectItem(m_.selectedIndex);
  CoinCount::Show(m_.TotalCoins, before, visit.Coins());
  UnlockBurst::At(item.gameObject());
}

void UnlockStage::UnlockSingleItem() { UnlockItemAt(m_.selectedItem, m_.selectedIndex); }

void UnlockStage::UnlockItemAt(int category, int index) {
  m_.visit().Unlock(category, index);
  // A set that this piece completes pays at once; that save carries the unlock, the price and the
  // prize together, so no restart can lose the one or pay the other twice.
  const std::vector<const Collections::Set*> paid = Collections::PayCompleted();
  // With no set paid there was no payout save, so the unlock is saved here.
  if (paid.empty()) Kite_SaveLoad::SaveProgress();
  m_.ShowBalance();
  for (const Collections::Set* set : paid) {
    UnlockBurst::At(m_.collectionBook->button);
    ShowToast::showToastMessage(set->name + " complete! +" + std::to_string(set->prize) + " coins");
  }
}

void UnlockStage::CheckVideoStatus() {
  MyAdsManager* ads = MyAdsManager::Instance();
  if (ads && ads->IsRewardedAvailable())
    ads->ShowRewardedVideos();
  else
    m_.uIElements.VideoNotAvailablePanel->SetActive(true);
}

void UnlockStage::GetRewardedCoins() {
  // Set before the request, because the completion handler picks the reward by it.
  m_.rewardType = DressUpMode::RewardType::Coins;
  CheckVideoStatus();
}

void UnlockStage::OnRewardedVideoComplete() {
  DressUpVisit& visit = m_.visit();
  if (m_.rewardType == DressUpMode::RewardType::Coins) {
    const int32_t before = visit.Coins();
    visit.Credit(DressUpMode::kVideoCoins);
    m_.ShowBalance();
    Kite_SaveLoad::SaveProgress();
    CoinCount::Show(m_.TotalCoins, before, visit.Coins());
  } else if (m_.rewardType == DressUpMode::RewardType::SelectionItem) {
    if (m_.tempItem) m_.tempItem->isLocked = false;
    // The remembered category and position, not whatever is open now.
    const bool remembered = m_.variant().IsCategory(m_.tempCategory);
    const int category = remembered ? m_.tempCategory : m_.selectedItem;
    const int index = remembered ? m_.tempIndex : m_.selectedIndex;
    const int32_t before = visit.Coins();
    UnlockItemAt(category, index);
    m_.dressing().SelectItemAt(category, index);
    // A set that the piece completed has paid its prize.
    CoinCount::Show(m_.TotalCoins, before, visit.Coins());
    ItemInfo* unlocked = m_.tempItem;
    // Without a remembered item the burst falls back to the list entry; an index outside the list
    // shows no burst.
    if (!unlocked && m_.variant().IsCategory(category) && index >= 0 &&
        static_cast<size_t>(index) < m_.categories[category].List.size())
      unlocked = m_.categories[category].List[index];
    if (unlocked) UnlockBurst::At(unlocked->gameObject());
  }
  m_.dressing().GetItemsInfo();
  // Cleared after use, so a repeated completion grants nothing until another reward is requested.
  m_.rewardType = DressUpMode::RewardType::none;
  m_.purchaseSFX->Play();
}
