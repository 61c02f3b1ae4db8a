// Layout of "MyLevelSelection": the challenge levels (open up to the player's progress, the tapped
// one turns green), the special events that open in order for coins, and play. Leans on
// Kite_LevelSelection, ScreenKit and ChallengeParts.
#include <cstdlib>

#include "challenges/ChallengeParts.h"
#include "challenges/Kite_LevelSelection.h"
#include "challenges/Layouts.h"
#include "challenges/ListTitle.h"
#include "challenges/PictureWhileOpen.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"

namespace {
using namespace Layout;
using namespace ScreenKit;
using namespace ChallengeParts;

// Builds the level selection scene in code and connects it to one Kite_LevelSelection component.
// Two small tables supply the cards; each row becomes a button, and its place in the table becomes
// the index the component works with. The component finds several parts by child order or by name,
// so the order in which labels and badges are added matters. Both lists share the middle of the
// screen, with the events, the LEVELS button and the unlock panel starting hidden. Buttons call
// the component through the operation names passed to Wire.
struct LevelCard {
  const char* title;
};
// A row's position is the level index handed to the game, so reordering rows changes which level a
// title starts.
constexpr LevelCard kLevels[] = {{"Pink Party"}, {"Ocean Blue"}, {"Golden Gala"}};

// isLocked also decides how the event opens: locked ones are sold for price, unlocked ones have no
// unlock type.
struct EventCard {
  const char* title;
  bool isLocked;
  int price;
  const char* picture;
};
// The order here is the order in which events open. The first row is unlocked because
// RefreshLockState grants the free event only when entry 0 is laid out that way.
constexpr EventCard kEvents[] = {{"Gala Night", false, 0, "art/icons/Dress.svg"},
                                 {"Beach Party", true, 800, "art/icons/Glasses.svg"},
                                 {"Royal Ball", true, 1500, "art/icons/Crown.svg"}};

// One row centred on index 1: indexes 0, 1 and 2 land at x -210, 0 and 210, which leaves 30
// between cards 180 wide. A fourth card would sit at 420, beyond the half width of 360 of the
// 720-wide panel.
Vector2 GridPos(size_t i) { return {(static_cast<float>(i) - 1) * 210, 60}; }

}  // namespace

