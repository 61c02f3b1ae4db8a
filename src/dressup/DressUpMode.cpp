// DressUpMode: construction from the mode's description, the names the driver and the layouts
// reach, the rank rule, the visit's lifecycle (start-up, intro hand-over, Back, leaving) and the
// pacing of interstitials. The stages have files of their own: DressUpSelection.cpp (catalogue and
// dressing), DressUpUnlocks.cpp, DressUpContest.cpp (contest and result), DressUpCapture.cpp.
#include "dressup/DressUpMode.h"

#include "ads/MyAdsManager.h"
#include "analytics/GAManager.h"
#include "dressup/ContestRules.h"
#include "kit/CoinsAdder.h"
#include "kit/ItemInfo.h"
#include "kit/LoadingScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/tween/MRS_Manager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/ProgressOnce.h"
#include "progress/SaveData.h"

// Sets up one dress-up controller from its variant, publishes its fields and operations by name,
// and runs the visit from the intro to leaving. The constructor keeps only a pointer to the
// variant, which must outlive the mode, and sizes the per-category vectors so that a category
// value indexes each of them. Start fills the intro, prepares the catalogue and starts the timers;
// coroutines then open the dressing screen and pace adverts through two independent flags,
// canShowInterstitial and ADTime. Back returns to dressing, while Play requests an interstitial
// and starts the loading routine.
DressUpMode::DressUpMode(const DressUpVariant& variant) : variant_(&variant) {
  size_t n = variant.categories.size();
  // The records find names and category slots through this pointer, so it must be set before their
  // Reflect or their lookups by category name are used.
  uIElements.variant = playerElements.variant = oppoElements.variant = &variant;
  uIElements.Scrollers.assign(n, nullptr);
  playerElements.Images.assign(n, nullptr);
  oppoElements.Images.assign(n, nullptr);
  categories.assign(n, DressUpCategory{});
}

// ---------------------------------------------------------------- the rank rule

int32_t DressUpMode::GetRank(int32_t selectedCard, int32_t totalItems) {
  return ContestRules::RankOf(selectedCard, totalItems);
}

int32_t DressUpMode::GetRankValue(int32_t _Rank) { return ContestRules::RankValue(_Rank); }

// ---------------------------------------------------------------- registration

void DressUpElements::Reflect(Reflector& r) {
  r.Field("GamePanel", GamePanel);
  r.Field("WarningPanel", WarningPanel);
  r.Field("SubmitPanel", SubmitPanel);
  r.Field("ScorePanel", ScorePanel);
  r.Field("LevelCompletePanel", LevelCompletePanel);
  r.Field("CoinNotAvailablePanel", CoinNotAvailablePanel);
  r.Field("VideoNotAvailablePanel", VideoNotAvailablePanel);
  r.Field("WaitPanel", WaitPanel);
  r.Field("AdPanel", AdPanel);
  r.Field("ObjectOff", ObjectOff);
  r.Field("AllScroller", AllScroller);
  r.Field("CategoryScroller", CategoryScroller);
  r.Field("ItemsScroller", ItemsScroller);
  // The variant decides the order of registration only; the slot is still found by category value,
  // so reordering the list never moves a stored pointer.
  for (int c : variant->RecordOrder()) r.Object(variant->Names(c).Scroller.c_str(), Scrollers[c]);
  // Both branches register the same two fields; only their order differs between variants.
  if (variant->previewBeforeAllButtons) {
    r.Field("Preview", Preview);
    r.Field("AllButtons", AllButtons);
  } else {
    r.Field("AllButtons", AllButtons);
    r.Field("Preview", Preview);
  }
  r.Field("BlueSlot", BlueSlot);
  r.Field("CoinSlot", CoinSlot);
  r.Field("VideoSlot", VideoSlot);
  r.Field("BackBtn", BackBtn);
  r.Field("Winner", Winner);
  r.Field("Loser", Loser);
  r.Field("BGImage", BGImage);
}

void DressUpPlayerElements::Reflect(Reflector& r) {
  for (int c : variant->RecordOrder()) r.Ref(variant->Names(c).Image.c_str(), Images[c]);
  r.Field("playerBotInAnim", playerBotInAnim);
  r.Field("playerFlagInAnim", playerFlagInAnim);
  r.Field("playerIdInAnim", playerIdInAnim);
  r.Field("playerScoreText", playerScoreText);
}

void DressUpOpponentElements::Reflect(Reflector& r) {
  r.Field("OpponentCharactar", OpponentCharactar);
  for (int c : variant->ControllerOrder()) r.Ref(variant->Names(c).oppoImage.c_str(), Images[c]);
  r.Field("oppoBotInAnim", oppoBotInAnim);
  r.Field("oppoFlagInAnim", oppoFlagInAnim);
  r.Field("oppoIdInAnim", oppoIdInAnim);
  r.Field("oppoScoreText", oppoScoreText);
}

