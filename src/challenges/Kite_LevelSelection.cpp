// Challenges level list: open levels, events opened in order for coins, play.
#include "challenges/Kite_LevelSelection.h"

#include "ads/Kite_AdsManager.h"
#include "analytics/LogEvents.h"
#include "challenges/ChallengeText.h"
#include "kit/BgSoundController.h"
#include "kit/CoinCount.h"
#include "kit/UnlockBurst.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/ProgressOnce.h"
#include "progress/SaveData.h"

namespace {
// Runs the level list from two counters in SaveData: LevelsUnlocked and EventsUnlocked say how
// many buttons, counted from the left of each list, are open. Start loads the progress, then
// RefreshLockState paints the buttons from those counters, and it runs again after a purchase. A
// tap on a normal level reaches SelectLevel, whose index PlayLevel copies to GameManager before
// LoadScene leaves the screen. For events, UnlockBtn remembers an index and shows its price, and
// PurchaseWithCoins then spends the coins and raises the counter.
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void Play(AudioSource* s) {
  if (s) s->Play();
}
// The level button's image and button, open or locked.
void SetOpen(GameObject* button, const SpritePtr& sprite, bool open) {
  // The image and the button are looked up separately, so an object that has just one of them
  // still gets that half of the state.
  if (!button) return;
  if (auto* img = button->GetComponent<Image>()) img->sprite = sprite;
  if (auto* b = button->GetComponent<Button>()) b->interactable = open;
}
}  // namespace

void LevelSelection_Sounds::Reflect(Reflector& r) {
  r.Field("bgMusic", bgMusic);
  r.Field("defaultBtnSFX", defaultBtnSFX);
  r.Field("nextBtnSFX", nextBtnSFX);
  r.Field("backBtnSFX", backBtnSFX);
  r.Field("selectionBtnSFX", selectionBtnSFX);
  r.Field("buyingBtnSFX", buyingBtnSFX);
  r.Field("sameBGMInNextScene", sameBGMInNextScene);
}

void LevelSelectionUI::Reflect(Reflector& r) {
  r.Field("loadingPanel", loadingPanel);
  r.Field("normalLevelPanel", normalLevelPanel);
  r.Field("specialLevelPanel", specialLevelPanel);
  r.Field("unlockPanel", unlockPanel);
  r.Field("eventsBtn", eventsBtn);
  r.Field("levelsBtn", levelsBtn);
  r.Field("loadProgressText", loadProgressText);
  r.Field("totalCoins", totalCoins);
  r.Field("notEnoughCoins", notEnoughCoins);
  r.Field("barFill", barFill);
}

void NormalLevelProperties::Reflect(Reflector& r) { r.Field("gamelLevel", gamelLevel); }

void SpecialLevelProperties::Reflect(Reflector& r) {
  r.Field("gamelLevel", gamelLevel);
  r.Field("isLocked", isLocked);
  r.Field("unlockType", unlockType);
  r.Field("unlockCoins", unlockCoins);
  r.Field("isCoinBased", isCoinBased);
}

void Kite_LevelSelection::Reflect(Reflector& r) {
  r.Field("soundProps", soundProps);
  r.Field("levelSelectionUI", levelSelectionUI);
  // Each entry is keyed by its position ("0", "1", ...). The loop runs over the list as it stands,
  // so it visits entries already there and adds none.
  r.Record("normalLevelProps", [this](Reflector& list) {
    for (size_t i = 0; i < normalLevelProps.size(); ++i) list.Field(std::to_string(i).c_str(), normalLevelProps[i]);
  });
  r.Record("specialLevelProps", [this](Reflector& list) {
    for (size_t i = 0; i < specialLevelProps.size(); ++i) list.Field(std::to_string(i).c_str(), specialLevelProps[i]);
  });
  r.Field("PreviousScene", PreviousScene);
  r.Field("NextScene", NextScene);
  r.Field("SequenceID", SequenceID);
  r.Field("LoadingSequence", LoadingSequence);
  r.Field("LoadingSequenceID", LoadingSequenceID);
  r.Field("lockedLevelIndex", lockedLevelIndex);
  r.Field("selectedLevel", selectedLevel);
}

