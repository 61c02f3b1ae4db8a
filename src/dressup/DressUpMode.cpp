// DressUpMode: construction from the mode's description, the names the driver and the layouts
// reach, the rank rule, the operations handed to the stages, the visit's lifecycle (start-up,
// the intro's hand-over, Back, leaving) and the pacing of interstitials.
#include "dressup/DressUpMode.h"

#include "ads/MyAdsManager.h"
#include "analytics/GAManager.h"
#include "dressup/CaptureStage.h"
#include "dressup/ColourStage.h"
#include "dressup/ContestRules.h"
#include "dressup/DressingStage.h"
#include "dressup/DressingTools.h"
#include "dressup/JudgingStage.h"
#include "dressup/ResultStage.h"
#include "dressup/UnlockStage.h"
#include "kit/CoinsAdder.h"
#include "kit/CollectionBook.h"
#include "kit/ItemInfo.h"
#include "kit/LoadingScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Guard.h"
#include "platform/engine/ObjectHandle.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/MRS_Manager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/ProgressOnce.h"

// Builds one visit of a dress-up mode from a variant and keeps the state the stages share: the
// category lists, the visit record and the scene references. Start shows the intro, prepares the
// dressing stage and starts the advert clock. After that, control arrives by operation name
// through Ops(), whose entries call either code here or a thin forwarder into a stage object.
// Stages get a reference to the mode before its constructor body has run, so their constructors
// cannot count on the lists sized there. The variant is kept by address and must outlive the mode.
DressUpMode::DressUpMode(const DressUpVariant& variant)
    : variant_(&variant),
      visit_(variant),
      dressing_(std::make_unique<DressingStage>(*this)),
      unlocks_(std::make_unique<UnlockStage>(*this)),
      judging_(std::make_unique<JudgingStage>(*this)),
      result_(std::make_unique<ResultStage>(*this)),
      capture_(std::make_unique<CaptureStage>(*this)),
      tools_(std::make_unique<DressingTools>(*this)),
      colours_(std::make_unique<ColourStage>(*this)) {
  // Each per-category list gets one slot per category of the variant, so a single category index
  // serves the scrollers, both characters' images and the item lists. The pointers start as null
  // and need filling before use.
  size_t n = variant.categories.size();
  uIElements.variant = playerElements.variant = oppoElements.variant = &variant;
  uIElements.Scrollers.assign(n, nullptr);
  playerElements.Images.assign(n, nullptr);
  oppoElements.Images.assign(n, nullptr);
  categories.assign(n, DressUpCategory{});
}

// Defined here because destroying the unique_ptr members needs the complete stage types, which
// this file includes.
DressUpMode::~DressUpMode() = default;

// ---------------------------------------------------------------- the rank rule

int32_t DressUpMode::GetRank(int32_t selectedCard, int32_t totalItems) {
  return ContestRules::RankOf(selectedCard, totalItems);
}

int32_t DressUpMode::GetRankValue(int32_t _Rank) { return ContestRules::RankValue(_Rank); }

// ---------------------------------------------------------------- registration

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
  // ControllerOrder() gives category indexes, and the same c picks the names, the item list and
  // the visit's ranks. It is captured by value so each lambda keeps its own category.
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
  r.Field("IsDressTrue", visit_.IsDressTrue);
  r.Field("IsHairTrue", visit_.IsHairTrue);
  r.Field("IsShoesTrue", visit_.IsShoesTrue);
  // Three separate loops keep the ranks grouped: with two categories the order is both Rank
  // values, both TotalRank values, then both oppoRank values. Merging the loops would interleave
  // them.
  for (int c : v.ControllerOrder()) r.Field(v.Names(c).Rank.c_str(), visit_.look[c].Rank);
  for (int c : v.ControllerOrder()) r.Field(v.Names(c).TotalRank.c_str(), visit_.look[c].TotalRank);
  for (int c : v.ControllerOrder()) r.Field(v.Names(c).oppoRank.c_str(), visit_.look[c].oppoRank);
  r.Field("VsAnim", VsAnim);
  r.Field("_name", _name);
  r.Field("rewardType", rewardType);
  // The dressing tools: their buttons, the confirmation, and the steps Undo can take back.
  r.Field("UndoButton", UndoButton);
  r.Field("ResetButton", ResetButton);
  r.Field("SurpriseButton", SurpriseButton);
  r.Field("ResetDialog", ResetDialog);
  r.Field("collectionBook", collectionBook);
  // These two are worked out from the visit at the moment of the call; the mode has no field of
  // its own behind them.
  r.Computed("undoSteps", static_cast<int>(visit_.UndoSteps()));
  r.Computed("atStartLook", visit_.AtStart());
  r.Field("VariantOffer", VariantOffer);
  r.Field("VariantOfferIcon", VariantOfferIcon);
  r.Field("VariantOfferName", VariantOfferName);
  r.Field("VariantOfferPrice", VariantOfferPrice);
  r.Field("offerVariant", colours_->offerVariant);
}

