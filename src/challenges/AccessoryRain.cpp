// The catch mini-game: spawning, taps, and the win and loss calls into the level controller.
#include "challenges/AccessoryRain.h"

#include "challenges/FallingAccessory.h"
#include "challenges/Kite_GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/Layout.h"
#include "progress/GameManager.h"

// Runs the catch round from the first drop to its win or loss. Start writes the goal and launches
// SpawnRoutine, which calls Spawn and then waits out the interval; each item carries a button that
// leads back to Tap, where its colour decides between a kill, an objective and a mistake. Kills
// and objectives are counted in the shared run state, mistakes in this object, and the targets
// come from the controller's current level. Once finished_ or showStats is set, taps are ignored
// and the routine ends.
void AccessoryRain::Reflect(Reflector& r) {
  r.Field("targetColour", targetColour);
  r.Field("spawnInterval", spawnInterval);
  r.Field("matchChance", matchChance);
  r.Field("stainChance", stainChance);
  r.Field("mistakesAllowed", mistakesAllowed);
  r.Field("mistakes", mistakes_);
  r.Field("finished", finished_);
  r.Field("goalLabel", goalLabel);
  r.Field("progressLabel", progressLabel);
}

const OpTable* AccessoryRain::Ops() const {
  static const OpTable ops = OpTable().Add("Spawn", [](Component& c, const std::string&) {
    static_cast<AccessoryRain&>(c).Spawn();
  });
  return &ops;
}

int AccessoryRain::objectivesNeeded() const {
  auto* level = controller ? controller->CurrentLevel() : nullptr;
  return level && level->isObjecttiveIncluded ? level->totalObjectives : 0;
}

// Where the level does not count kills this is 0, which Tap's win test meets at once and which
// keeps the mud part out of both labels.
int AccessoryRain::killsNeeded() const {
  auto* level = controller ? controller->CurrentLevel() : nullptr;
  return level && level->isKillingIncluded ? level->targetsToKill : 0;
}

void AccessoryRain::Start() {
  if (goalLabel) {
    std::string colour = targetColour < static_cast<int>(colourNames.size()) ? colourNames[targetColour] : "";
    goalLabel->text = "Catch " + std::to_string(objectivesNeeded()) + " " + colour;
    if (killsNeeded() > 0) goalLabel->text += ", pop " + std::to_string(killsNeeded()) + " mud";
  }
  ShowProgress();
  StartCoroutine(SpawnRoutine(), "SpawnRoutine");
}

Coroutine AccessoryRain::SpawnRoutine() {
  // The level also ends on the controller's side (time up): showStats then stops the rain.
  while (!finished_ && !GameManager::Instance().showStats) {
    Spawn();
    co_await WaitForSeconds(spawnInterval);
  }
}

FallingAccessory* AccessoryRain::Spawn() {
  if (!playfield || finished_ || palette.empty() || accessorySprites.empty()) return nullptr;
  const Vector2 area = playfield->transform.sizeDelta;
  const float size = 110;
  // The roll is 0 to 99. With stainChance 10 and matchChance 45, 0-9 give a stain, 10-54 the
  // level's colour and 55-99 another one. Without a stain sprite, 0-9 fall through to the level's
  // colour.
  int roll = Random::Range(0, 100);
  int colour;
  if (roll < stainChance && stainSprite) {
    colour = -1;
  } else if (roll < stainChance + matchChance || palette.size() == 1) {
    colour = targetColour;
  } else {
    // Draws from one colour fewer and steps over the target: with four colours and target 1, the
    // draws 0, 1, 2 become 0, 2, 3, all equally likely.
    colour = Random::Range(0, static_cast<int>(palette.size()) - 1);
    if (colour >= targetColour) ++colour;  // any colour but the level's
  }
  // Half an item is kept back on each side so none sticks out: a width of 600 gives x from -245 to
  // 245. The + 1 below is there because the range's upper end is exclusive.
  float halfW = area.x / 2 - size / 2;
  float x = static_cast<float>(Random::Range(static_cast<int>(-halfW), static_cast<int>(halfW) + 1));
  std::string name = "Item" + std::to_string(spawned_++);
  // Born whole at the playfield's top edge: nothing above it (goal banner, heads-up bar) hides it.
  Image* img = Layout::Picture(playfield, name, "", {x, area.y / 2 - size / 2}, {size, size});
  // A light disc behind each accessory: a pink one must still stand out on the pink runway and
  // curtains.
  img->sprite = Sprite::Load("art/ui/item_slot.svg");
  img->color = Color(1, 1, 1, 0.9f);
  Image* icon = Layout::Picture(img->gameObject(), "Icon", "", {0, 0}, {size - 24, size - 24});
  icon->preserveAspect = true;
  // The disc below holds the button, so the icon must not catch the tap.
  icon->raycastTarget = false;
  if (colour < 0) {
    icon->sprite = stainSprite;
  } else {
    icon->sprite = accessorySprites[Random::Range(0, static_cast<int>(accessorySprites.size()))];
    icon->color = palette[colour];
  }
  auto* button = img->gameObject()->AddComponent<Button>();
  button->targetGraphic = img;
  auto* item = img->gameObject()->AddComponent<FallingAccessory>();
  item->owner = this;
  item->colour = colour;
  item->speed = Random::Range(minSpeed, maxSpeed);
  // Half an item below the bottom edge, so it is out of the playfield before it is destroyed. An
  // item that gets there costs no mistake.
  item->floorY = -area.y / 2 - size / 2;
  // The bare pointer holds because button and item sit on the same object and go together.
  button->onClick.AddListener([item] { item->Tap(); });
  return item;
}

void AccessoryRain::ShowProgress() {
  if (!progressLabel) return;
  const GameManager& run = GameManager::Instance();
  std::string text = std::to_string(run.objectivesAchieved) + " / " + std::to_string(objectivesNeeded());
  if (killsNeeded() > 0) text += "   mud " + std::to_string(run.totalKills) + " / " + std::to_string(killsNeeded());
  text += "   misses " + std::to_string(mistakes_) + " / " + std::to_string(mistakesAllowed);
  progressLabel->text = text;
}

void AccessoryRain::Tap(FallingAccessory* item) {
  GameManager& run = GameManager::Instance();
  if (finished_ || run.showStats || !item) return;
  if (item->isStain()) {
    run.totalKills += 1;
    if (catchSFX) catchSFX->Play();
  } else if (item->colour == targetColour) {
    run.objectivesAchieved += 1;
    if (catchSFX) catchSFX->Play();
  } else {
    mistakes_ += 1;
    if (mistakeSFX) mistakeSFX->Play();
  }
  GameObject::Destroy(item->gameObject());
  ShowProgress();
  if (controller && controller->gameplay_UI.totalKills)
    controller->gameplay_UI.totalKills->text = std::to_string(run.totalKills);

  if (run.objectivesAchieved >= objectivesNeeded() && run.totalKills >= killsNeeded()) {
    // Set before the controller is told, so no tap or drop counts during the delay before the end
    // panel.
    finished_ = true;
    if (controller) controller->LevelComplete();
  } else if (mistakes_ >= mistakesAllowed) {
    finished_ = true;
    if (controller) controller->LevelFailed();
  }
}