// Built once, on the first call, and shared by later ones. The layout wires its buttons by these
// strings, so a name changed here must change there too.
const OpTable* Kite_LevelSelection::Ops() const {
  static const OpTable ops = OpTable()
                                 .Add("SpecialEvents", &Kite_LevelSelection::SpecialEvents)
                                 .Add("NormalLevels", &Kite_LevelSelection::NormalLevels)
                                 .Add("PlayLevel", &Kite_LevelSelection::PlayLevel)
                                 .Add("BackBtn", &Kite_LevelSelection::BackBtn)
                                 .Add("UnlockBtn", &Kite_LevelSelection::UnlockBtn)
                                 .Add("PurchaseWithCoins", &Kite_LevelSelection::PurchaseWithCoins)
                                 .Add("CancleBtn", &Kite_LevelSelection::CancleBtn)
                                 // The listener each normal level button gets at start.
                                 .Add("SelectLevel", &Kite_LevelSelection::SelectLevel);
  return &ops;
}

void Kite_LevelSelection::Start() {
  // Time scale and the audio pause belong to the engine, not to this screen: a pause left set
  // elsewhere would carry into it.
  Time::timeScale = 1;
  AudioListener::SetPause(false);
  BgSoundController::GiveWayInThisScene();  // this screen plays music of its own
  // Must come before the balance, the sound flags and the lock state below, which all read
  // SaveData.
  LoadProgressOnce();
  LogEvents::Instance().EventStarted(SceneManager::ActiveSceneName(), "level_selection_started", "started");
  ShowBalance();

  const SaveData& save = SaveData::Instance();
  // The saved flags only switch sources off here; with a flag on, the source stays as it was laid
  // out.
  if (!save.isMusic && soundProps.bgMusic) soundProps.bgMusic->SetEnabled(false);
  if (!save.isSound) {
    for (AudioSource* s : {soundProps.defaultBtnSFX, soundProps.nextBtnSFX, soundProps.backBtnSFX,
                           soundProps.selectionBtnSFX, soundProps.buyingBtnSFX})
      if (s) s->SetEnabled(false);
  }

  for (size_t i = 0; i < normalLevelProps.size(); ++i) {
    GameObject* level = normalLevelProps[i].gamelLevel;
    // i is captured by value, so each button keeps its own index: the third one calls
    // SelectLevel(2). The listener also holds this component, which must live as long as the
    // button can be tapped.
    if (auto* b = level ? level->GetComponent<Button>() : nullptr)
      b->onClick.AddListener([this, i] { SelectLevel(static_cast<int>(i)); });
  }
  for (auto& event : specialLevelProps) {
    if (auto* b = event.gamelLevel ? event.gamelLevel->GetComponent<Button>() : nullptr) b->onClick.AddListener([] {});
  }
  RefreshLockState();
  Kite_AdsManager::ShowInterstitial(SequenceID, "Level Selection");
}

// Repaints the whole row instead of remembering the last choice, so the level chosen before loses
// its tint by itself. With index 1 of three, the images become white, light green, white. Start
// doesn't call it, so no level is tinted until the first tap, although selectedLevel is already 0.
void Kite_LevelSelection::SelectLevel(int index) {
  selectedLevel = index;
  for (size_t i = 0; i < normalLevelProps.size(); ++i) {
    GameObject* level = normalLevelProps[i].gamelLevel;
    const bool chosen = static_cast<int>(i) == index;
    // A full green tint floods the button's art and the pink number drowns in it: the chosen level
    // gets a light green, and its number a dark green that reads on it.
    if (auto* img = level ? level->GetComponent<Image>() : nullptr) img->color = chosen ? kChosenLevel : Color::White();
    // Found by name here but by child position in RefreshLockState, so the number label must keep
    // both its name and its place.
    if (GameObject* number = level ? level->Find("Number") : nullptr)
      if (auto* t = number->GetComponent<Text>()) t->color = chosen ? kChosenNumber : kLevelNumber;
  }
  Play(soundProps.defaultBtnSFX);
}

void Kite_LevelSelection::ShowBalance() {
  if (levelSelectionUI.totalCoins)
    levelSelectionUI.totalCoins->text = ChallengeText::Balance(SaveData::Instance().Coins);
}

