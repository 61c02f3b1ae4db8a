// One item button of a dress-up strip, or one mode card of the mode selection: its pictures,
// badges, price label and lock data. Plain fields, no operations; the screens that own the
// buttons read and redraw them. Leans only on the widget types.
#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ItemInfo : public Component {
 public:
  Button* itemBtn = nullptr;       // absent: the item is never wired for taps
  Image* itemIcon = nullptr;       // the item's picture
  Image* btnBG = nullptr;          // selected / default background
  GameObject* LockIcon = nullptr;  // switched by the mode selection only
  GameObject* videoSlot = nullptr;  // badge: unlocks by a rewarded video (may be absent)
  GameObject* coinSlot = nullptr;   // badge: unlocks for coins (may be absent)
  Text* unlockCoins = nullptr;      // the price inside the coin badge (may be absent)
  bool isLocked = false;            // laid-out default; replaced by the saved lock state
  bool videoUnlock = false;         // takes precedence over coinsUnlock
  bool coinsUnlock = false;
  int32_t requiredCoins = 0;

  std::string TypeName() const override { return "ItemInfo"; }
  std::string Describe() const override {
    return isLocked ? (videoUnlock ? "locked (video)" : coinsUnlock ? "locked (" + std::to_string(requiredCoins) + " coins)" : "locked")
                    : "unlocked";
  }
  void Reflect(Reflector& r) override {
    r.Field("itemBtn", itemBtn);
    r.Field("itemIcon", itemIcon);
    r.Field("btnBG", btnBG);
    r.Field("LockIcon", LockIcon);
    r.Field("videoSlot", videoSlot);
    r.Field("coinSlot", coinSlot);
    r.Field("unlockCoins", unlockCoins);
    r.Field("isLocked", isLocked);
    r.Field("videoUnlock", videoUnlock);
    r.Field("coinsUnlock", coinsUnlock);
    r.Field("requiredCoins", requiredCoins);
  }
};