// Fills the component's fields and lists, which its Start then walks to add listeners and paint
// the lock state.
void BuildLevelSelection() {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBackground(canvas, Color::Hex(0xd9f1ff), Color::Hex(0xc08bff));
  auto* ls = GameObject::Create("LevelSelection")->AddComponent<Kite_LevelSelection>();
  ls->PreviousScene = Scenes::MyPlayerSelection;
  ls->NextScene = Scenes::MyGamePlay;
  ls->SequenceID = 2;
  ls->LoadingSequence = false;
  ls->LoadingSequenceID = 4;

  GameObject* sounds = GameObject::Create("Sounds");
  LevelSelection_Sounds& sp = ls->soundProps;
  sp.bgMusic = MakeSound(sounds, "BgMusic", "music_menu", true, true);
  sp.defaultBtnSFX = MakeSound(sounds, "DefaultBtnSFX", "click");
  sp.nextBtnSFX = MakeSound(sounds, "NextBtnSFX", "click");
  sp.backBtnSFX = MakeSound(sounds, "BackBtnSFX", "click");
  sp.selectionBtnSFX = MakeSound(sounds, "SelectionBtnSFX", "category");
  sp.buyingBtnSFX = MakeSound(sounds, "BuyingBtnSFX", "purchase");

  LevelSelectionUI& ui = ls->levelSelectionUI;
  // RefreshLockState swaps these two on the buttons. The open one is the same art the buttons are
  // created with, so only locked buttons change their look.
  ui.defaultImage = Sprite::Load("art/ui/category_button.svg");
  ui.lockedImage = Sprite::Load("art/framework/level_locked.svg");
  Wire(OnBackKey(MakeButton(canvas, "BackBtn", "art/ui/back.svg", "", {24, -24}, {90, 90}, kTopLeft)), ls, "BackBtn");
  // The text is a placeholder until the component's ShowBalance writes the real balance.
  ui.totalCoins = MakeCoinBadge(canvas, "CoinBadge", "000");
  Text* title = MakeTitle(canvas, "Title", "PICK A LEVEL", 56, {0, -170}, {660, 80}, kTop);

  // Normal levels.
  GameObject* normal = Node(canvas, "NormalLevelPanel", {0, 40}, {720, 500});
  ui.normalLevelPanel = normal;
  Label(normal, "Hint", "Win a level to open the next one", 28, {0, -30}, {640, 40}, kInk, kTop);
  for (size_t i = 0; i < std::size(kLevels); ++i) {
    Button* b = MakeButton(normal, "Level" + std::to_string(i + 1), "art/ui/category_button.svg", "", GridPos(i),
                           {180, 180});
    // Added before the title because RefreshLockState takes the button's first child as the
    // number. It starts empty and gets its digit there; SelectLevel looks it up by the name
    // "Number".
    Text* number = Label(b->gameObject(), "Number", "", 84, {0, 0}, {160, 160}, kLevelNumber);
    number->bold = true;
    Label(b->gameObject(), "Title", kLevels[i].title, 26, {0, -120}, {200, 40}, kInk)->bold = true;
    // Pushed in table order, so the list index matches both the card's position and the number
    // shown on it.
    ls->normalLevelProps.push_back({b->gameObject()});
  }

  // Special events.
  GameObject* special = Node(canvas, "SpecialLevelPanel", {0, 40}, {720, 500});
  ui.specialLevelPanel = special;
  Label(special, "Hint", "Events open one after another", 28, {0, -30}, {640, 40}, kInk, kTop);
  for (size_t i = 0; i < std::size(kEvents); ++i) {
    Button* b = MakeButton(special, "Event" + std::to_string(i + 1), "art/ui/category_button.svg", "", GridPos(i),
                           {180, 180});
    // Has to be the first child of the event button, since RefreshLockState treats child 0 as the
    // lock badge. Inside it, the price, video and coin must keep this order too.
    Image* badge = Picture(b->gameObject(), "LockBadge", "art/ui/badge.svg", {0, -62}, {170, 64}, kCenter, kCream);
    Text* price = Label(badge->gameObject(), "Price", "0", 28, {-14, 0}, {100, 44}, kInk, kRight);
    price->bold = true;
    // Shares its spot with the coin below. For an event sold for coins, RefreshLockState hides
    // this second child and leaves the coin.
    Picture(badge->gameObject(), "Video", "art/ui/video.svg", {8, 0}, {48, 48}, kLeft);
    Picture(badge->gameObject(), "Coin", "art/ui/coin.svg", {8, 0}, {48, 48}, kLeft);
    // The badge is a button of its own, so it can open the unlock panel while the event button
    // under it is not interactable. The index travels as text: Beach Party's badge passes "1" to
    // UnlockBtn.
    Wire(badge->gameObject()->AddComponent<Button>(), ls, "UnlockBtn", std::to_string(i));
    // Not a raycast target, so a tap on the star reaches the button beneath it; the picture below
    // is set the same way.
    Picture(b->gameObject(), "Star", "art/ui/star.svg", {62, 62}, {64, 64})->raycastTarget = false;
    Label(b->gameObject(), "Title", kEvents[i].title, 26, {0, -120}, {200, 40}, kInk)->bold = true;
    Image* picture = Picture(b->gameObject(), "Picture", kEvents[i].picture, {0, 4}, {104, 104});
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    auto* open = b->gameObject()->AddComponent<PictureWhileOpen>();
    open->button = b;
    open->picture = picture->gameObject();
    SpecialLevelProperties e;
    e.gamelLevel = b->gameObject();
    e.isLocked = kEvents[i].isLocked;
    // Gala Night gets none with price 0; Beach Party gets withCoins with price 800.
    e.unlockType = kEvents[i].isLocked ? SpecialLevelProperties::UnlockType::withCoins
                                       : SpecialLevelProperties::UnlockType::none;
    e.unlockCoins = kEvents[i].price;
    e.isCoinBased = kEvents[i].isLocked;
    // The list stores a copy, so the fields have to be set before this line.
    ls->specialLevelProps.push_back(e);
  }
  // The screen opens on the normal levels, so the events list starts hidden, as does the LEVELS
  // button further down.
  special->SetActive(false);
  auto* listTitle = canvas->AddComponent<ListTitle>();
  listTitle->title = title;
  listTitle->events = special;

  Button* events = MakeButton(canvas, "EventsBtn", "art/ui/button_blue.svg", "EVENTS", {0, 330}, {320, 96}, kBottom, 38);
  Wire(events, ls, "SpecialEvents");
  ui.eventsBtn = events->gameObject();
  // Placed exactly over the EVENTS button. The two never need to show together, because
  // SpecialEvents and NormalLevels switch one off as they switch the other on.
  Button* levels = MakeButton(canvas, "LevelsBtn", "art/ui/button_blue.svg", "LEVELS", {0, 330}, {320, 96}, kBottom, 38);
  Wire(levels, ls, "NormalLevels");
  ui.levelsBtn = levels->gameObject();
  levels->gameObject()->SetActive(false);
  Wire(MakeButton(canvas, "PlayBtn", "art/ui/button_pink.svg", "PLAY", {0, 150}, {440, 130}, kBottom, 60), ls,
       "PlayLevel");

  // Unlock panel for an event.
  Image* dim = Panel(canvas, "UnlockPanel", kDim);
  GameObject* panel = dim->gameObject();
  Image* card = Picture(panel, "Card", "art/ui/panel.svg", {0, 0}, {600, 460}, kCenter, kCream);
  MakeRibbonTitle(card->gameObject(), "Title", "OPEN THE NEXT EVENT", 32, {600, 460});
  Picture(card->gameObject(), "CoinIcon", "art/ui/coin.svg", {-70, 40}, {80, 80});
  // UnlockBtn finds this label by its name "Coins" and writes the price of the chosen event into
  // it.
  Text* price = Label(card->gameObject(), "Coins", "0", 48, {40, 40}, {200, 70}, kInk);
  price->bold = true;
  Text* notEnough = Label(card->gameObject(), "NotEnoughCoins", "Not enough coins!", 30, {0, -40}, {520, 44},
                          Color::Hex(0xd6336c));
  notEnough->bold = true;
  // Stays hidden until PurchaseWithCoins refuses a purchase.
  notEnough->gameObject()->SetActive(false);
  ui.notEnoughCoins = notEnough;
  // The panel shows the event's price; the message tells how far the balance is from it.
  auto* short_ = notEnough->gameObject()->AddComponent<ShowCoinsMissing>();
  short_->label = notEnough;
  // Reads the label when called rather than keeping a number, so the one message serves each
  // event: "800" gives 800 after Beach Party's badge is tapped. atoi returns 0 for text that
  // doesn't start with a number.
  short_->price = [price] { return std::atoi(price->text.c_str()); };
  short_->after = "!";
  Wire(MakeButton(card->gameObject(), "PurchaseBtn", "art/ui/button_green.svg", "BUY", {140, 40}, {240, 88}, kBottom,
                  36),
       ls, "PurchaseWithCoins");
  Wire(OnBackKey(MakeButton(card->gameObject(), "CancelBtn", "art/ui/button_pink.svg", "CANCEL", {-140, 40},
                            {240, 88}, kBottom, 36)),
       ls, "CancleBtn");
  panel->SetActive(false);
  ui.unlockPanel = panel;

  // Takes the address of barFill so that the panel builder can hand back the bar, which LoadScene
  // later fills.
  GameObject* loading = MakeLoadingPanel(canvas, &ui.barFill);
  ui.loadingPanel = loading;
  ui.loadProgressText = AddPercentLabel(loading);
}