void DressUpMode::Reflect(Reflector& r) {
  const DressUpVariant& v = *variant_;
  r.Field("uIElements", uIElements);
  r.Field("playerElements", playerElements);
  r.Field("oppoElements", oppoElements);
  r.Field("selectedItem", selectedItem);
  r.Field("LoadingPanel", LoadingPanel);
  r.Field("fillBar", fillBar);
  r.Field("CharactorMover", CharactorMover);
  r.Field("OpponentMover", OpponentMover);
  r.Field("coinsAdder", coinsAdder);
  // Sprite arrays are not printable; the item lists show each button's lock state.
  r.Record("CategoryImage", [this](Reflector& images) {
    for (size_t i = 0; i < CategoryImage.size(); ++i) images.Ref(std::to_string(i).c_str(), CategoryImage[i]);
  });
  // One nested record per category, its entries named by position ("0", "1" and so on). The
  // category is captured by value, so the callback does not depend on the loop variable.
  for (int c : v.ControllerOrder())
    r.Record(v.Names(c).List.c_str(), [this, c](Reflector& items) {
      auto& list = categories[c].List;
      for (size_t i = 0; i < list.size(); ++i) items.Ref(std::to_string(i).c_str(), list[i]);
    });
  r.Field("CategorySFX", CategorySFX);
  r.Field("purchaseSFX", purchaseSFX);
  r.Field("itemSelectSFX", itemSelectSFX);
  r.Field("WinnerSFX", WinnerSFX);
  r.Field("LoseSFX", LoseSFX);
  r.Field("TimeSFX", TimeSFX);
  r.Field("FinalPartical", FinalPartical);
  r.Field("PlayerScorePartical", PlayerScorePartical);
  r.Field("OpponentScorePartical", OpponentScorePartical);
  r.Field("TotalCoins", TotalCoins);
  r.Field("LevelCompleteScore", LevelCompleteScore);
  r.Field("WaitText", WaitText);
  r.Field("tempItem", tempItem);
  r.Field("tempCategory", tempCategory);
  r.Field("tempIndex", tempIndex);
  r.Field("selectedIndex", selectedIndex);
  r.Field("BGIndex", BGIndex);
  r.Field("ADTime", ADTime);
  r.Field("canShowInterstitial", canShowInterstitial);
  r.Field("IsDressTrue", IsDressTrue);
  r.Field("IsHairTrue", IsHairTrue);
  r.Field("IsShoesTrue", IsShoesTrue);
  // Three loops rather than one, so that all Rank fields come first, then all TotalRank, then all
  // oppoRank, instead of being interleaved by category.
  for (int c : v.ControllerOrder()) r.Field(v.Names(c).Rank.c_str(), categories[c].Rank);
  for (int c : v.ControllerOrder()) r.Field(v.Names(c).TotalRank.c_str(), categories[c].TotalRank);
  for (int c : v.ControllerOrder()) r.Field(v.Names(c).oppoRank.c_str(), categories[c].oppoRank);
  r.Field("VsAnim", VsAnim);
  r.Field("_name", _name);
  r.Field("rewardType", rewardType);
}

const OpTable* DressUpMode::Ops() const {
  // Built on the first call and shared by every instance. It can be shared because it holds member
  // pointers and no object state, and it must be static because its address is returned.
  static const OpTable ops = [] {
    OpTable t;
    t.Add("SelectedCatagory", &DressUpMode::SelectedCatagory);
    t.Add("SelectItem", &DressUpMode::SelectItem);
    t.Add("ReverseCategoryScroller", &DressUpMode::ReverseCategoryScroller);
    t.Add("BGChange", &DressUpMode::BGChange);
    t.Add("UnlockSingleItem", &DressUpMode::UnlockSingleItem);
    t.Add("CheckVideoStatus", &DressUpMode::CheckVideoStatus);
    t.Add("GetRewardedCoins", &DressUpMode::GetRewardedCoins);
    t.Add("OnRewardedVideoComplete", &DressUpMode::OnRewardedVideoComplete);
    t.Add("Play", &DressUpMode::Play);
    t.Add("LetsGo", &DressUpMode::LetsGo);
    t.Add("Back", &DressUpMode::Back);
    t.Add("Review", &DressUpMode::Review);
    t.Add("SubmitAnyWay", &DressUpMode::SubmitAnyWay);
    t.Add("ShowInterstitial", &DressUpMode::ShowInterstitial);
    t.Add("ShowAd", &DressUpMode::ShowAd);
    t.Add("CaptureScreenshot", &DressUpMode::CaptureScreenshot);
    t.Add("Sharing", &DressUpMode::Sharing);
    return t;
  }();
  return &ops;
}

