// Layout of "LevelSelection", the matchmaking screen: the chosen mode's card, the versus panel
// with both contestants' avatar, flag and identifier, the hidden start button, the connected
// sound and the loading panel. Leans on ScreenKit and FindOpponentPlayer.
#include "kit/ScreenKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "progress/GameManager.h"
#include "screens/FindOpponentPlayer.h"
#include "screens/Layouts.h"

namespace {
using namespace Layout;
using namespace ScreenKit;

// Avatars and flags in the same order as the modes' own arrays, so the indices carry over.
constexpr int kAvatars = 8;
constexpr int kFlags = 8;

std::string Numbered(const std::string& prefix, int i) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", i);
  return prefix + digits + ".svg";
}

// On the start button, which the screen shows once, when the match is made: from the very frame
// it appears, the header tells that the opponent was found.
class MatchHeader : public Component {
 public:
  Text* header = nullptr;
  std::string TypeName() const override { return "MatchHeader"; }

 protected:
  void OnEnable() override {
    if (header) header->text = "Opponent found!";
  }
};

struct Side {
  Image* bot;
  Image* flag;
  Text* id;
};

Side MakeSide(GameObject* parent, const std::string& name, const std::string& caption, float x) {
  GameObject* side = Node(parent, name, {x, -10}, {280, 460});
  Picture(side, "Frame", "art/ui/button_round.svg", {0, -10}, {240, 240}, kTop)->raycastTarget = false;
  Image* bot = Picture(side, "Avatar", "", {0, -30}, {200, 200}, kTop);
  bot->preserveAspect = true;
  Image* flag = Picture(side, "Flag", "", {0, -270}, {120, 80}, kTop);
  flag->preserveAspect = true;
  Text* id = Label(side, "Id", "-----", 38, {0, 54}, {240, 52}, kInk, kBottom);
  id->bold = true;
  MakeTitle(side, "Caption", caption, 32, {0, 8}, {240, 48}, kBottom, kDeepPink)->outline = 0;
  return {bot, flag, id};
}

}  // namespace

void BuildMatchmaking() {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBackground(canvas, Color::Hex(0xc9b6ff), Color::Hex(0xff9ccc));
  Text* header = MakeTitle(canvas, "Header", "Finding an opponent...", 48, {0, -70}, {660, 80}, kTop);
  Image* card = Picture(canvas, "ModeCard", "", {0, -160}, {240, 250}, kTop);
  card->preserveAspect = true;

  // Tall enough that the captions under the identifiers sit inside the card, clear of its border.
  Image* panel = Picture(canvas, "VsPanel", "art/ui/panel.svg", {0, -60}, {660, 560}, kCenter, Color(1, 1, 1, 0.8f));
  Side player = MakeSide(panel->gameObject(), "Player", "YOU", -170);
  Side oppo = MakeSide(panel->gameObject(), "Opponent", "RIVAL", 170);
  Picture(panel->gameObject(), "Vs", "art/ui/vs.svg", {0, 40}, {130, 130})->raycastTarget = false;
  // The scene is built after the mode was chosen, so its ribbon can name it.
  MakeTitle(panel->gameObject(), "ModeName", ModeTitle(GameManager::Instance().selectedLevel), 36, {0, -4}, {560, 56},
            kTop);

  Button* start = MakeButton(canvas, "LetsStartBtn", "art/ui/button_green.svg", "LET'S GO!", {0, 120}, {440, 130},
                             kBottom, 56);

  auto* screen = GameObject::Create("FindOpponentPlayer")->AddComponent<FindOpponentPlayer>();
  screen->LetsStartBtn = start->gameObject();
  screen->playerBotInVsPanel = player.bot;
  screen->playerFlagInVsPanel = player.flag;
  screen->playerIdInVsPanel = player.id;
  screen->oppoBotInVsPanel = oppo.bot;
  screen->oppoFlagInVsPanel = oppo.flag;
  screen->oppoIdInVsPanel = oppo.id;
  screen->modeCard = card;
  for (int i = 0; i < kAvatars; ++i) {
    SpritePtr avatar = Sprite::Load(Numbered("art/avatars/avatar_", i));
    screen->playerBotSprites.push_back(avatar);
    screen->oppoBotSprites.push_back(avatar);
  }
  for (int i = 0; i < kFlags; ++i) {
    SpritePtr flag = Sprite::Load(Numbered("art/flags/flag_", i));
    screen->playerFlagSprites.push_back(flag);
    screen->oppoFlagSprites.push_back(flag);
  }
  for (int i = 0; i < kLoadLevelCount; ++i) screen->cardSprites.push_back(Sprite::Load("art/cards/" + LoadLevelName(i) + ".svg"));
  // The chosen mode's picture is there from the first frame drawn, before the search starts.
  const int mode = GameManager::Instance().selectedLevel;
  if (mode >= 0 && mode < static_cast<int>(screen->cardSprites.size())) card->sprite = screen->cardSprites[mode];
  player.bot->sprite = screen->playerBotSprites.front();
  oppo.bot->sprite = screen->oppoBotSprites.front();
  player.flag->sprite = screen->playerFlagSprites.front();
  oppo.flag->sprite = screen->oppoFlagSprites.front();

  auto* sound = GameObject::Create("ConnectedSound")->AddComponent<AudioSource>();
  sound->clip = "connected";
  screen->ConnectedSound = sound;
  screen->uIElements.LoadingPanel = MakeLoadingPanel(canvas, &screen->uIElements.fillbar);

  Wire(start, screen, "LetsGo");
  start->gameObject()->SetActive(false);
  start->gameObject()->AddComponent<MatchHeader>()->header = header;
}
