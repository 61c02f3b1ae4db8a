// The one controller of the four dress-up modes (the family DressUpMode): the component each mode's
// scene carries and the driver knows. It holds the fields the layout fills and scripts reach, the
// visit's model (DressUpVisit: the look, locks, coins and the contest's result) and the stages
// that show it, each in a file of its own: DressingStage (catalogue, strips and dressing),
// UnlockStage, JudgingStage (submission and judging), ResultStage (result and payout),
// CaptureStage (the picture of the look) and ColourStage (the items' colours). Here:
// construction, the driver's names, the visit's lifecycle (start-up, the intro's hand-over, Back,
// leaving) and the pacing of interstitials.
// What differs per mode comes from its DressUpVariant. Per-category members are registered under
// the names scripts use (DressRank, uIElements.DressScroller, oppoElements.oppoDressImage...).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dressup/DressUpCategory.h"
#include "dressup/DressUpElements.h"
#include "dressup/DressUpOpponentElements.h"
#include "dressup/DressUpPlayerElements.h"
#include "dressup/DressUpVariant.h"
#include "dressup/DressUpVisit.h"
#include "dressup/PointsTable.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Sprite.h"

class Animator;
class AudioSource;
class CaptureStage;
class Button;
class ColourStage;
class CoinsAdder;
class CollectionBook;
class DressingStage;
class DressingTools;
class Image;
class ItemInfo;
class JudgingStage;
class MRS_Manager;
class ResultStage;
class Text;
class UnlockStage;

class DressUpMode : public Component {
 public:
  enum class RewardType : int32_t { none = 0, Coins = 1, SelectionItem = 2 };

  // Coins granted by a video taken through the coins-for-video button (no multiplier). The
  // contest's payouts are ContestRules'.
  static constexpr int32_t kVideoCoins = 2000;

  explicit DressUpMode(const DressUpVariant& variant);
  ~DressUpMode() override;
  const DressUpVariant& variant() const { return *variant_; }
  DressUpVisit& visit() { return visit_; }
  const DressUpVisit& visit() const { return visit_; }

  // ---- Fields, in the order `dump` lists them ----
  DressUpElements uIElements;
  DressUpPlayerElements playerElements;
  DressUpOpponentElements oppoElements;
  int32_t selectedItem = 0;  // the open category's value
  GameObject* LoadingPanel = nullptr;
  Image* fillBar = nullptr;
  MRS_Manager* CharactorMover = nullptr;
  MRS_Manager* OpponentMover = nullptr;
  CoinsAdder* coinsAdder = nullptr;
  std::vector<SpritePtr> BotSprites;
  std::vector<SpritePtr> FlagSprites;
  std::vector<DressUpCategory> categories;  // by category value
  std::vector<SpritePtr> BGSprites;
  std::vector<Image*> CategoryImage;  // entry k: the button image of category k
  SpritePtr GamePanelBGSprites, SubmitPanelBGSprites, JudgementPanelBGSprites, LevelCompletePanelBGSprites;
  SpritePtr selectionSelectedSprite, selectionDefaultSprite;
  SpritePtr CategoryDefaultBtnSprites, CategorySelectedBtnSprites;
  AudioSource* CategorySFX = nullptr;
  AudioSource* purchaseSFX = nullptr;
  AudioSource* itemSelectSFX = nullptr;
  AudioSource* WinnerSFX = nullptr;
  AudioSource* LoseSFX = nullptr;
  AudioSource* TimeSFX = nullptr;
  GameObject* FinalPartical = nullptr;
  GameObject* PlayerScorePartical = nullptr;
  GameObject* OpponentScorePartical = nullptr;
  Text* TotalCoins = nullptr;
  Text* LevelCompleteScore = nullptr;
  Text* WaitText = nullptr;
  ItemInfo* tempItem = nullptr;
  // The category and position of tempItem, so a video reward unlocks the button that was tapped
  // even when another category was opened before the reward arrived.
  int32_t tempCategory = -1;
  int32_t tempIndex = -1;
  int32_t selectedIndex = 0;
  int32_t BGIndex = 0;
  bool ADTime = true;
  bool canShowInterstitial = false;
  // IsDressTrue, IsHairTrue, IsShoesTrue and the three rank fields of each category are the
  // visit's look, registered here under those names.
  Animator* VsAnim = nullptr;
  std::string _name;
  RewardType rewardType = RewardType::none;

