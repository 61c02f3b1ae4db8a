// Mode selection: cards joined with SaveData.ModeProps, coin unlocks, the free-coins video and
// the reward-type rule (a card tapped before the reward arrives turns the reward into nothing).
#include "screens/ModeSelection.h"

#include "ads/MyAdsManager.h"
#include "analytics/GAManager.h"
#include "kit/CoinCount.h"
#include "kit/ItemInfo.h"
#include "kit/LoadingScene.h"
#include "kit/UnlockBurst.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/CoinBalance.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/ProgressOnce.h"
#include "progress/SaveData.h"

// Joins the mode cards with the saved lock states and handles what the player does with them.
// Start loads the progress, matches cards and saved entries by index, wires the taps and draws
// locks and balance. A tap ends in SelectItem, which opens the mode or sells the card. A rewarded
// video reports back through an event, and rewardType, set by the player's last action, decides
// whether it pays coins. A lock is held both on the card and in SaveData.ModeProps, so a purchase
// changes both.
void ModeSelection::Awake() {
  if (!instance) instance = this;
}

void ModeSelection::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Listens only while the screen is enabled; OnDisable removes the listener by the same key. A
// reward reported while the screen is disabled is therefore not credited here.
void ModeSelection::OnEnable() {
  if (MyAdsManager* ads = MyAdsManager::Instance())
    ads->onRewardedVideoAdCompletedEvent.Add(this, [this] { OnRewardedVideoComplete(); });
}

void ModeSelection::OnDisable() {
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->onRewardedVideoAdCompletedEvent.Remove(this);
}

void ModeSelection::Start() {
  LogDesign("ModeSelection:Show");
  // Has to come first: SetInitialProps reads the saved entries and ends by saving, so running it
  // before the load would work on a record that is not filled yet.
  LoadProgressOnce();
  SetInitialProps();
  GetItemsInfo();
  ShowCoins();
}

void ModeSelection::SetInitialProps() {
  auto& modeProps = SaveData::Instance().ModeProps;
  // Only missing entries are added, with the card's laid-out lock; saved entries win.
  for (size_t i = modeProps.size(); i < itemInfo.size(); ++i) {
    ::ModeProps entry;
    // An empty card position still gets an entry, locked, so that entry i keeps belonging to card
    // i. With 3 saved entries and 4 cards, only index 3 is added.
    entry.isLocked = itemInfo[i] ? itemInfo[i]->isLocked : true;
    modeProps.push_back(entry);
  }
  // The loop above made modeProps at least as long as itemInfo, so each card index has an entry to
  // copy from.
  for (size_t i = 0; i < itemInfo.size(); ++i)
    if (itemInfo[i]) itemInfo[i]->isLocked = modeProps[i].isLocked;
  for (size_t i = 0; i < itemInfo.size(); ++i) {
    if (!itemInfo[i] || !itemInfo[i]->itemBtn) continue;
    // Each listener needs its own copy of the number, since i moves on and is gone by the time of
    // a tap.
    int index = static_cast<int>(i);
    itemInfo[i]->itemBtn->onClick.AddListener([this, index] {
      selectedIndex = index;
      SelectItem(index);
    });
  }
  Kite_SaveLoad::SaveProgress();
}

void ModeSelection::GetItemsInfo() {
  for (ItemInfo* card : itemInfo) {
    if (!card) continue;
    if (card->isLocked) {
      if (card->LockIcon) card->LockIcon->SetActive(true);
      // A locked card that is not for sale keeps its coin slot as laid out; only an unlocked card
      // has it hidden.
      if (card->coinsUnlock && card->coinSlot) {
        card->coinSlot->SetActive(true);
        if (card->unlockCoins) card->unlockCoins->text = std::to_string(card->requiredCoins);
      }
    } else {
      if (card->LockIcon) card->LockIcon->SetActive(false);
      if (card->coinSlot) card->coinSlot->SetActive(false);
    }
  }
}

void ModeSelection::ShowCoins() {
  if (totalCoins) totalCoins->text = std::to_string(SaveData::Instance().Coins);
}