// Can be run again at any time after the progress is loaded, since it derives each button's look
// from the saved counters. Entries without an object are skipped but still use up their index.
void Kite_LevelSelection::RefreshLockState() {
  SaveData& save = SaveData::Instance();
  const LevelSelectionUI& ui = levelSelectionUI;
  for (size_t i = 0; i < normalLevelProps.size(); ++i) {
    GameObject* level = normalLevelProps[i].gamelLevel;
    if (!level) continue;
    // The number label has to be the first child; another child put before it would be renumbered
    // and hidden in its place.
    GameObject* label = level->Child(0);
    if (auto* t = label ? label->GetComponent<Text>() : nullptr) t->text = std::to_string(i + 1);
    // The index is zero-based and the counter is a count: with LevelsUnlocked at 2, indexes 0 and
    // 1 are open and show "1" and "2", while index 2 is locked and its number hidden.
    bool open = static_cast<int>(i) < save.LevelsUnlocked;
    SetOpen(level, open ? ui.defaultImage : ui.lockedImage, open);
    Show(label, open);
  }

  // Grants the first event free when it was laid out unlocked. The counter goes from 0 to 1 and is
  // saved, so later calls find it above 0 and skip this block.
  if (!specialLevelProps.empty() && save.EventsUnlocked == 0 && !specialLevelProps[0].isLocked) {
    save.EventsUnlocked = 1;
    for (auto& event : specialLevelProps)
      if (event.gamelLevel) Show(event.gamelLevel->Child(0), false);
    Kite_SaveLoad::SaveProgress();
  }

  for (size_t i = 0; i < specialLevelProps.size(); ++i) {
    SpecialLevelProperties& event = specialLevelProps[i];
    if (!event.gamelLevel) continue;
    GameObject* badge = event.gamelLevel->Child(0);
    if (static_cast<int>(i) < save.EventsUnlocked) {
      SetOpen(event.gamelLevel, ui.defaultImage, true);
      // The saved counter overrules the layout: an event laid out as locked becomes open here once
      // the counter has passed its index.
      event.isLocked = false;
      Show(badge, false);
      continue;
    }
    // A locked event with no way to unlock it has nothing to offer, so its badge goes.
    if (event.isLocked && event.unlockType == SpecialLevelProperties::UnlockType::none) Show(badge, false);
    if (event.unlockType == SpecialLevelProperties::UnlockType::withCoins && badge) {
      // Depends on the order of the badge's children: 0 is the price and 1 the video icon, which
      // is hidden so that the coin icon in the same spot shows alone.
      GameObject* price = badge->Child(0);
      if (auto* t = price ? price->GetComponent<Text>() : nullptr) t->text = std::to_string(event.unlockCoins);
      Show(badge->Child(1), false);
    }
    SetOpen(event.gamelLevel, ui.lockedImage, false);
  }
}

// Reached from an event's lock badge with that event's index. An earlier "not enough" message is
// cleared first, so the panel doesn't open with a refusal left from another event.
void Kite_LevelSelection::UnlockBtn(int levelIndex) {
  Play(soundProps.defaultBtnSFX);
  if (levelSelectionUI.notEnoughCoins) levelSelectionUI.notEnoughCoins->gameObject()->SetActive(false);
  // An index with no event would read past the list: the panel stays closed instead.
  if (levelIndex < 0 || levelIndex >= static_cast<int>(specialLevelProps.size())) {
    Debug::LogWarning("Kite_LevelSelection: no special event " + std::to_string(levelIndex));
    return;
  }
  // PurchaseWithCoins takes no argument and reads the event from here.
  lockedLevelIndex = levelIndex;
  Show(levelSelectionUI.unlockPanel, true);
  if (GameObject* panel = levelSelectionUI.unlockPanel)
    for (Text* t : panel->GetComponentsInChildren<Text>(true))
      if (t->gameObject()->name == "Coins") t->text = std::to_string(specialLevelProps[levelIndex].unlockCoins);
}

