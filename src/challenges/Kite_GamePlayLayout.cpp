// Layout of "MyGamePlay": the runway of the accessory-catch challenges, three levels with their
// rain settings and rewards, the three models with their outfits, the heads-up bar (level,
// timer, coins, pause) and the instruction, pause, result and loading panels. Leans on
// Kite_GameController, AccessoryRain, ScreenKit and ChallengeParts.
#include "challenges/AccessoryRain.h"
#include "challenges/ChallengeParts.h"
#include "challenges/Kite_GameController.h"
#include "challenges/Layouts.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"

namespace {
using namespace Layout;
using namespace ScreenKit;
using namespace ChallengeParts;

// The accessories' colours; each level asks for one of them.
const std::vector<Color> kPalette = {Color::Hex(0xff4f9a), Color::Hex(0x3d8bff), Color::Hex(0xffc21a),
                                     Color::Hex(0x38c172), Color::Hex(0x9b59ff)};
// Runs parallel to kPalette: both lists hold five entries, and one targetColour picks from both.
// For level 2 it is 1, which gives the second colour and "BLUE". Adding or moving an entry in one
// list means doing the same in the other.
const std::vector<std::string> kColourNames = {"PINK", "BLUE", "GOLD", "GREEN", "PURPLE"};

// One row of level tuning. Rows are filled by position, so the field order here must match the
// rows of kDesigns. BuildGamePlay splits each row between the level's AccessoryRain (colour,
// speeds, chances) and the controller's level record (rewards, time, targets).
struct LevelDesign {
  int winReward, loseReward;
  int objectives, perObjective;
  int kills, perKill;  // kills 0: no mud in this level
  int seconds, timeReward;
  const char* instruction;
  // Index into kPalette and kColourNames, used without a range check, so it must stay within 0 to
  // 4.
  int targetColour;
  float spawnInterval, minSpeed, maxSpeed;
  int matchChance, stainChance;
  Vector2 spawnPoint;
};

// The instruction sentences repeat numbers held elsewhere, and nothing keeps them in step. Level 2
// says "6 BLUE" and "3 mud splats", matching objectives 6, targetColour 1 and kills 3; level 1's
// "Three wrong colours" matches mistakesAllowed, set in BuildGamePlay. Change the text together
// with the values. Row order is also play order, because the level records are appended in this
// order.
const LevelDesign kDesigns[] = {
    {100, 20, 5, 10, 0, 0, 40, 50,
     "Pink Party! Tap 5 PINK accessories as they fall. Three wrong colours and the show is over.", 0, 0.9f, 180, 280,
     45, 0, {0, -250}},
    {150, 30, 6, 10, 3, 15, 45, 80,
     "Ocean Blue! Catch 6 BLUE accessories and pop 3 mud splats before they spoil the runway.", 1, 0.8f, 220, 320, 40,
     20, {-110, -250}},
    {250, 40, 8, 15, 4, 20, 50, 100,
     "Golden Gala! Catch 8 GOLD accessories and pop 4 mud splats. Tonight they fall faster!", 2, 0.65f, 280, 400, 40,
     22, {110, -250}},
};

// A result or pause card on a dimmed screen; returns the card.
GameObject* MakeCard(GameObject* canvas, const std::string& name, const std::string& title, const std::string& art,
                     GameObject** panelOut, const std::string& banner = "") {
  // The dimmed backdrop is the panel and the card is its child, so switching the backdrop on or
  // off takes the whole card with it. That is why the panel goes out through panelOut while the
  // card is returned for further content.
  Image* dim = Panel(canvas, name, kDim);
  Image* card = Picture(dim->gameObject(), "Card", "art/ui/panel.svg", {0, 0}, {620, 760}, kCenter, kCream);
  MakeRibbonTitle(card->gameObject(), "Title", title, 48, {620, 760});
  if (!art.empty()) {
    // The art is 600x460 with a ribbon (loser) or plaque (winner) for a word, centred 65 or 90
    // units above its bottom; drawn here at 0.44 of that.
    Image* picture = Picture(card->gameObject(), "Picture", art, {0, -130}, {264, 202}, kTop);
    // The file name decides the banner's place. A label 32 high with its bottom at 24 is centred
    // at 40, close to 90 x 0.44 = 39.6 for the plaque; at 13 it is centred at 29, close to 65 x
    // 0.44 = 28.6 for the ribbon. Art with another name gets the ribbon's numbers.
    const bool plaque = art.find("winner") != std::string::npos;
    if (!banner.empty())
      MakeTitle(picture->gameObject(), "Banner", banner, 22, {0, plaque ? 24.0f : 13.0f},
                {plaque ? 150.0f : 170.0f, 32}, kBottom);
  }
  // Panels start hidden; the controller shows them through the pointer stored in its gameplay_UI,
  // so panelOut must point at a real field.
  dim->gameObject()->SetActive(false);
  *panelOut = dim->gameObject();
  return card->gameObject();
}

// The coins line of a result card; returns its label.
Text* CoinsLine(GameObject* card) {
  Picture(card, "Coin", "art/ui/coin.svg", {-80, 0}, {76, 76});
  Text* t = Label(card, "Coins", "0", 52, {40, 0}, {220, 76}, kInk);
  t->bold = true;
  return t;
}

}  // namespace

