// Unlocks and rewards: buying a locked item with coins, unlocking one with a rewarded video,
// 2000 coins for a video, and the reward-completion handler. Every change is saved at once.
#include "dressup/DressUpMode.h"

#include "ads/MyAdsManager.h"
#include "kit/CoinCount.h"
#include "kit/ItemInfo.h"
#include "kit/UnlockBurst.h"
#include "platform/audio/AudioSource.h"
#include "progress/CoinBalance.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

// Two paths end in the same place. A coin purchase settles within one call, while a video is only
// requested here and its reward lands later in OnRewardedVideoComplete, which relies on rewardType
// and the remembered temp fields to know what was earned. Both clear the item's lock and write the
// lock list through UnlockItemAt. Selecting the item again then puts it on.
void DressUpMode::UnlockCoinsItem(ItemInfo& item) {
  SaveData& save = SaveData::Instance();
  if (save.Coins >= item.requiredCoins) {
    const int32_t before = save.Coins;
    item.isLocked = false;
    save.Coins -= item.requiredCoins;
    UnlockSingleItem();
    if (purchaseSFX) purchaseSFX->Play();
    // The lock must be cleared by now: CheckSelectedItem runs again and would otherwise start a
    // second purchase instead of dressing the character.
    SelectItem(selectedIndex);
    CoinCount::Show(TotalCoins, before, save.Coins);
    UnlockBurst::At(item.gameObject());
  } else if (uIElements.CoinNotAvailablePanel) {
    uIElements.CoinNotAvailablePanel->SetActive(true);
  }
}

void DressUpMode::UnlockSingleItem() { UnlockItemAt(selectedItem, selectedIndex); }

void DressUpMode::UnlockItemAt(int category, int index) {
  if (std::vector<bool>* locks = LockList(category))
    if (index >= 0 && static_cast<size_t>(index) < locks->size()) (*locks)[index] = false;
  ShowBalance();
  Kite_SaveLoad::SaveProgress();
}

void DressUpMode::CheckVideoStatus() {
  MyAdsManager* ads = MyAdsManager::Instance();
  if (ads && ads->IsRewardedAvailable())
    ads->ShowRewardedVideos();
  else if (uIElements.VideoNotAvailablePanel)
    uIElements.VideoNotAvailablePanel->SetActive(true);
}

void DressUpMode::GetRewardedCoins() {
  // Set before the request, because a tap on an item leaves SelectionItem here.
  rewardType = RewardType::Coins;
  CheckVideoStatus();
}

void DressUpMode::OnRewardedVideoComplete() {
  if (rewardType == RewardType::Coins) {
    const int32_t before = SaveData::Instance().Coins;
    CreditCoins(SaveData::Instance().Coins, kVideoCoins);
    ShowBalance();
    Kite_SaveLoad::SaveProgress();
    CoinCount::Show(TotalCoins, before, SaveData::Instance().Coins);
  } else if (rewardType == RewardType::SelectionItem) {
    // Cleared before SelectItemAt, or the selection would take the video branch again.
    if (tempItem) tempItem->isLocked = false;
    // The remembered category and position, not whatever is open now.
    bool remembered = variant_->IsCategory(tempCategory);
    int category = remembered ? tempCategory : selectedItem;
    int index = remembered ? tempIndex : selectedIndex;
    UnlockItemAt(category, index);
    SelectItemAt(category, index);
    ItemInfo* unlocked = tempItem;
    if (!unlocked && variant_->IsCategory(category) && index >= 0 &&
        static_cast<size_t>(index) < categories[category].List.size())
      unlocked = categories[category].List[index];
    if (unlocked) UnlockBurst::At(unlocked->gameObject());
  }
  GetItemsInfo();
  // Comes after SelectItemAt, which sets rewardType back to SelectionItem through
  // CheckSelectedItem.
  rewardType = RewardType::none;
  if (purchaseSFX) purchaseSFX->Play();
}