// ---------------------------------------------------------------- lifecycle

void DressUpMode::OnEnable() {
  // The subscription is keyed by this, and OnDisable removes it by the same key. Without that
  // removal the stored lambda could call into a mode that is disabled or already destroyed.
  if (MyAdsManager* ads = MyAdsManager::Instance())
    ads->onRewardedVideoAdCompletedEvent.Add(this, [this] { OnRewardedVideoComplete(); });
}

void DressUpMode::OnDisable() {
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->onRewardedVideoAdCompletedEvent.Remove(this);
}

namespace {
void ShowSprite(Image* image, const std::vector<SpritePtr>& sprites, int32_t index, const char* what) {
  if (!image) return;
  // The valid range is 0 to size - 1: with 10 pictures, 9 is shown, while 10 and -1 are logged and
  // leave the image as it was.
  if (index < 0 || static_cast<size_t>(index) >= sprites.size()) {
    Debug::LogWarning(std::string("dress-up intro: ") + what + " number " + std::to_string(index) +
                      " has no picture; the mode holds " + std::to_string(sprites.size()));
    return;
  }
  image->sprite = sprites[index];
}
}  // namespace

void DressUpMode::Start() {
  GameManager& run = GameManager::Instance();
  LogDesign("LevelStart:" + LoadLevelName(run.selectedLevel));
  // Comes before ShowBalance below, which reads the coins from SaveData.
  LoadProgressOnce();
  ShowSprite(playerElements.playerBotInAnim, BotSprites, run.PlayerBotImage, "avatar");
  ShowSprite(playerElements.playerFlagInAnim, FlagSprites, run.PlayerFlagImage, "flag");
  // An empty identifier is copied as it is; a ShowWhileEmpty watching this label then shows its
  // placeholder.
  if (playerElements.playerIdInAnim) playerElements.playerIdInAnim->text = run.PlayerId;
  ShowSprite(oppoElements.oppoBotInAnim, BotSprites, run.OpponentBotImage, "avatar");
  ShowSprite(oppoElements.oppoFlagInAnim, FlagSprites, run.OpponentFlagImage, "flag");
  if (oppoElements.oppoIdInAnim) oppoElements.oppoIdInAnim->text = run.OpponentId;
  // Only starts the two intro timers and returns, so the rest of the set-up is done while the
  // intro is still on screen.
  LetsGo();
  SetInitialValues();
  GetItemsInfo();
  // canShowInterstitial starts false, and this timer flips it to true, which opens the first paced
  // slot after 45 s.
  StartCoroutine(AdDelay(45), "AdDelay");
  SetCamera(false);
  selectedItem = 0;
  ShowBalance();
  for (int c = 0; c < variant_->Count(); ++c) {
    // A category worn from the start gets 1, the lowest real rank; -1 marks nothing worn and
    // counts as 0 in GetRankValue.
    categories[c].Rank = ContestRules::StartsWorn(variant_->CategoryName(c)) ? 1 : -1;
  }
}

// Both delays count from this call, not one after the other: the animator starts at 0.2 s and the
// dressing panel opens at 5 s, 4.8 s later. Each further call starts both timers again.
void DressUpMode::LetsGo() {
  StartCoroutine(EnableAnim(0.2f, VsAnim), "EnableAnim");
  StartCoroutine(EnableOrDisable(5, uIElements.GamePanel, true), "EnableOrDisable");
}

Coroutine DressUpMode::EnableAnim(float _Delay, Animator* activateObject) {
  // Real time, so the intro goes on even if the game's time scale is zero.
  co_await WaitForSecondsRealtime(_Delay);
  if (activateObject) activateObject->SetEnabled(true);
}

Coroutine DressUpMode::EnableOrDisable(float _Delay, GameObject* activateObject, bool isTrue) {
  co_await WaitForSecondsRealtime(_Delay);
  if (activateObject) activateObject->SetActive(isTrue);
}

// Undoes the look of the submit stage and returns to dressing. No rank, worn item or outfit flag
// is touched here, so the player goes on with the same look.
void DressUpMode::Back() {
  SetBackground(GamePanelBGSprites);
  if (uIElements.SubmitPanel) uIElements.SubmitPanel->SetActive(false);
  for (GameObject* o : {uIElements.AllScroller, uIElements.AllButtons, uIElements.CoinSlot, uIElements.VideoSlot})
    if (o) o->SetActive(true);
  if (uIElements.BlueSlot) uIElements.BlueSlot->SetActive(false);
  MoveCharacter(variant_->backPosition, 0.5f);
}

