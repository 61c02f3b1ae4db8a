// Challenges character picker: player list in step with the layout, paging, buying, play.
#include "challenges/Kite_PlayerSelection.h"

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

namespace {
// The pointers of the layout are optional: a missing one is skipped here, so callers need no
// checks of their own.
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
// Takes texts, images and buttons, and switches the whole game object that carries them, not just
// the component.
void Show(Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void Play(AudioSource* s) {
  if (s) s->Play();
}
}  // namespace

void PlayerProperties::Reflect(Reflector& r) {
  r.Field("playerName", playerName);
  r.Field("playerHealth", playerHealth);
  r.Field("playerDamage", playerDamage);
  r.Field("playerRange", playerRange);
  r.Field("playerObject", playerObject);
  r.Field("isLocked", isLocked);
  r.Field("unlockType", unlockType);
  r.Field("unlockCoins", unlockCoins);
  r.Field("isCoinBased", isCoinBased);
  r.Field("updateNow", updateNow);
}

void PlayerSelection_Sounds::Reflect(Reflector& r) {
  r.Field("bgMusic", bgMusic);
  r.Field("defaultBtnSFX", defaultBtnSFX);
  r.Field("nextBtnSFX", nextBtnSFX);
  r.Field("backBtnSFX", backBtnSFX);
  r.Field("selectionBtnSFX", selectionBtnSFX);
  r.Field("purchasingSFX", purchasingSFX);
  r.Field("sameBGMInNextScene", sameBGMInNextScene);
}

void PlayerSelectionUI::Reflect(Reflector& r) {
  r.Field("buyBtn", buyBtn);
  r.Field("nextBtn", nextBtn);
  r.Field("profileImg", profileImg);
  r.Field("buyingCoinSlot", buyingCoinSlot);
  r.Field("loadingFillBar", loadingFillBar);
  r.Field("profileName", profileName);
  r.Field("requiredCoins", requiredCoins);
  r.Field("loadProgressText", loadProgressText);
  r.Field("totalCoins", totalCoins);
  r.Field("notEnoughCoins", notEnoughCoins);
  r.Field("buyingPopup", buyingPopup);
  r.Field("rightBtn", rightBtn);
  r.Field("leftBtn", leftBtn);
  r.Field("loadingPanel", loadingPanel);
}

void PlayerStats::Reflect(Reflector& r) {
  r.Field("playerName", playerName);
  r.Field("healthFill", healthFill);
  r.Field("damageFill", damageFill);
  r.Field("rangeFill", rangeFill);
}

void Kite_PlayerSelection::Reflect(Reflector& r) {
  r.Field("soundProps", soundProps);
  r.Field("uIElements", uIElements);
  r.Field("playerStats", playerStats);
  // Each character is listed under its index as a name: "0", "1" and so on. The temporary string
  // lives until the Field call has returned, which is as long as c_str is needed here.
  r.Record("playerProps", [this](Reflector& list) {
    for (size_t i = 0; i < playerProps.size(); ++i) list.Field(std::to_string(i).c_str(), playerProps[i]);
  });
  r.Field("PreviousScene", PreviousScene);
  r.Field("NextScene", NextScene);
  r.Field("SequenceID", SequenceID);
  r.Field("LoadingSequence", LoadingSequence);
  r.Field("LoadingSequenceID", LoadingSequenceID);
  r.Field("playerCounter", playerCounter);
}

// Buttons reach the methods through these strings, so a name has to match the wiring in the layout
// letter for letter, "RightSeletionBtn" included. The table is a function static: it is built on
// the first call and the returned pointer stays valid.
const OpTable* Kite_PlayerSelection::Ops() const {
  static const OpTable ops = OpTable()
                                 .Add("ScrollSelect", &Kite_PlayerSelection::ScrollSelect)
                                 .Add("RightSeletionBtn", &Kite_PlayerSelection::RightSeletionBtn)
                                 .Add("LeftSelectionBtn", &Kite_PlayerSelection::LeftSelectionBtn)
                                 .Add("BuyBtn", &Kite_PlayerSelection::BuyBtn)
                                 .Add("BuyWithCoins", &Kite_PlayerSelection::BuyWithCoins)
                                 .Add("CancelPopup", &Kite_PlayerSelection::CancelPopup)
                                 .Add("PlayLevel", &Kite_PlayerSelection::PlayLevel)
                                 .Add("BackBtn", &Kite_PlayerSelection::BackBtn);
  return &ops;
}

// The order matters. Progress is loaded before SyncPlayers, which changes the record and writes it
// back, and SyncPlayers runs before ShowCurrentPlayer, which displays the names, bars and locks it
// has copied in.
void Kite_PlayerSelection::Start() {
  // Time scale and listener pause are global and outlive a scene change, so a scene left while
  // paused would otherwise leave this one frozen and silent.
  Time::timeScale = 1;
  AudioListener::SetPause(false);
  BgSoundController::GiveWayInThisScene();  // this screen plays music of its own
  LoadProgressOnce();
  LogEvents::Instance().EventStarted(SceneManager::ActiveSceneName(), "player_selection_started", "started");
  // The counter starts at 0, so there is nothing to the left yet.
  Show(uIElements.leftBtn, false);
  SyncPlayers();

  const SaveData& save = SaveData::Instance();
  // The sound settings are applied once, by disabling the sources. The button handlers therefore
  // call Play without looking at the settings.
  if (!save.isMusic && soundProps.bgMusic) soundProps.bgMusic->SetEnabled(false);
  if (!save.isSound) {
    for (AudioSource* s : {soundProps.defaultBtnSFX, soundProps.nextBtnSFX, soundProps.backBtnSFX,
                           soundProps.selectionBtnSFX, soundProps.purchasingSFX})
      if (s) s->SetEnabled(false);
  }
  ShowCurrentPlayer();

  if (uIElements.profileName) uIElements.profileName->text = save.ProfileName;
  // A saved avatar index with no picture (an edited file) leaves the laid-out picture.
  if (uIElements.profileImg && save.SelectedAvatar >= 0 &&
      save.SelectedAvatar < static_cast<int>(playerAvatars.size()))
    uIElements.profileImg->sprite = playerAvatars[save.SelectedAvatar];
  Kite_AdsManager::ShowInterstitial(SequenceID, "Player Selection");
}

// Works in two directions. First the layout feeds the save, with new characters and those marked
// updateNow; then the save feeds every laid-out character, so the rest of the class can read
// playerProps alone. Saved entries beyond the end of the layout are left as they are.
void Kite_PlayerSelection::SyncPlayers() {
  std::vector<PlayerProps>& players = SaveData::Instance().Players;
  tempProps = players;
  const size_t n = playerProps.size();
  // Leaves isLocked out on purpose of the rule that a purchase lasts: updateNow may renew the name
  // and statistics of a bought character but must not lock it again.
  auto copyStats = [](const PlayerProperties& from, PlayerProps& to) {
    to.playerName = from.playerName;
    to.playerRange = from.playerRange;
    to.playerHealth = from.playerHealth;
    to.playerDamage = from.playerDamage;
  };
  if (players.size() < n) {
    // The size of players grows during this loop. With 3 saved and 5 laid out, entries 0 to 2
    // change only if marked updateNow, then 3 and 4 are appended in turn, each at its own index.
    for (size_t i = 0; i < n; ++i) {
      const PlayerProperties& p = playerProps[i];
      if (p.updateNow && i < players.size()) {
        copyStats(p, players[i]);
      } else if (i >= players.size()) {
        PlayerProps entry;
        copyStats(p, entry);
        // The laid-out lock counts only here, when a character enters the save for the first time.
        // From then on the saved lock decides.
        entry.isLocked = p.isLocked;
        players.push_back(entry);
      }
    }
  } else {
    for (size_t i = 0; i < n; ++i)
      if (playerProps[i].updateNow) copyStats(playerProps[i], players[i]);
  }
  // By now players has at least n entries in either branch, so each index is in range.
  for (size_t i = 0; i < n; ++i) {
    PlayerProperties& p = playerProps[i];
    p.playerName = players[i].playerName;
    p.playerRange = players[i].playerRange;
    p.playerHealth = players[i].playerHealth;
    p.playerDamage = players[i].playerDamage;
    p.isLocked = players[i].isLocked;
  }
  Kite_SaveLoad::SaveProgress();
}

void Kite_PlayerSelection::ShowBalance() {
  if (uIElements.totalCoins) uIElements.totalCoins->text = ChallengeText::Balance(SaveData::Instance().Coins);
}

// The one place that redraws the screen, used at the start, by paging, by direct choice and after
// a purchase. It expects playerCounter to be a valid index unless the list is empty; the balance
// is written before that check, so it shows even with no characters.
void Kite_PlayerSelection::ShowCurrentPlayer() {
  ShowBalance();
  if (playerProps.empty()) return;
  // The others are hidden before the current one is shown, so an object shared by two entries ends
  // up visible.
  for (size_t i = 0; i < playerProps.size(); ++i)
    if (static_cast<int>(i) != playerCounter) Show(playerProps[i].playerObject, false);
  const PlayerProperties& p = playerProps[playerCounter];
  if (playerStats.playerName) playerStats.playerName->text = p.playerName;
  // Turns 0-100 into the 0-1 of a fill: 75 gives 0.75. The divisor must stay a float, since
  // integer division would give 0 for each value below 100.
  if (playerStats.healthFill) playerStats.healthFill->fillAmount = p.playerHealth / 100.0f;
  if (playerStats.damageFill) playerStats.damageFill->fillAmount = p.playerDamage / 100.0f;
  if (playerStats.rangeFill) playerStats.rangeFill->fillAmount = p.playerRange / 100.0f;
  Show(p.playerObject, true);
  // The buy and next buttons exclude each other: an owned character offers next, a locked one
  // offers buy.
  if (!p.isLocked) {
    Show(uIElements.buyingCoinSlot, false);
    Show(uIElements.buyBtn, false);
    Show(uIElements.nextBtn, true);
  } else {
    if (uIElements.buyingCoinSlot) {
      // The slot may still be hidden from an unlocked character shown before, so inactive children
      // are searched too. The price goes into the first text found.
      auto labels = uIElements.buyingCoinSlot->gameObject()->GetComponentsInChildren<Text>(true);
      if (!labels.empty()) labels.front()->text = std::to_string(p.unlockCoins);
      if (p.unlockType == PlayerProperties::UnlockType::withCoins) Show(uIElements.buyingCoinSlot, true);
    }
    Show(uIElements.buyBtn, true);
    Show(uIElements.nextBtn, false);
  }
}

void Kite_PlayerSelection::RightSeletionBtn() {
  Play(soundProps.selectionBtnSFX);
  // The size is made signed before 1 is taken off. For an empty list n - 1 is then -1 and the step
  // is refused, where an unsigned size would wrap to a huge number.
  const int n = static_cast<int>(playerProps.size());
  if (playerCounter < n - 1) {
    Show(uIElements.leftBtn, true);
    ++playerCounter;
    ShowCurrentPlayer();
    // With 3 characters, the step from 1 to 2 reaches the last one and hides the right arrow. The
    // left arrow came back above, as any step right leaves a character behind it.
    if (playerCounter == n - 1) Show(uIElements.rightBtn, false);
  }
  // The run state follows the character on show, locked or not, and is written even when the
  // counter did not move.
  GameManager::Instance().selectedPlayer = playerCounter;
}

// Mirror of RightSeletionBtn: brings the right arrow back, steps down and hides the left arrow on
// reaching 0.
void Kite_PlayerSelection::LeftSelectionBtn() {
  Play(soundProps.selectionBtnSFX);
  if (playerCounter > 0) {
    Show(uIElements.rightBtn, true);
    --playerCounter;
    ShowCurrentPlayer();
    if (playerCounter == 0) Show(uIElements.leftBtn, false);
  }
  GameManager::Instance().selectedPlayer = playerCounter;
}

void Kite_PlayerSelection::ScrollSelect(int selectIndex) {
  // An index with no character would read past the list: the choice is refused instead.
  if (selectIndex < 0 || selectIndex >= static_cast<int>(playerProps.size())) {
    Debug::LogWarning("Kite_PlayerSelection: no character " + std::to_string(selectIndex));
    return;
  }
  // Nothing has been touched before this point, so a refused index leaves the run state and the
  // screen as they were.
  GameManager::Instance().selectedPlayer = selectIndex;
  Play(soundProps.selectionBtnSFX);
  playerCounter = selectIndex;
  ShowCurrentPlayer();
}

// Only opens the popup and fills in the price. Coins are taken in BuyWithCoins.
void Kite_PlayerSelection::BuyBtn() {
  Play(soundProps.defaultBtnSFX);
  if (playerProps.empty()) return;
  if (uIElements.requiredCoins) uIElements.requiredCoins->text = std::to_string(playerProps[playerCounter].unlockCoins);
  Show(uIElements.buyingPopup, true);
}

void Kite_PlayerSelection::BuyWithCoins() {
  Play(soundProps.defaultBtnSFX);
  if (playerProps.empty()) return;
  SaveData& save = SaveData::Instance();
  PlayerProperties& p = playerProps[playerCounter];
  // A balance equal to the price is enough. When it falls short the popup stays open with the
  // message, and CancelPopup clears both.
  if (save.Coins < p.unlockCoins) {
    Show(uIElements.notEnoughCoins, true);
    return;
  }
  Play(soundProps.purchasingSFX);
  Show(uIElements.buyingPopup, false);
  // Kept for the counting effect at the end, which needs both ends: with 500 coins and a price of
  // 300 it runs from 500 to 200.
  const int32_t before = save.Coins;
  save.Coins -= p.unlockCoins;
  // The lock exists twice. The saved copy makes the purchase last, and the one in playerProps is
  // what ShowCurrentPlayer reads; changing only one would either lose the purchase or keep the buy
  // button on screen.
  save.Players[playerCounter].isLocked = false;
  p.isLocked = false;
  // Saved once, after both the charge and the unlock, so the file does not receive one without the
  // other.
  Kite_SaveLoad::SaveProgress();
  ShowCurrentPlayer();
  ShowBalance();
  CoinCount::Show(uIElements.totalCoins, before, save.Coins, &ChallengeText::Balance);
  UnlockBurst::At(p.playerObject);
}

void Kite_PlayerSelection::CancelPopup() {
  Play(soundProps.defaultBtnSFX);
  // Hidden along with the popup, or the message would still be there the next time it opens.
  Show(uIElements.notEnoughCoins, false);
  Show(uIElements.buyingPopup, false);
}

// The choice travels to the next scene through GameManager, so it is written before loading
// begins. Player and texture share one index.
void Kite_PlayerSelection::PlayLevel() {
  GameManager& run = GameManager::Instance();
  run.SessionStatus = 1;
  run.selectedPlayer = playerCounter;
  run.selectedTexture = playerCounter;
  Show(uIElements.loadingPanel, true);
  LogEvents::Instance().Event(SceneManager::ActiveSceneName(), "player_selection_to_level_selection", "completed");
  StartCoroutine(LoadScene(), "LoadScene");
}

Coroutine Kite_PlayerSelection::LoadScene() {
  Play(soundProps.nextBtnSFX);
  // The local shared pointer lives in the coroutine's frame and keeps the operation alive from one
  // frame to the next.
  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(SceneName(NextScene));
  while (!op->isDone) {
    float progress = op->progress;
    if (uIElements.loadProgressText) uIElements.loadProgressText->text = ChallengeText::Percent(progress);
    if (uIElements.loadingFillBar) uIElements.loadingFillBar->fillAmount = progress;
    // From 0.9 on the display is overwritten with full within the same pass, so the bar goes from
    // below 0.9 straight to 1. A progress of 0.45 is shown as it is.
    if (progress >= 0.9f) {
      if (uIElements.loadProgressText) uIElements.loadProgressText->text = "100%";
      if (uIElements.loadingFillBar) uIElements.loadingFillBar->fillAmount = 1;
    }
    // Gives control back to the engine once per pass. Without it the loop would spin inside a
    // single frame and the load could not move on.
    co_await NextFrame();
  }
}

void Kite_PlayerSelection::BackBtn() {
  Play(soundProps.backBtnSFX);
  // Logged before the load, while the active scene is still the one being left.
  LogEvents::Instance().Event(SceneManager::ActiveSceneName(), "player_selection_to_main_menu", "completed");
  SceneManager::LoadScene(SceneName(PreviousScene));
}