// Builds the scene from back to front: background, models, playfield, levels, heads-up bar, then
// the panels, with the loading panel last so that it covers the others. The controller is created
// early because the rain components and the button wiring need its pointer.
void BuildGamePlay() {
  GameObject* canvas = MakeCanvas("Canvas");
  Image* bg = Picture(canvas, "Background", "art/framework/runway.svg", {0, 0}, {720, 1280});
  bg->transform().Stretch();
  bg->raycastTarget = false;
  auto* gc = GameObject::Create("GameController")->AddComponent<Kite_GameController>();
  gc->PreviousScene = Scenes::MyMainMenu;
  gc->NextScene = Scenes::MyGamePlay;
  gc->GameWinDelay = 1;
  gc->GameLooseDelay = 1;
  gc->SequenceID = 3;

  GameObject* sounds = GameObject::Create("Sounds");
  GamePlay_Sounds& sp = gc->soundProps;
  sp.bgMusic = MakeSound(sounds, "BgMusic", "music_game", true, true);
  sp.defaultBtnSFX = MakeSound(sounds, "DefaultBtnSFX", "click");
  sp.winSFX = MakeSound(sounds, "WinSFX", "win");
  sp.loseSFX = MakeSound(sounds, "LoseSFX", "lose");
  sp.gameCompleteSFX = MakeSound(sounds, "GameCompleteSFX", "win");
  sp.countDownSFX = MakeSound(sounds, "CountDownSFX", "tick");
  // These two are kept out of soundProps because the rain plays them, not the controller; every
  // level's rain shares the same pair.
  AudioSource* catchSFX = MakeSound(sounds, "CatchSFX", "item");
  AudioSource* mistakeSFX = MakeSound(sounds, "MistakeSFX", "lose");

  // The models stand on the runway; spawn points are their siblings.
  GameObject* world = Fill(canvas, "World");
  // Named SpawnPoint1 onwards, and looked up by that name when the level records are filled, so
  // both places must build the name the same way.
  for (size_t i = 0; i < std::size(kDesigns); ++i)
    Node(world, "SpawnPoint" + std::to_string(i + 1), kDesigns[i].spawnPoint, {10, 10});
  // The rain falls below the heads-up bar and the goal banner (which ends 232 from the top).
  GameObject* playfield = Node(canvas, "Playfield", {0, -75}, {720, 890});
  // At the 1280-unit design height its top edge is 640 - (-75 + 445) = 270 below the screen top,
  // 38 clear of the goal banner. It starts inactive and is shared by all levels and all models.
  playfield->SetActive(false);
  // The order of Characters() becomes the order of playerProps, and so the meaning of the
  // controller's character number. Each model is built in its first outfit and left inactive until
  // it is chosen.
  for (const CharacterLook& look : Characters()) {
    Gameplay_PlayerProps p;
    p.player = MakeCharacter(world, look, 0, {0, -250}, {400, 640});
    p.player->SetActive(false);
    GameObject* cam = GameObject::Create(std::string(look.name) + "Camera", world);
    cam->AddComponent<Camera>()->SetEnabled(false);
    cam->SetActive(false);
    p.playerCamera = cam;
    p.playerControls = playfield;
    // Textures keep the order of look.outfits, so a texture number means the same outfit here as
    // in the character list.
    for (const char* outfit : look.outfits) p.playerTextures.push_back(Sprite::Load(outfit));
    gc->playerProps.push_back(p);
  }

  // Levels: each carries its rain and its goal banner.
  std::vector<SpritePtr> accessories;
  for (const char* a : {"bag", "hat", "shoe", "glasses", "necklace", "earrings"})
    accessories.push_back(Sprite::Load(std::string("art/framework/acc_") + a + ".svg"));
  for (size_t i = 0; i < std::size(kDesigns); ++i) {
    const LevelDesign& d = kDesigns[i];
    GameObject* level = Fill(canvas, "Level" + std::to_string(i + 1));
    // Shifted 50 left to make room for the pause button: on a 720-wide canvas it spans 20 to 600,
    // and the button starts at 720 - 24 - 84 = 612.
    Image* banner = Picture(level, "GoalBanner", "art/ui/panel_plain.svg", {-50, -122}, {580, 110}, kTop,
                            Color(1, 1, 1, 0.92f));
    // Keeps the banner picture from taking taps.
    banner->raycastTarget = false;
    auto* rain = level->AddComponent<AccessoryRain>();
    rain->controller = gc;
    rain->playfield = playfield;
    rain->palette = kPalette;
    rain->colourNames = kColourNames;
    rain->targetColour = d.targetColour;
    rain->accessorySprites = accessories;
    rain->stainSprite = Sprite::Load("art/framework/mud.svg");
    rain->spawnInterval = d.spawnInterval;
    rain->minSpeed = d.minSpeed;
    rain->maxSpeed = d.maxSpeed;
    rain->matchChance = d.matchChance;
    // Forces the chance to 0 when the level counts no kills, so mud cannot fall where
    // isKillingIncluded is false, whatever the row says.
    rain->stainChance = d.kills > 0 ? d.stainChance : 0;
    rain->mistakesAllowed = 3;
    rain->catchSFX = catchSFX;
    rain->mistakeSFX = mistakeSFX;
    Picture(banner->gameObject(), "Swatch", "art/framework/acc_bag.svg", {16, 0}, {80, 80}, kLeft,
            kPalette[d.targetColour]);
    rain->goalLabel = Label(banner->gameObject(), "Goal", "", 32, {106, 18}, {460, 46}, kInk, kLeft);
    rain->goalLabel->bold = true;
    rain->goalLabel->alignment = Text::Align::Left;
    // With the pivot on the left edge, x = 106 is where the text begins: 10 past the swatch, which
    // ends at 16 + 80 = 96. The label ends at 566, inside the 580-wide banner.
    rain->goalLabel->transform().pivot = {0, 0.5f};
    rain->progressLabel = Label(banner->gameObject(), "Progress", "", 24, {106, -24}, {460, 36}, kDeepPink, kLeft);
    rain->progressLabel->alignment = Text::Align::Left;
    rain->progressLabel->transform().pivot = {0, 0.5f};
    level->SetActive(false);

    Gameplay_Level_Props props;
    props.gameLevel = level;
    props.spawnPoint = world->Find("SpawnPoint" + std::to_string(i + 1));
    props.winReward = d.winReward;
    props.loseReward = d.loseReward;
    props.isKillingIncluded = d.kills > 0;
    props.targetsToKill = d.kills;
    props.perKillReward = d.perKill;
    props.isObjecttiveIncluded = true;
    props.totalObjectives = d.objectives;
    props.perObjectiveReward = d.perObjective;
    props.isTimeBased = true;
    props.timeInSeconds = d.seconds;
    props.timeReward = d.timeReward;
    props.failOnTimeUp = true;
    props.showInstruction = true;
    props.levelInstruction = d.instruction;
    // The record is copied, so it must be complete before this point. Its place in the list is the
    // controller's 0-based level index.
    gc->gameplay_Level_Props.push_back(props);
  }

  // Heads-up bar.
  Gameplay_UI& ui = gc->gameplay_UI;
  Image* levelBadge = Picture(canvas, "LevelBadge", "art/ui/badge.svg", {24, -24}, {170, 76}, kTopLeft, kCream);
  Label(levelBadge->gameObject(), "Caption", "LEVEL", 24, {20, 0}, {90, 40}, kInk, kLeft)->bold = true;
  ui.gameLevel = Label(levelBadge->gameObject(), "Number", "1", 38, {-14, 0}, {50, 56}, kDeepPink, kRight);
  ui.gameLevel->bold = true;
  Image* timer = Picture(canvas, "TimerFrame", "art/ui/badge.svg", {0, -24}, {200, 76}, kTop, kCream);
  ui.levelTime = Label(timer->gameObject(), "LevelTime", "00 : 00", 36, {0, 0}, {190, 60}, kInk);
  ui.levelTime->bold = true;
  ui.totalCoins = MakeCoinBadge(canvas, "CoinBadge", "0");
  Button* pause = MakeButton(canvas, "PauseBtn", "art/ui/button_round.svg", "II", {-24, -118}, {84, 84}, kTopRight, 34);
  // Operations are wired by name, so the compiler does not catch a misspelt or renamed one. The
  // back key is tied to this button during play, to RESUME on the pause card and to the home
  // button on result cards.
  Wire(OnBackKey(pause), gc, "PauseGame");
  ui.pauseBtn = pause->gameObject();

  // Instruction.
  Image* idim = Panel(canvas, "InstructionPanel", kDim);
  Image* icard = Picture(idim->gameObject(), "Card", "art/ui/panel.svg", {0, 0}, {620, 620}, kCenter, kCream);
  MakeRibbonTitle(icard->gameObject(), "Title", "HOW TO WIN", 46, {620, 620});
  ui.startInstruction = Label(icard->gameObject(), "StartInstruction", "", 34, {0, 20}, {540, 300}, kInk);
  // Aligned to the top so that lines already typed stay put while the instruction grows downwards.
  ui.startInstruction->verticalAlignment = Text::VAlign::Top;
  Wire(MakeButton(icard->gameObject(), "StartBtn", "art/ui/button_green.svg", "START", {0, 44}, {320, 100}, kBottom,
                  44),
       gc, "StartPlaying");
  idim->gameObject()->SetActive(false);
  ui.instructionPanel = idim->gameObject();

  // Pause.
  GameObject* pc = MakeCard(canvas, "PausePanel", "PAUSED", "", &ui.pausePanel);
  Wire(OnBackKey(MakeButton(pc, "ResumeBtn", "art/ui/button_green.svg", "RESUME", {0, -200}, {380, 100}, kTop, 42)),
       gc, "ResumeGame");
  Wire(MakeButton(pc, "RetryBtn", "art/ui/button_blue.svg", "RETRY", {0, -330}, {380, 100}, kTop, 42), gc,
       "RetryLevel");
  Wire(MakeButton(pc, "HomeBtn", "art/ui/button_pink.svg", "MAIN MENU", {0, -460}, {380, 100}, kTop, 42), gc,
       "MainMenu");

  // Results.
  auto resultButtons = [gc](GameObject* card, bool next, bool doubleReward) {
    if (doubleReward) {
      Button* d = MakeButton(card, "DoubleBtn", "art/ui/button_green.svg", "DOUBLE IT", {0, 230}, {380, 96}, kBottom,
                             38);
      Picture(d->gameObject(), "Video", "art/ui/video.svg", {14, 0}, {60, 60}, kLeft)->raycastTarget = false;
      Wire(d, gc, "DoubleYourReward");
      GameObject* self = d->gameObject();
      // Hides the button after one press, in step with the controller's limit of one doubling per
      // level.
      d->onClick.AddListener([self] { self->SetActive(false); });
    }
    // With a next button the row shifts left, so the wide button stays inside the card's border.
    float shift = next ? -40.0f : 0.0f;
    Wire(MakeButton(card, "RetryBtn", "art/ui/button_round.svg", "", {-150 + shift, 50}, {120, 120}, kBottom), gc,
         "RetryLevel");
    // A drawn arrow: the font's ↻ sits off the button's centre.
    Picture(card->Find("RetryBtn"), "Caption", "art/ui/retry.svg", {0, 0}, {84, 84})->raycastTarget = false;
    // Without a next button, home mirrors retry at 150 and -150. NEXT sits at 62 rather than 50
    // because it is 96 high, not 120: both then centre at 110.
    Button* home = MakeButton(card, "HomeBtn", "art/ui/home.svg", "", {next ? shift : 150.0f, 50}, {120, 120}, kBottom);
    Wire(OnBackKey(home), gc, "MainMenu");
    if (next)
      Wire(MakeButton(card, "NextBtn", "art/ui/button_pink.svg", "NEXT", {170 + shift, 62}, {200, 96}, kBottom, 40), gc,
           "NextLevel");
  };
  GameObject* cc = MakeCard(canvas, "LevelCompletePanel", "LEVEL COMPLETE!", "art/ui/winner.svg",
                            &ui.levelCompletePanel, "YOU WIN!");
  ui.levelCompleteCoins = CoinsLine(cc);
  resultButtons(cc, true, true);
  GameObject* fc = MakeCard(canvas, "LevelFailPanel", "SHOW'S OVER", "art/ui/loser.svg", &ui.levelFailPanel,
                               "SO CLOSE!");
  ui.levelFailedCoins = CoinsLine(fc);
  resultButtons(fc, false, false);
  GameObject* gcCard = MakeCard(canvas, "GameCompletePanel", "ALL CHALLENGES WON!", "art/ui/winner.svg",
                                &ui.gameCompletePanel, "CHAMPION!");
  ui.gameCompleteCoins = CoinsLine(gcCard);
  resultButtons(gcCard, false, true);

  // The call also stores the bar's fill image in the controller's UI, which needs it along with
  // the percent label to show loading progress.
  GameObject* loading = MakeLoadingPanel(canvas, &ui.loadingBarFill);
  ui.loadingPanel = loading;
  ui.loadProgressText = AddPercentLabel(loading);
}