void ModeSelection::SelectItem(int i) {
  // Set before the index check, so even a number without a card cancels a pending coin reward.
  rewardType = RewardType::SelectionItem;
  // A number without a card (only reachable through the driver) changes nothing else.
  if (i < 0 || static_cast<size_t>(i) >= itemInfo.size() || !itemInfo[i]) return;
  ItemInfo* card = itemInfo[i];
  SaveData& save = SaveData::Instance();
  if (!card->isLocked) {
    if (LoadingPanel) LoadingPanel->SetActive(true);
    // Must be set before the load starts, because the matchmaking layout reads selectedLevel while
    // its scene is being built.
    GameManager::Instance().selectedLevel = i;
    LogDesign("ModeSelection:SelectedMode:" + std::to_string(i));
    StartCoroutine(LoadingScene("LevelSelection", fillBar), "LoadingScene");
  } else if (card->coinsUnlock) {
    // A balance equal to the price is enough: 500 coins buy a card for 500 and leave 0. If the
    // coins fall short, only the panel opens and nothing is spent.
    if (save.Coins < card->requiredCoins) {
      if (notEnoughPanel) notEnoughPanel->SetActive(true);
    } else {
      // Kept for the count display below, which needs the old and the new balance, for example
      // 2500 and 500 after a purchase for 2000.
      const int32_t before = save.Coins;
      card->isLocked = false;
      if (card->LockIcon) card->LockIcon->SetActive(false);
      if (static_cast<size_t>(i) < save.ModeProps.size()) save.ModeProps[i].isLocked = false;
      save.Coins -= card->requiredCoins;
      // Saved only after both the lock and the coins have changed, so the stored progress does not
      // hold one without the other.
      Kite_SaveLoad::SaveProgress();
      if (purchaseSFX) purchaseSFX->Play();
      ShowCoins();
      CoinCount::Show(totalCoins, before, save.Coins);
      UnlockBurst::At(card->gameObject());
      GetItemsInfo();
      return;
    }
  }
  // Reached when a mode is opened, the coins fall short or a locked card is not for sale; the
  // redraw then shows unchanged locks and balance.
  ShowCoins();
  GetItemsInfo();
}

void ModeSelection::GetRewardedCoins() {
  // Set before the video is requested, because OnRewardedVideoComplete reads it to decide on the
  // payment.
  rewardType = RewardType::Coins;
  CheckVideoStatus();
}

void ModeSelection::CheckVideoStatus() {
  // No ads manager is treated like no available video: the player gets the panel. Called directly,
  // this method leaves rewardType as it was, so the video pays only if coins were already
  // requested.
  MyAdsManager* ads = MyAdsManager::Instance();
  if (ads && ads->IsRewardedAvailable())
    ads->ShowRewardedVideos();
  else if (videoNotAvalible)
    videoNotAvalible->SetActive(true);
}

void ModeSelection::OnRewardedVideoComplete() {
  if (rewardType == RewardType::Coins) {
    const int32_t before = SaveData::Instance().Coins;
    CreditCoins(SaveData::Instance().Coins, kRewardedCoins);
    ShowCoins();
    Kite_SaveLoad::SaveProgress();
    CoinCount::Show(totalCoins, before, SaveData::Instance().Coins);
  }
  // Clears the request, so a second completion event without a new one pays nothing. The sound
  // below plays in either case.
  rewardType = RewardType::none;
  if (purchaseSFX) purchaseSFX->Play();
}

void ModeSelection::back(std::string str) {
  if (LoadingPanel) LoadingPanel->SetActive(true);
  StartCoroutine(LoadingScene(str, fillBar), "LoadingScene");
}

void ModeSelection::ShowInterStitial() {
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->ShowInterstitialAds();
}

void ModeSelection::Reflect(Reflector& r) {
  r.Field("LoadingPanel", LoadingPanel);
  r.Field("notEnoughPanel", notEnoughPanel);
  r.Field("videoNotAvalible", videoNotAvalible);
  r.Record("itemInfo", [this](Reflector& cards) {
    // Cards are listed under their index as text, "0" for the first, which is also the mode number
    // SelectItem takes.
    for (size_t i = 0; i < itemInfo.size(); ++i) cards.Ref(std::to_string(i).c_str(), itemInfo[i]);
  });
  r.Field("totalCoins", totalCoins);
  r.Field("fillBar", fillBar);
  r.Field("purchaseSFX", purchaseSFX);
  r.Field("selectedIndex", selectedIndex);
  r.Field("rewardType", rewardType);
}

const OpTable* ModeSelection::Ops() const {
  static const OpTable ops = OpTable()
                                 .Add("SelectItem", &ModeSelection::SelectItem)
                                 .Add("GetRewardedCoins", &ModeSelection::GetRewardedCoins)
                                 .Add("CheckVideoStatus", &ModeSelection::CheckVideoStatus)
                                 .Add("back", &ModeSelection::back)
                                 .Add("ShowInterStitial", &ModeSelection::ShowInterStitial)
                                 .Add("OnRewardedVideoComplete", &ModeSelection::OnRewardedVideoComplete);
  return &ops;
}