  // Each category's points: beside the plates while judging reveals them, and on the result
  // card with both totals (laid out by the scene, not driver fields: `dump` shows their labels).
  // The offer to unlock a colour of an owned item: its picture in that colour, the colour's name
  // and price.
  GameObject* VariantOffer = nullptr;
  Image* VariantOfferIcon = nullptr;
  Text* VariantOfferName = nullptr;
  Text* VariantOfferPrice = nullptr;

  PointsTable revealTable;
  PointsTable resultTable;
  Text* resultTotals = nullptr;

  // The dressing tools' buttons and Reset's confirmation (DressingTools), and the collection
  // book opened over the dressing screen.
  Button* UndoButton = nullptr;
  Button* ResetButton = nullptr;
  Button* SurpriseButton = nullptr;
  GameObject* ResetDialog = nullptr;
  CollectionBook* collectionBook = nullptr;

  DressUpCategory& Category(std::string_view name) { return categories.at(variant_->Index(name)); }
  DressUpVisit::Slot& Look(std::string_view name) { return visit_.At(name); }

  // ---- The rank rule (ContestRules::RankOf and RankValue) ----
  // Rank of the item at selectedCard in a strip of totalItems: 1 to 10, later items higher.
  static int32_t GetRank(int32_t selectedCard, int32_t totalItems);
  // A rank below 0 (nothing worn) counts as 0.
  static int32_t GetRankValue(int32_t _Rank);

  // ---- Operations of the buttons and the driver, each handed to its stage ----
  void SelectedCatagory(int index);
  void SelectItem(int index);
  void ReverseCategoryScroller();
  void BGChange();
  void UnlockSingleItem();
  void CheckVideoStatus();
  void GetRewardedCoins();
  void OnRewardedVideoComplete();
  void LetsGo();
  void Back();
  void Play(std::string str);
  void Review();
  void SubmitAnyWay();
  // True from the start of judging: a judging sequence runs or has ended in the result.
  bool judgingStarted() const;
  void ShowInterstitial();
  void ShowAd();
  void CaptureScreenshot();
  void Sharing();
  // The dressing tools (DressingTools).
  void Undo();
  void ResetLook();
  void ConfirmReset();
  void CancelReset();
  void SurpriseMe();
  // The colour dots (ColourStage): wear colour N of the item at selectedIndex in the open strip
  // (or offer its unlock), unlock the offered colour, close the offer.
  void SelectVariant(int variant);
  void BuyVariant();
  void CloseVariantOffer();
  // The colour sheet of item N of the open strip, and its swatch N.
  void OpenColours(int item);
  void PickColour(int colour);

  // ---- What the stages share ----
  DressingStage& dressing() { return *dressing_; }
  UnlockStage& unlocks() { return *unlocks_; }
  JudgingStage& judging() { return *judging_; }
  ResultStage& result() { return *result_; }
  CaptureStage& capture() { return *capture_; }
  DressingTools& tools() { return *tools_; }
  ColourStage& colours() { return *colours_; }
  // The balance on the coin label.
  void ShowBalance();
  void SetBackground(const SpritePtr& sprite);
  void SetCamera(bool orthographic);
  void MoveCharacter(Vector3 target, float seconds);
  void MoveOpponent(Vector3 target, float seconds);
  static void ScaleObject(MRS_Manager* mover, float scale);
  // The paced interstitial while dressing.
  void CheckInterstitialAD();
  // From a submission on (its stage, the count-down, judging): no paced advert comes up.
  bool Submitting() const;

  // The references the layout must fill and left empty (dotted driver names); the scene's build
  // fails with them when there are any.
  std::vector<std::string> MissingReferences();

  std::string TypeName() const override { return variant_->name; }
  std::string FamilyName() const override { return "DressUpMode"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  Coroutine EnableAnim(float _Delay, Animator* activateObject);
  Coroutine EnableOrDisable(float _Delay, GameObject* activateObject, bool isTrue);
  Coroutine AdDelay(float _Delay);
  Coroutine ShowInterstitialAD();
  Coroutine AdDelay();
  Coroutine ADTimeCounter();

  const DressUpVariant* variant_;
  DressUpVisit visit_;
  std::unique_ptr<DressingStage> dressing_;
  std::unique_ptr<UnlockStage> unlocks_;
  std::unique_ptr<JudgingStage> judging_;
  std::unique_ptr<ResultStage> result_;
  std::unique_ptr<CaptureStage> capture_;
  std::unique_ptr<DressingTools> tools_;
  std::unique_ptr<ColourStage> colours_;
};
