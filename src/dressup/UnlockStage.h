// Unlocks and rewards of a visit: buying a locked item with coins, unlocking one with a rewarded
// video, 2000 coins for a video, and the handler of a completed video. Every change of the
// visit's locks and coins is saved at once.
#pragma once

class DressUpMode;
class ItemInfo;

class UnlockStage {
 public:
  explicit UnlockStage(DressUpMode& mode) : m_(mode) {}

  void UnlockCoinsItem(ItemInfo& item);
  void UnlockSingleItem();
  void CheckVideoStatus();
  void GetRewardedCoins();
  void OnRewardedVideoComplete();

 private:
  void UnlockItemAt(int category, int index);

  DressUpMode& m_;
};