// The bursts go off first, and the loading panel is up before the routine that receives fillBar
// starts.
void DressUpMode::Play(std::string str) {
  if (FinalPartical) FinalPartical->SetActive(false);
  ShowInterstitial();
  if (LoadingPanel) LoadingPanel->SetActive(true);
  StartCoroutine(LoadingScene(std::move(str), fillBar), "LoadingScene");
}

// ---------------------------------------------------------------- small helpers

void DressUpMode::ShowBalance() {
  // The label gets the balance as it is now and does not follow SaveData, so this has to be called
  // again after the coins change.
  if (TotalCoins) TotalCoins->text = std::to_string(SaveData::Instance().Coins);
}

void DressUpMode::SetBackground(const SpritePtr& sprite) {
  if (uIElements.BGImage) uIElements.BGImage->sprite = sprite;
}

void DressUpMode::SetCamera(bool orthographic) {
  // OrthographicZoom reads this flag every frame, so switching the projection also changes the
  // size and height of the objects that carry it.
  if (Camera* cam = Camera::main()) cam->orthographic = orthographic;
}

void DressUpMode::MoveCharacter(Vector3 target, float seconds) {
  if (CharactorMover) CharactorMover->Move(target, seconds, true, false);
}

void DressUpMode::MoveOpponent(Vector3 target, float seconds) {
  if (OpponentMover) OpponentMover->Move(target, seconds, true, false);
}

void DressUpMode::ScaleObject(MRS_Manager* mover, float scale) {
  // Sets the scale at once on all three axes, without a tween.
  if (mover) mover->transform().localScale = {scale, scale, scale};
}

// ---------------------------------------------------------------- interstitial pacing
// Unconditional requests at submission and when leaving; a paced one while dressing (never in a
// visit's first 45 s, then at most once per 45 s, announced by AdPanel for 2 s); and the advert
// button, which locks itself for 45 s at each press.

void DressUpMode::ShowInterstitial() {
  // Neither tests nor changes the pacing flags, so a request made from Play does not push back the
  // next paced advert.
  if (MyAdsManager::instance) MyAdsManager::instance->ShowInterstitialAds();
}

// Flips the flag rather than setting it, so only one of these timers may be pending at a time; a
// second one would turn the flag off again. Example: true at 45 s, used at 50 s and set to false,
// true again at 95 s.
Coroutine DressUpMode::AdDelay(float _Delay) {
  co_await WaitForSeconds(_Delay);
  canShowInterstitial = !canShowInterstitial;
}

void DressUpMode::CheckInterstitialAD() {
  MyAdsManager* ads = MyAdsManager::Instance();
  // Tested before the flag is spent, so the slot stays open until an advert is really available.
  if (!ads || !ads->IsInterstitialAvailable()) return;
  if (!canShowInterstitial) return;
  // Cleared before the notice begins, so another call during its 2 s returns early. The new 45 s
  // run from here and include the notice.
  canShowInterstitial = !canShowInterstitial;
  StartCoroutine(AdDelay(45), "AdDelay");
  StartCoroutine(ShowInterstitialAD(), "ShowInterstitialAD");
}

Coroutine DressUpMode::ShowInterstitialAD() {
  // Without a panel there is no wait and the request follows at once. The local pointer makes sure
  // that the panel opened is the one closed after the wait.
  if (GameObject* panel = uIElements.AdPanel) {
    panel->SetActive(true);
    co_await WaitForSeconds(2);
    panel->SetActive(false);
  }
  ShowInterstitial();
}

// The press takes the lock whether or not an advert is ready, since availability is tested only
// inside AdDelay(). That overload without a parameter shows the notice and the advert; it is not
// the timer that takes a delay.
void DressUpMode::ShowAd() {
  if (!ADTime) return;
  StartCoroutine(AdDelay(), "AdDelay");
  ADTime = false;
  StartCoroutine(ADTimeCounter(), "ADTimeCounter");
}

Coroutine DressUpMode::AdDelay() {
  MyAdsManager* ads = MyAdsManager::instance;
  // Leaves before the panel is touched, so no advert is announced when none is available.
  if (!ads || !ads->IsInterstitialAvailable()) co_return;
  GameObject* panel = uIElements.AdPanel;
  if (panel) panel->SetActive(true);
  co_await WaitForSecondsRealtime(1);
  if (panel) panel->SetActive(false);
  ShowInterstitial();
}

// Sets the flag outright instead of flipping it. ShowAd starts no second counter while ADTime is
// false, so a press at 10 s makes the button work again at 55 s of game time.
Coroutine DressUpMode::ADTimeCounter() {
  co_await WaitForSeconds(45);
  ADTime = true;
}