void Kite_LevelSelection::PurchaseWithCoins() {
  if (levelSelectionUI.notEnoughCoins) levelSelectionUI.notEnoughCoins->gameObject()->SetActive(false);
  Play(soundProps.buyingBtnSFX);
  // Checked again because the index is a stored field, starting at 0, and the list may be empty.
  if (lockedLevelIndex < 0 || lockedLevelIndex >= static_cast<int>(specialLevelProps.size())) return;
  SaveData& save = SaveData::Instance();
  int price = specialLevelProps[lockedLevelIndex].unlockCoins;
  // A balance equal to the price is enough: 800 coins buy an 800-coin event and leave 0. On a
  // refusal the panel stays open with the message, and neither coins nor counter change.
  if (save.Coins < price) {
    if (levelSelectionUI.notEnoughCoins) levelSelectionUI.notEnoughCoins->gameObject()->SetActive(true);
    Debug::Log("Not Enough Coins");
    return;
  }
  Show(levelSelectionUI.unlockPanel, false);
  // Taken before the subtraction, because CoinCount needs both ends: 1000 coins and a price of 800
  // give 1000 and 200.
  const int32_t before = save.Coins;
  save.EventsUnlocked += 1;
  save.Coins -= price;
  ShowBalance();
  // Runs after the counter has gone up, so the new event's button is already open when the burst
  // is placed on it.
  RefreshLockState();
  CoinCount::Show(levelSelectionUI.totalCoins, before, save.Coins, &ChallengeText::Balance);
  // The newest event sits at the counter minus one: going from 1 to 2 opens index 1. The range
  // check covers a counter that has passed the end of the list.
  const int opened = save.EventsUnlocked - 1;
  if (opened >= 0 && opened < static_cast<int>(specialLevelProps.size()))
    UnlockBurst::At(specialLevelProps[opened].gamelLevel);
}

// Closes the panel without touching the remembered index; the next UnlockBtn with a valid index
// overwrites it.
void Kite_LevelSelection::CancleBtn() {
  Play(soundProps.defaultBtnSFX);
  Show(levelSelectionUI.unlockPanel, false);
}

void Kite_LevelSelection::SpecialEvents() {
  Play(soundProps.defaultBtnSFX);
  // The balance label sits inside a badge, so its parent is shown to bring up the whole badge and
  // not just the text.
  if (levelSelectionUI.totalCoins) Show(levelSelectionUI.totalCoins->gameObject()->parent(), true);
  ShowBalance();
  Show(levelSelectionUI.normalLevelPanel, false);
  Show(levelSelectionUI.specialLevelPanel, true);
  Show(levelSelectionUI.eventsBtn, false);
  Show(levelSelectionUI.levelsBtn, true);
}

// The reverse of SpecialEvents: the button leading to the list on show is hidden, and the one
// leading to the other list appears.
void Kite_LevelSelection::NormalLevels() {
  Play(soundProps.defaultBtnSFX);
  Show(levelSelectionUI.normalLevelPanel, true);
  Show(levelSelectionUI.specialLevelPanel, false);
  Show(levelSelectionUI.eventsBtn, true);
  Show(levelSelectionUI.levelsBtn, false);
}

void Kite_LevelSelection::PlayLevel() {
  Play(soundProps.nextBtnSFX);
  // Zero-based, so the second level is handed on as 1. It is copied before the load starts,
  // because the choice otherwise lives only in this component.
  GameManager::Instance().selectedLevel = selectedLevel;
  Show(levelSelectionUI.loadingPanel, true);
  LogEvents::Instance().EventCompleted(SceneManager::ActiveSceneName(), "level_selection_completed", "completed");
  StartCoroutine(LoadScene(), "LoadScene");
}

Coroutine Kite_LevelSelection::LoadScene() {
  // The optional ad gets three seconds before the load even begins.
  if (LoadingSequence) {
    Kite_AdsManager::ShowInterstitial(LoadingSequenceID, "Loading Screen");
    co_await WaitForSeconds(3);
  }
  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(SceneName(NextScene));
  while (!op->isDone) {
    float progress = op->progress;
    if (levelSelectionUI.loadProgressText) levelSelectionUI.loadProgressText->text = ChallengeText::Percent(progress);
    // From 0.9 on, the load counts as done for the player: this overwrites the percentage just
    // written, so 0.92 reads 100%.
    if (progress >= 0.9f) {
      if (levelSelectionUI.loadProgressText) levelSelectionUI.loadProgressText->text = "100%";
      if (levelSelectionUI.barFill) levelSelectionUI.barFill->fillAmount = 1;
    }
    // Hands control back until the next frame; without it the loop would hold up the engine while
    // waiting for it.
    co_await NextFrame();
  }
}

void Kite_LevelSelection::BackBtn() {
  Play(soundProps.backBtnSFX);
  // Logged before the load, while the active scene is still this one.
  LogEvents::Instance().Event(SceneManager::ActiveSceneName(), "level_selection_to_player_selection", "completed");
  SceneManager::LoadScene(SceneName(PreviousScene));
}
