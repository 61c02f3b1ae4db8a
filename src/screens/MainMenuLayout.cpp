// Layout of "MyMainMenu", the game's main menu: logo, coin balance, the pulsing Play button
// (to the mode selection) and the Challenges button of the level-based screens, the speaker and
// settings buttons with the sound settings panel, plus the loading panel; the back key (and the
// leave button in the bottom corner) asks before the game quits. Leans on ScreenKit, MyMainMenu,
// CoinsAdder and ScalePingPong.
#include "kit/CoinsAdder.h"
#include "kit/CollectionBook.h"
#include "kit/CollectionBookLayout.h"
#include "kit/ScalePingPong.h"
#include "kit/ScreenKit.h"
#include "kit/SoundSettings.h"
#include "platform/engine/SceneManager.h"
#include "progress/SaveData.h"
#include "screens/Layouts.h"
#include "screens/DailyGift.h"
#include "screens/MyMainMenu.h"

using namespace Layout;
using namespace ScreenKit;

namespace {
// Touch targets of at least 82 layout units: 44 CSS px on a 390 px wide phone.
void BuildSoundControls(GameObject* canvas) {
  auto* sound = GameObject::Create("SoundSettings")->AddComponent<SoundSettings>();
  Button* speaker = MakeButton(canvas, "SpeakerBtn", "art/ui/button_round.svg", "", {24, -24}, {104, 104}, kTopLeft);
  sound->speakerLabel = Label(speaker->gameObject(), "Glyph", "", 56, {0, 2}, {100, 100}, kPlum);
  sound->speakerLabel->bold = true;
  Wire(speaker, sound, "ToggleSpeaker");
  Button* gear = MakeButton(canvas, "SettingsBtn", "art/ui/button_round.svg", "", {140, -24}, {104, 104}, kTopLeft);
  Picture(gear->gameObject(), "Icon", "art/ui/settings.svg", {0, 0}, {64, 64})->raycastTarget = false;
  Wire(gear, sound, "OpenSettings");

  GameObject* panel = MakeModal(canvas, "SoundPanel", "Settings", "", "Close");
  sound->panel = panel;
  GameObject* card = panel->Find("Card");
  Button* soundBtn = MakeButton(card, "SoundToggle", "art/ui/button_blue.svg", "Sound: On", {0, 92}, {420, 92}, kCenter, 36);
  sound->soundLabel = soundBtn->gameObject()->Find("Label")->GetComponent<Text>();
  Wire(soundBtn, sound, "ToggleSound");
  Button* musicBtn = MakeButton(card, "MusicToggle", "art/ui/button_blue.svg", "Music: On", {0, -14}, {420, 92}, kCenter, 36);
  sound->musicLabel = musicBtn->gameObject()->Find("Label")->GetComponent<Text>();
  Wire(musicBtn, sound, "ToggleMusic");
}
// The gift button (top right, under the coins) with its badge.
DailyGift* BuildGiftButton(GameObject* canvas, Text* coins) {
  auto* gift = GameObject::Create("DailyGift")->AddComponent<DailyGift>();
  gift->coins = coins;
  Button* btn = MakeButton(canvas, "GiftBtn", "art/ui/gift.svg", "", {-24, -130}, {104, 104}, kTopRight);
  Image* badge = Picture(btn->gameObject(), "Badge", "art/ui/button_round.svg", {36, 36}, {44, 44}, kCenter, kDeepPink);
  badge->raycastTarget = false;
  Text* mark = Label(badge->gameObject(), "Mark", "!", 28, {0, 2}, {44, 44}, Color::White());
  mark->bold = true;
  mark->raycastTarget = false;
  gift->badge = badge->gameObject();
  Wire(btn, gift, "OpenDaily");
  return gift;
}

// The seven-day calendar.
void BuildDailyPanel(GameObject* canvas, DailyGift* gift) {
  GameObject* panel = MakeSheet(canvas, "DailyPanel", "Daily Gift", {640, 900}, gift, "CloseDaily");
  gift->panel = panel;
  GameObject* card = panel->Find("Card");
  // Days 1-6 in two rows of three, day 7 the wide one below.
  for (int i = 0; i < 7; ++i) {
    Vector2 pos = i < 6 ? Vector2{static_cast<float>(-180 + (i % 3) * 180), static_cast<float>(230 - (i / 3) * 170)}
                        : Vector2{0, -90};
    Vector2 size = i < 6 ? Vector2{160, 150} : Vector2{520, 116};
    Image* day = Picture(card, "Day" + std::to_string(i + 1), "art/ui/panel.svg", pos, size);
    day->raycastTarget = false;
    Text* label = Label(day->gameObject(), "Label", "", 28, {0, 0}, {size.x - 10, size.y - 10}, kInk);
    label->raycastTarget = false;
    gift->dayCards.push_back(day);
    gift->dayLabels.push_back(label);
  }
  // Two lines' room: day 7's prize names the colour, the item and the mode.
  gift->status = Label(card, "Status", "", 28, {0, -190}, {580, 80}, kPlum);
  gift->claimButton = MakeButton(card, "ClaimBtn", "art/ui/button_blue.svg", "CLAIM", {0, 120}, {300, 92}, kBottom, 40);
  Wire(gift->claimButton, gift, "ClaimDaily");
}

// The book button (top right, under the gift).
CollectionBook* BuildBookButton(GameObject* canvas, Text* coins) {
  auto* book = GameObject::Create("CollectionBook")->AddComponent<CollectionBook>();
  book->coins = coins;
  Button* btn = MakeButton(canvas, "BookBtn", "art/ui/book.svg", "", {-24, -246}, {104, 104}, kTopRight);
  book->button = btn->gameObject();
  Wire(btn, book, "OpenBook");
  return book;
}

}  // namespace

