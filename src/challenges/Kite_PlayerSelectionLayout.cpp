// Layout of "MyPlayerSelection": the model picker of the challenges, one model at a time with its
// Style, Glam and Charm bars, arrows and name chips, buying with coins, and the way on to the
// level list. Leans on Kite_PlayerSelection, ScreenKit and ChallengeParts.
#include <cstdlib>

#include "challenges/ChallengeParts.h"
#include "challenges/ChipHighlight.h"
#include "challenges/Kite_PlayerSelection.h"
#include "challenges/Layouts.h"
#include "challenges/ShowModelLocks.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"

namespace {
using namespace Layout;
using namespace ScreenKit;
using namespace ChallengeParts;

// The avatar files run from 00 to 07; the loop below loads this many, so a picture added to the
// folder shows up only once this number grows.
constexpr int kAvatars = 8;

// Lays out one row of the statistics card and returns the bar's image, which the caller stores as
// the statistic's fill. The caption hangs from the card's top left and the bar from its top right,
// so both measure y from the top edge and y must be negative to fall inside the card.
Image* StatBar(GameObject* parent, const std::string& name, const std::string& caption, float y) {
  Text* t = Label(parent, name + "Caption", caption, 26, {30, y}, {140, 40}, kInk, kTopLeft);
  t->bold = true;
  t->alignment = Text::Align::Left;
  return MakeBar(parent, name, {-30, y}, {400, 40}, kTopRight);
}

}  // namespace