const OpTable* DressUpMode::Ops() const {
  // Built once, on the first call, and shared by all instances, since it holds member pointers and
  // no object. An operation has to be added here under its exact name to be reachable through the
  // table.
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
    t.Add("Undo", &DressUpMode::Undo);
    t.Add("ResetLook", &DressUpMode::ResetLook);
    t.Add("ConfirmReset", &DressUpMode::ConfirmReset);
    t.Add("CancelReset", &DressUpMode::CancelReset);
    t.Add("SurpriseMe", &DressUpMode::SurpriseMe);
    t.Add("SelectVariant", &DressUpMode::SelectVariant);
    t.Add("BuyVariant", &DressUpMode::BuyVariant);
    t.Add("CloseVariantOffer", &DressUpMode::CloseVariantOffer);
    t.Add("OpenColours", &DressUpMode::OpenColours);
    t.Add("PickColour", &DressUpMode::PickColour);
    return t;
  }();
  return &ops;
}

// ---------------------------------------------------------------- lifecycle

void DressUpMode::OnEnable() {
  // The callback captures this, so the subscription must not outlast the mode; OnDisable removes
  // it with the same key.
  if (MyAdsManager* ads = MyAdsManager::Instance())
    ads->onRewardedVideoAdCompletedEvent.Add(this, [this] { OnRewardedVideoComplete(); });
}

void DressUpMode::OnDisable() {
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->onRewardedVideoAdCompletedEvent.Remove(this);
}

