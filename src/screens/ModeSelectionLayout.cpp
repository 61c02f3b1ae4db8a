// Layout of "ModeSelection": four mode cards (ItemInfo, in LoadLevel order) with pictures, lock
// and price badges, the coin balance, the free-coins video button, the back button and the
// not-enough-coins, no-video and loading panels. Leans on ScreenKit and ModeSelection.
#include "kit/ItemInfo.h"
#include "kit/ScreenKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "progress/GameManager.h"
#include "progress/SaveData.h"
#include "screens/Layouts.h"
#include "screens/ModeSelection.h"

namespace {
using namespace Layout;
using namespace ScreenKit;

constexpr int kCardTitleSize = 28;

struct CardContent {
  bool isLocked;
  bool coinsUnlock;
  int requiredCoins;
  Color tint;
};

// A locked mode costs this many coins times its payout multiplier (its index plus one), as its
// items do: the second mode is within a new player's 2000.
constexpr int kModeBasePrice = 1000;

// The first mode is open; the others are sold for coins.
constexpr CardContent kCards[] = {
    {false, false, 0, Color::Hex(0xffd6e8)},
    {true, true, kModeBasePrice * 2, Color::Hex(0xe3d4ff)},
    {true, true, kModeBasePrice * 3, Color::Hex(0xfff0c2)},
    {true, true, kModeBasePrice * 4, Color::Hex(0xd4f5e4)},
};

ItemInfo* MakeCard(GameObject* parent, int index, Vector2 pos) {
  const CardContent& content = kCards[index];
  // The card's title is at its foot, so the card has no ribbon.
  Button* button = MakeButton(parent, "Card" + std::to_string(index), "art/ui/panel_plain.svg", "", pos, {310, 410});
  GameObject* card = button->gameObject();
  button->targetGraphic->color = content.tint;
  auto* info = card->AddComponent<ItemInfo>();
  info->itemBtn = button;
  info->btnBG = button->targetGraphic;
  info->itemIcon = Picture(card, "Picture", "art/cards/" + LoadLevelName(index) + ".svg", {0, -16}, {280, 290}, kTop);
  info->itemIcon->raycastTarget = false;
  info->itemIcon->preserveAspect = true;
  // One size for the four titles: the longest fits its card at it.
  Text* title = MakeTitle(card, "Title", ModeTitle(index), kCardTitleSize, {0, 26}, {272, 56}, kBottom, kPlum);
  title->outline = 0;

  // The card's own shape, darkened, so the veil keeps the rounded corners.
  Image* lock = Picture(card, "LockIcon", "art/ui/panel_plain.svg", {0, 0}, {310, 410}, kCenter, Color(0.25f, 0.1f, 0.3f, 0.5f));
  lock->raycastTarget = false;
  Picture(lock->gameObject(), "Lock", "art/ui/lock.svg", {0, 40}, {120, 120})->raycastTarget = false;
  // The veil darkens the card's title too: while locked, a light copy is drawn over it.
  Text* lockedTitle = MakeTitle(lock->gameObject(), "Title", ModeTitle(index), kCardTitleSize, {0, 26}, {272, 56},
                                kBottom, kCream);
  lockedTitle->raycastTarget = false;
  info->LockIcon = lock->gameObject();

  Image* slot = Picture(card, "CoinSlot", "art/ui/badge.svg", {0, 80}, {200, 64}, kBottom, Color::Hex(0xfff3c4));
  slot->raycastTarget = false;
  Picture(slot->gameObject(), "Coin", "art/ui/coin.svg", {10, 0}, {48, 48}, kLeft)->raycastTarget = false;
  info->unlockCoins = Label(slot->gameObject(), "Price", std::to_string(content.requiredCoins), 32, {-14, 0},
                            {130, 56}, kInk, kRight);
  info->unlockCoins->bold = true;
  info->coinSlot = slot->gameObject();
  slot->gameObject()->SetActive(false);

  info->isLocked = content.isLocked;
  info->videoUnlock = false;
  info->coinsUnlock = content.coinsUnlock;
  info->requiredCoins = content.requiredCoins;
  return info;
}

}  // namespace

void BuildModeSelection() {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBackground(canvas, Color::Hex(0xffd1e6), Color::Hex(0xc99bff));
  MakeTitle(canvas, "Header", "Choose a Mode", 52, {0, -150}, {600, 76}, kTop);
  Button* back = OnBackKey(MakeButton(canvas, "BackBtn", "art/ui/back.svg", "", {24, -24}, {90, 90}, kTopLeft));
  Text* coins = MakeCoinBadge(canvas, "CoinBadge", std::to_string(SaveData::Instance().Coins));

  auto* screen = GameObject::Create("ModeSelection")->AddComponent<ModeSelection>();
  GameObject* cards = Node(canvas, "Cards", {0, -20}, {680, 860});
  const Vector2 positions[] = {{-165, 215}, {165, 215}, {-165, -215}, {165, -215}};
  for (int i = 0; i < 4; ++i) screen->itemInfo.push_back(MakeCard(cards, i, positions[i]));

  Button* freeCoins = MakeButton(canvas, "FreeCoinsBtn", "art/ui/button_green.svg", "", {0, 70}, {460, 110}, kBottom);
  Picture(freeCoins->gameObject(), "Video", "art/ui/video.svg", {30, 0}, {70, 70}, kLeft)->raycastTarget = false;
  MakeTitle(freeCoins->gameObject(), "Label", "Free +2000", 40, {30, 0}, {340, 70});

  screen->notEnoughPanel = MakeModal(canvas, "NotEnoughPanel", "Not enough coins",
                                     "Win contests or watch a video\nfor more coins.");
  // The panel comes up for the card tapped last.
  auto* short_ = screen->notEnoughPanel->AddComponent<ShowCoinsMissing>();
  short_->label = screen->notEnoughPanel->Find("Card/Message")->GetComponent<Text>();
  short_->price = [screen] {
    int i = screen->selectedIndex;
    return i >= 0 && i < static_cast<int>(screen->itemInfo.size()) ? screen->itemInfo[i]->requiredCoins : 0;
  };
  short_->after = " to open this mode.\nWin contests or watch a video for more.";
  screen->videoNotAvalible =
      MakeModal(canvas, "VideoNotAvailablePanel", "No video yet", "No video is ready right now.\nTry again soon.");
  screen->LoadingPanel = MakeLoadingPanel(canvas, &screen->fillBar);
  screen->totalCoins = coins;

  auto* sfx = GameObject::Create("PurchaseSFX")->AddComponent<AudioSource>();
  sfx->clip = "purchase";
  screen->purchaseSFX = sfx;

  Wire(back, screen, "ShowInterStitial");
  Wire(back, screen, "back", "MyMainMenu");
  Wire(freeCoins, screen, "GetRewardedCoins");
}