// The order of building matters. The controller comes first, because the buttons are wired to it
// and its sound and UI fields are filled in through references; the models come before the chips,
// because each chip looks up its model in playerProps by index.
void BuildPlayerSelection() {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBackground(canvas, Color::Hex(0xfbe3ff), Color::Hex(0xff8fc0));
  auto* ps = GameObject::Create("PlayerSelection")->AddComponent<Kite_PlayerSelection>();
  ps->PreviousScene = Scenes::MyMainMenu;
  ps->NextScene = Scenes::MyLevelSelection;
  ps->SequenceID = 1;
  ps->LoadingSequenceID = 4;

  GameObject* sounds = GameObject::Create("Sounds");
  PlayerSelection_Sounds& sp = ps->soundProps;
  sp.bgMusic = MakeSound(sounds, "BgMusic", "music_menu", true, true);
  sp.defaultBtnSFX = MakeSound(sounds, "DefaultBtnSFX", "click");
  sp.nextBtnSFX = MakeSound(sounds, "NextBtnSFX", "click");
  sp.backBtnSFX = MakeSound(sounds, "BackBtnSFX", "click");
  sp.selectionBtnSFX = MakeSound(sounds, "SelectionBtnSFX", "category");
  sp.purchasingSFX = MakeSound(sounds, "PurchasingSFX", "purchase");

  PlayerSelectionUI& ui = ps->uIElements;
  Wire(OnBackKey(MakeButton(canvas, "BackBtn", "art/ui/back.svg", "", {24, -24}, {90, 90}, kTopLeft)), ps, "BackBtn");
  ui.totalCoins = MakeCoinBadge(canvas, "CoinBadge", "000");
  ui.profileImg = Picture(canvas, "ProfileImg", "art/avatars/avatar_00.svg", {130, -24}, {90, 90}, kTopLeft);
  Text* profileName = Label(canvas, "ProfileName", "", 28, {232, -50}, {220, 40}, kInk, kTopLeft);
  profileName->bold = true;
  profileName->alignment = Text::Align::Left;
  ui.profileName = profileName;
  for (int i = 0; i < kAvatars; ++i) {
    char path[64];
    // The index is padded to two digits, so 0 loads avatar_00.svg and 7 loads avatar_07.svg.
    // Pictures are pushed in that order, which makes a position in playerAvatars equal to the
    // number in the file name.
    std::snprintf(path, sizeof path, "art/avatars/avatar_%02d.svg", i);
    ps->playerAvatars.push_back(Sprite::Load(path));
  }
  MakeTitle(canvas, "Title", "CHOOSE YOUR MODEL", 48, {0, -160}, {660, 70}, kTop);

  // The stage with the models; the controller shows one at a time.
  Image* spot = Picture(canvas, "Spotlight", "art/framework/spotlight.svg", {0, -75}, {300, 60});
  spot->raycastTarget = false;
  GameObject* stage = Node(canvas, "Stage", {0, 170}, {320, 500});
  const auto& looks = Characters();
  for (size_t i = 0; i < looks.size(); ++i) {
    // All models are built at the same spot on the stage, so they would overlap if more than one
    // were active.
    GameObject* model = MakeCharacter(stage, looks[i], static_cast<int>(i), {0, 0}, {320, 500});
    PlayerProperties p;
    p.playerName = looks[i].name;
    p.playerHealth = looks[i].health;
    p.playerDamage = looks[i].damage;
    p.playerRange = looks[i].range;
    p.playerObject = model;
    p.isLocked = looks[i].locked;
    // The unlock type, like isCoinBased below, is derived from the look's one locked flag, so the
    // two agree: a locked look is bought with coins, an open one has type none.
    p.unlockType = looks[i].locked ? PlayerProperties::UnlockType::withCoins : PlayerProperties::UnlockType::none;
    p.unlockCoins = looks[i].price;
    p.isCoinBased = looks[i].locked;
    p.updateNow = true;  // statistics follow the layout; the lock state stays the player's
    ps->playerProps.push_back(p);
  }
  Button* left = MakeButton(canvas, "LeftBtn", "art/ui/back.svg", "", {30, 170}, {100, 100}, kLeft);
  Button* right = MakeButton(canvas, "RightBtn", "art/ui/forward.svg", "", {-30, 170}, {100, 100}, kRight);
  Image* stageLock = Picture(stage, "Lock", "art/ui/lock.svg", {0, -40}, {120, 134});
  stageLock->raycastTarget = false;
  // Starts hidden; ShowModelLocks switches it on in its Update when the active model is locked.
  stageLock->gameObject()->SetActive(false);
  // Sits on the canvas and not on a lock, because it has to keep updating while the locks it
  // switches are inactive.
  auto* locks = canvas->AddComponent<ShowModelLocks>();
  locks->picker = ps;
  locks->stageLock = stageLock->gameObject();
  Wire(left, ps, "LeftSelectionBtn");
  Wire(right, ps, "RightSeletionBtn");
  ui.leftBtn = left->gameObject();
  ui.rightBtn = right->gameObject();

  // Name chips jump straight to a model; the arrows then show where there is more to see, as
  // they do after paging.
  auto* highlight = canvas->AddComponent<ChipHighlight>();
  highlight->on = Sprite::Load("art/ui/button_pink.svg");
  highlight->off = Sprite::Load("art/ui/button_blue.svg");
  for (size_t i = 0; i < looks.size(); ++i) {
    // Centres the row of chips about x = 0 at a pitch of 190, which leaves 20 units between chips
    // 170 wide. With four models the places are -285, -95, 95 and 285.
    float x = (static_cast<float>(i) - (looks.size() - 1) / 2.0f) * 190;
    Button* chip = MakeButton(canvas, std::string("Chip") + looks[i].name, "art/ui/button_blue.svg", looks[i].name,
                              {x, 470}, {170, 64}, kBottom, 28);
    Wire(chip, ps, "ScrollSelect", std::to_string(i));
    // The first model hides the left arrow and the last hides the right one; a single model is
    // both, so both arrows go. The listener copies the flags and the two object pointers, since
    // these locals are gone by the time a chip is tapped.
    bool first = i == 0, last = i + 1 == looks.size();
    chip->onClick.AddListener([l = left->gameObject(), r = right->gameObject(), first, last] {
      l->SetActive(!first);
      r->SetActive(!last);
    });
    // Relies on the model loop having pushed one entry per look in the same order; otherwise a
    // chip would light up for another model.
    highlight->chips.push_back({chip->targetGraphic, ps->playerProps[i].playerObject});
    Image* chipLock = Picture(chip->gameObject(), "Lock", "art/ui/lock.svg", {-4, 6}, {34, 38}, kTopRight);
    chipLock->raycastTarget = false;
    chipLock->gameObject()->SetActive(false);
    // Pushed once per look, so position i here matches playerProps[i], the pairing ShowModelLocks
    // uses.
    locks->chipLocks.push_back(chipLock->gameObject());
  }

  // Statistics card.
  Image* card = Picture(canvas, "StatsCard", "art/ui/panel.svg", {0, 190}, {640, 260}, kBottom, Color(1, 1, 1, 0.92f));
  GameObject* c = card->gameObject();
  Text* name = MakeRibbonTitle(c, "PlayerName", "", 28, {640, 260});
  ps->playerStats.playerName = name;
  // Health, damage and range are shown to the player as Style, Glam and Charm, in rows 58 units
  // apart.
  ps->playerStats.healthFill = StatBar(c, "HealthBar", "Style", -64);
  ps->playerStats.damageFill = StatBar(c, "DamageBar", "Glam", -122);
  ps->playerStats.rangeFill = StatBar(c, "RangeBar", "Charm", -180);

  // Next, or buy for a locked model (with its price badge).
  Button* next = MakeButton(canvas, "NextBtn", "art/ui/button_green.svg", "NEXT", {0, 60}, {400, 110}, kBottom, 50);
  Wire(next, ps, "PlayLevel");
  ui.nextBtn = next;
  // Moved 90 to the right of the NEXT button's centre to leave room for the price badge, which
  // stands to its left in the same row.
  Button* buy = MakeButton(canvas, "BuyBtn", "art/ui/button_pink.svg", "UNLOCK", {90, 60}, {340, 110}, kBottom, 46);
  Wire(buy, ps, "BuyBtn");
  ui.buyBtn = buy;
  Image* slot = Picture(canvas, "BuyingCoinSlot", "art/ui/badge.svg", {-190, 75}, {180, 80}, kBottom, kCream);
  Picture(slot->gameObject(), "Coin", "art/ui/coin.svg", {10, 0}, {56, 56}, kLeft);
  Text* price = Label(slot->gameObject(), "Price", "0", 32, {-12, 0}, {100, 50}, kInk, kRight);
  price->bold = true;
  ui.buyingCoinSlot = slot;

  // Buying popup.
  Image* dim = Panel(canvas, "BuyingPopup", kDim);
  GameObject* popup = dim->gameObject();
  Image* pc = Picture(popup, "Card", "art/ui/panel.svg", {0, 0}, {600, 460}, kCenter, kCream);
  MakeRibbonTitle(pc->gameObject(), "Title", "UNLOCK MODEL", 38, {600, 460});
  Picture(pc->gameObject(), "Coin", "art/ui/coin.svg", {-70, 40}, {80, 80});
  Text* required = Label(pc->gameObject(), "RequiredCoins", "0", 48, {40, 40}, {200, 70}, kInk);
  required->bold = true;
  ui.requiredCoins = required;
  Text* notEnough = Label(pc->gameObject(), "NotEnoughCoins", "Not enough coins!", 30, {0, -40}, {520, 44},
                          Color::Hex(0xd6336c));
  notEnough->bold = true;
  notEnough->gameObject()->SetActive(false);
  ui.notEnoughCoins = notEnough;
  // The popup shows the model's price; the message tells how far the balance is from it.
  auto* short_ = notEnough->gameObject()->AddComponent<ShowCoinsMissing>();
  short_->label = notEnough;
  // Reads the price back from the label's text, so the message follows whatever was last written
  // there. The text must start with plain digits: "1200" reads as 1200, but "1,200" would read as
  // 1 and an empty text as 0.
  short_->price = [required] { return std::atoi(required->text.c_str()); };
  short_->after = "!";
  Wire(MakeButton(pc->gameObject(), "BuyWithCoinsBtn", "art/ui/button_green.svg", "BUY", {140, 40}, {240, 88},
                  kBottom, 36),
       ps, "BuyWithCoins");
  Wire(OnBackKey(MakeButton(pc->gameObject(), "CancelBtn", "art/ui/button_pink.svg", "CANCEL", {-140, 40},
                            {240, 88}, kBottom, 36)),
       ps, "CancelPopup");
  popup->SetActive(false);
  ui.buyingPopup = popup;

  // The panel is returned, while its fill bar comes back through the pointer into the controller's
  // UI fields.
  GameObject* loading = MakeLoadingPanel(canvas, &ui.loadingFillBar);
  ui.loadingPanel = loading;
  ui.loadProgressText = AddPercentLabel(loading);
}
