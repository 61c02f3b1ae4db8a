// Layout of "MyMainMenu", the game's main menu: logo, coin balance, the pulsing Play button
// (to the mode selection) and the Challenges button of the level-based screens, plus the
// loading panel; the back key (and the corner's leave button) asks before the game quits.
// Leans on ScreenKit, MyMainMenu, CoinsAdder and ScalePingPong.
#include "kit/CoinsAdder.h"
#include "kit/ScalePingPong.h"
#include "kit/ScreenKit.h"
#include "platform/engine/SceneManager.h"
#include "progress/SaveData.h"
#include "screens/Layouts.h"
#include "screens/MyMainMenu.h"

using namespace Layout;
using namespace ScreenKit;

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

  auto* menu = GameObject::Create("MainMenu")->AddComponent<MyMainMenu>();
  menu->uIElements.LoadingPanel = MakeLoadingPanel(canvas, &menu->uIElements.fillbar);
  Wire(play, menu, "Play", "ModeSelection");
  Wire(challenges, menu, "OpenScene", "KiteMainMenu");

  // Leaving asks first, as a phone's back key on a game's first screen does; the dialog comes
  // after the button so that it is drawn over it and its own STAY takes the next back key.
  Button* leave = OnBackKey(MakeButton(canvas, "ExitBtn", "art/ui/back.svg", "", {24, -24}, {90, 90}, kTopLeft));
  GameObject* exit = MakeModal(canvas, "ExitDialogue", "LEAVING?", "Close the game now?", "STAY");
  menu->uIElements.ExitDialogue = exit;
  GameObject* card = exit->Find("Card");
  card->Find("CloseBtn")->transform.localPosition = {-140, 40, 0};
  Wire(MakeButton(card, "QuitBtn", "art/ui/button_green.svg", "QUIT", {140, 40}, {260, 88}, kBottom, 36), menu, "Quit");
  leave->onClick.AddListener([exit] { exit->SetActive(true); });
}