void BuildMainMenu() {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBackground(canvas, Color::Hex(0xffc9e0), Color::Hex(0xb57bff));
  Text* coins = MakeCoinBadge(canvas, "CoinBadge", std::to_string(SaveData::Instance().Coins));
  coins->gameObject()->AddComponent<CoinsAdder>()->coins = coins;
  Picture(canvas, "Logo", "art/ui/logo.svg", {0, -70}, {500, 300}, kTop);
  Image* stage = Picture(canvas, "Stage", "art/ui/panel.svg", {0, 20}, {560, 360}, kCenter, Color(1, 1, 1, 0.55f));
  stage->raycastTarget = false;
  MakeRibbonTitle(stage->gameObject(), "Ribbon", "Fashion Face-Off", 34, {560, 360});
  Picture(stage->gameObject(), "Player", "art/avatars/avatar_00.svg", {-140, 10}, {190, 190});
  Picture(stage->gameObject(), "Vs", "art/ui/vs.svg", {0, 10}, {120, 120});
  Picture(stage->gameObject(), "Rival", "art/avatars/avatar_03.svg", {140, 10}, {190, 190});
  Label(stage->gameObject(), "Hint", "Four fashion modes. One winner.", 30, {0, 30}, {520, 44}, kInk, kBottom);

  Button* play = MakeButton(canvas, "PlayBtn", "art/ui/button_pink.svg", "PLAY", {0, 330}, {440, 130}, kBottom, 60);
  play->gameObject()->AddComponent<ScalePingPong>();
  // The level-based challenges get their scene from another part of the game; until it is
  // registered the button stays visible but cannot be pressed.
  Button* challenges = MakeButton(canvas, "ChallengesBtn", "art/ui/button_blue.svg", "CHALLENGES", {0, 180},
                                  {380, 100}, kBottom, 40);
  challenges->interactable = SceneManager::IsRegistered("KiteMainMenu");

  // The buttons before any panel, so that every panel covers them.
  DailyGift* gift = BuildGiftButton(canvas, coins);
  CollectionBook* book = BuildBookButton(canvas, coins);
  BuildSoundControls(canvas);
  BuildDailyPanel(canvas, gift);
  BuildCollectionBookPanel(canvas, book);

  auto* menu = GameObject::Create("MainMenu")->AddComponent<MyMainMenu>();
  menu->uIElements.LoadingPanel = MakeLoadingPanel(canvas, &menu->uIElements.fillbar);
  Wire(play, menu, "Play", "ModeSelection");
  Wire(challenges, menu, "OpenScene", "KiteMainMenu");

  // Leaving asks first, as a phone's back key on a game's first screen does; the dialog comes
  // after the button so that it is drawn over it and its own STAY takes the next back key. The
  // top corners hold the sound controls and the coins.
  Button* leave = OnBackKey(MakeButton(canvas, "ExitBtn", "art/ui/back.svg", "", {24, 24}, {96, 96}, kBottomLeft));
  GameObject* exit = MakeModal(canvas, "ExitDialogue", "LEAVING?", "Close the game now?", "STAY");
  menu->uIElements.ExitDialogue = exit;
  GameObject* card = exit->Find("Card");
  card->Find("CloseBtn")->transform.localPosition = {-140, 40, 0};
  Wire(MakeButton(card, "QuitBtn", "art/ui/button_green.svg", "QUIT", {140, 40}, {260, 88}, kBottom, 36), menu, "Quit");
  leave->onClick.AddListener([exit] { exit->SetActive(true); });
}
