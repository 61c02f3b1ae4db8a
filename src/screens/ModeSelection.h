// The mode selection screen: one card per dress-up mode (ItemInfo components in LoadLevel
// order). An unlocked card starts matchmaking for its mode, a locked card for sale is bought
// with coins, and a button trades a rewarded video for 2000 coins. The cards' lock state lives
// in SaveData.ModeProps. Leans on ItemInfo, SaveData, Kite_SaveLoad, LoadingScene and the ads
// façade's reward event.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class AudioSource;
class GameObject;
class Image;
class ItemInfo;
class Text;

class ModeSelection : public Component {
 public:
  enum class RewardType : int { none = 0, Coins = 1, SelectionItem = 2 };

  // Coins granted by a rewarded video watched on this screen.
  static constexpr int kRewardedCoins = 2000;

  static inline ModeSelection* instance = nullptr;  // the first screen created; nothing reads it
  GameObject* LoadingPanel = nullptr;
  GameObject* notEnoughPanel = nullptr;
  GameObject* videoNotAvalible = nullptr;
  std::vector<ItemInfo*> itemInfo;  // card i is mode index i
  Text* totalCoins = nullptr;
  Image* fillBar = nullptr;
  AudioSource* purchaseSFX = nullptr;
  int selectedIndex = 0;
  RewardType rewardType = RewardType::none;

  // A tap on card i: start matchmaking for an unlocked mode, or buy a coin-locked card.
  void SelectItem(int i);
  // The free-coins button.
  void GetRewardedCoins();
  void CheckVideoStatus();
  // Leaves to the scene named `str` behind the bar.
  void back(std::string str);
  void ShowInterStitial();
  // Listener of the façade's reward event.
  void OnRewardedVideoComplete();

  std::string TypeName() const override { return "ModeSelection"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetInitialProps();
  void GetItemsInfo();
  void ShowCoins();
};