namespace {
// Puts the picture numbered index on image, or leaves the image as it is and logs a warning when
// the number is out of range: with 5 sprites, 0 to 4 are valid and 5 or -1 warn. The negative test
// comes first because the cast to size_t would turn -1 into a huge number. A null image returns
// before the number is looked at, so it gives no warning.
void ShowSprite(Image* image, const std::vector<SpritePtr>& sprites, int32_t index, const char* what) {
  if (!image) return;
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
  LoadProgressOnce();
  ShowSprite(playerElements.playerBotInAnim, BotSprites, run.PlayerBotImage, "avatar");
  ShowSprite(playerElements.playerFlagInAnim, FlagSprites, run.PlayerFlagImage, "flag");
  playerElements.playerIdInAnim->text = run.PlayerId;
  ShowSprite(oppoElements.oppoBotInAnim, BotSprites, run.OpponentBotImage, "avatar");
  ShowSprite(oppoElements.oppoFlagInAnim, FlagSprites, run.OpponentFlagImage, "flag");
  oppoElements.oppoIdInAnim->text = run.OpponentId;
  LetsGo();
  dressing_->SetInitialValues();
  dressing_->GetItemsInfo();
  // Starts the first 45-second wait of the paced adverts; when it ends, canShowInterstitial flips
  // and CheckInterstitialAD may act.
  StartCoroutine(AdDelay(45), "AdDelay");
  SetCamera(false);
  selectedItem = 0;
  ShowBalance();
  tools_->Begin();
}

// Both waits start together, so the VS animation is enabled at 0.2 s and the game panel appears at
// 5 s, 4.8 s later. Neither call blocks, and Start goes on with its setup meanwhile.
void DressUpMode::LetsGo() {
  StartCoroutine(EnableAnim(0.2f, VsAnim), "EnableAnim");
  StartCoroutine(EnableOrDisable(5, uIElements.GamePanel, true), "EnableOrDisable");
}

// Enables the animator after the delay. The raw pointer is used only once the handle shows that
// its object still exists; a null animator gives an empty handle, and the wait then ends without
// effect.
Coroutine DressUpMode::EnableAnim(float _Delay, Animator* activateObject) {
  // The handle of the animator's object: the wait may outlive it.
  ObjectHandle<GameObject> object(activateObject ? activateObject->gameObject() : nullptr);
  co_await WaitForSecondsRealtime(_Delay);
  if (object) activateObject->SetEnabled(true);
}

Coroutine DressUpMode::EnableOrDisable(float _Delay, GameObject* activateObject, bool isTrue) {
  // A handle, not the pointer: the object may be destroyed during the wait.
  ObjectHandle<GameObject> object(activateObject);
  co_await WaitForSecondsRealtime(_Delay);
  if (GameObject* o = object.get()) o->SetActive(isTrue);
}

// Returns from the submit stage to dressing: background, panels and character position are put
// back, and the tools are refreshed last, once the panels are in their dressing state. Hiding
// SubmitPanel also clears one of the conditions in Submitting(), which holds paced adverts back.
void DressUpMode::Back() {
  SetBackground(GamePanelBGSprites);
  uIElements.SubmitPanel->SetActive(false);
  for (GameObject* o : {uIElements.AllScroller, uIElements.AllButtons, uIElements.CoinSlot, uIElements.VideoSlot})
    o->SetActive(true);
  uIElements.BlueSlot->SetActive(false);
  MoveCharacter(variant_->backPosition, 0.5f);
  tools_->Refresh();
}

void DressUpMode::Play(std::string str) {
  // Checked before anything changes, so an unknown scene name does not leave the loading panel up
  // with nothing to load.
  GUARD_FAIL_IF(!SceneManager::IsRegistered(str), "there is no scene \"" + Debug::Printable(str) + "\"");
  FinalPartical->SetActive(false);
  ShowInterstitial();
  LoadingPanel->SetActive(true);
  // The name is moved into the coroutine, so str must not be read after this line.
  StartCoroutine(LoadingScene(std::move(str), fillBar), "LoadingScene");
}

// ---------------------------------------------------------------- the stages' operations

void DressUpMode::SelectedCatagory(int index) { dressing_->SelectedCatagory(index); }
// Forwarders like this one give Ops() a member of this class to point at, while the work and its
// state stay in the stage.
void DressUpMode::SelectItem(int index) { dressing_->SelectItem(index); }
void DressUpMode::ReverseCategoryScroller() { dressing_->ReverseCategoryScroller(); }
void DressUpMode::BGChange() { dressing_->BGChange(); }
void DressUpMode::UnlockSingleItem() { unlocks_->UnlockSingleItem(); }
void DressUpMode::CheckVideoStatus() { unlocks_->CheckVideoStatus(); }
void DressUpMode::GetRewardedCoins() { unlocks_->GetRewardedCoins(); }
void DressUpMode::OnRewardedVideoComplete() { unlocks_->OnRewardedVideoComplete(); }
void DressUpMode::Review() { judging_->Review(); }
void DressUpMode::SubmitAnyWay() { judging_->SubmitAnyWay(); }
// Not in the operation table: this is a query for other code, and it gives the same answer that
// Submitting() takes from the judging stage.
bool DressUpMode::judgingStarted() const { return judging_->judgingStarted(); }
void DressUpMode::CaptureScreenshot() { capture_->CaptureScreenshot(); }
void DressUpMode::Sharing() { capture_->Sharing(); }
void DressUpMode::Undo() { tools_->Undo(); }
void DressUpMode::ResetLook() { tools_->ResetLook(); }
void DressUpMode::ConfirmReset() { tools_->ConfirmReset(); }
void DressUpMode::CancelReset() { tools_->CancelReset(); }
void DressUpMode::SurpriseMe() { tools_->SurpriseMe(); }
void DressUpMode::SelectVariant(int variant) { colours_->SelectVariant(variant); }
void DressUpMode::BuyVariant() { colours_->BuyVariant(); }
void DressUpMode::CloseVariantOffer() { colours_->CloseVariantOffer(); }
void DressUpMode::OpenColours(int item) { colours_->OpenColours(item); }
void DressUpMode::PickColour(int colour) { colours_->PickColour(colour); }

// ---------------------------------------------------------------- what the stages share

void DressUpMode::ShowBalance() { TotalCoins->text = std::to_string(visit_.Coins()); }

void DressUpMode::SetBackground(const SpritePtr& sprite) { uIElements.BGImage->sprite = sprite; }

// Switches the main camera between orthographic and perspective. OrthographicZoom picks its scale
// by this setting, so changing it also resizes the judging stage. Without a main camera nothing
// happens.
void DressUpMode::SetCamera(bool orthographic) {
  if (Camera* cam = Camera::main()) cam->orthographic = orthographic;
}

void DressUpMode::MoveCharacter(Vector3 target, float seconds) { CharactorMover->Move(target, seconds, true, false); }

void DressUpMode::MoveOpponent(Vector3 target, float seconds) { OpponentMover->Move(target, seconds, true, false); }

// Sets the size at once, with no tween, and equally on all three axes so the figure keeps its
// proportions.
void DressUpMode::ScaleObject(MRS_Manager* mover, float scale) { mover->transform().localScale = {scale, scale, scale}; }

// Takes the list of null references and strikes out those that are allowed to be null. The entries
// are matched by exact text, and std::erase does nothing when no entry matches, so a renamed field
// must be renamed here too or it will be reported as missing.
std::vector<std::string> DressUpMode::MissingReferences() {
  std::vector<std::string> missing = Guard::NullReferences(*this);
  // Set while a visit runs, not by the layout.
  std::erase(missing, "tempItem");
  // The one mode that never shows a preview has none.
  if (!variant_->showsPreview) std::erase(missing, "uIElements.Preview");
  return missing;
}

// ---------------------------------------------------------------- interstitial pacing
// Unconditional requests at submission and when leaving; a paced one while dressing (never in a
// visit's first 45 s, then at most once per 45 s, announced by AdPanel for 2 s); and the advert
// button, which locks itself for 45 s at each press.

void DressUpMode::ShowInterstitial() {
  // Asks without checking availability, pacing or Submitting(); callers that need those checks
  // make them first. Without an adverts manager it does nothing.
  if (MyAdsManager::instance) MyAdsManager::instance->ShowInterstitialAds();
}

// Flips the flag instead of setting it, so each run must pair with one flip elsewhere. For
// example, the run begun in Start allows an advert at 45 s; if CheckInterstitialAD uses it at 60
// s, the flag goes off and a new run turns it on again at 105 s. Two runs pending at once would
// cancel each other out.
Coroutine DressUpMode::AdDelay(float _Delay) {
  co_await WaitForSeconds(_Delay);
  canShowInterstitial = !canShowInterstitial;
}

void DressUpMode::CheckInterstitialAD() {
  MyAdsManager* ads = MyAdsManager::Instance();
  // Both early returns come before the flag is touched, so a moment with no advert ready, or
  // during a submission, does not use up the turn.
  if (!ads || !ads->IsInterstitialAvailable()) return;
  if (!canShowInterstitial || Submitting()) return;
  // The turn is spent here, before the announcement, so further calls stop at the check above
  // until the new wait ends. It stays spent even if ShowInterstitialAD later drops the advert.
  canShowInterstitial = !canShowInterstitial;
  StartCoroutine(AdDelay(45), "AdDelay");
  StartCoroutine(ShowInterstitialAD(), "ShowInterstitialAD");
}

// The submit stage and its count-down belong to the player: a paced advert announced just before
// a submission is dropped rather than shown over them.
bool DressUpMode::Submitting() const {
  // Panels count only while they and their parents are active. The judging stage's own flag covers
  // the time when neither panel is showing.
  return uIElements.SubmitPanel->activeInHierarchy() || uIElements.WaitPanel->activeInHierarchy() ||
         judging_->judgingStarted();
}

Coroutine DressUpMode::ShowInterstitialAD() {
  uIElements.AdPanel->SetActive(true);
  co_await WaitForSeconds(2);
  // The panel closes before the check below, so an advert that is dropped does not leave its
  // announcement on screen. The check is repeated because the player may have submitted during the
  // 2 seconds.
  uIElements.AdPanel->SetActive(false);
  if (Submitting()) co_return;
  ShowInterstitial();
}

// A press while ADTime is false is ignored. An accepted press locks the button for 45 s whether or
// not an advert appears, because the lock does not wait for the outcome of AdDelay().
void DressUpMode::ShowAd() {
  if (!ADTime) return;
  StartCoroutine(AdDelay(), "AdDelay");
  ADTime = false;
  StartCoroutine(ADTimeCounter(), "ADTimeCounter");
}

// Unlike the overload taking a delay, which only flips the pacing flag, this one shows the advert:
// it announces it for 1 second, then drops it if a submission has begun. When none is available it
// ends before the panel appears. It leaves canShowInterstitial alone, so the button and the paced
// adverts keep separate clocks.
Coroutine DressUpMode::AdDelay() {
  MyAdsManager* ads = MyAdsManager::instance;
  if (!ads || !ads->IsInterstitialAvailable()) co_return;
  uIElements.AdPanel->SetActive(true);
  co_await WaitForSecondsRealtime(1);
  uIElements.AdPanel->SetActive(false);
  if (Submitting()) co_return;
  ShowInterstitial();
}

// Ends the button's lock. ADTime is set to true outright, not flipped, so a repeated run could not
// lock the button again.
Coroutine DressUpMode::ADTimeCounter() {
  co_await WaitForSeconds(45);
  ADTime = true;
}
