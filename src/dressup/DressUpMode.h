// The one controller of the four dress-up modes (the family DressUpMode): catalogue and lock
// state, dressing, unlocks by coins and video, the visit's stages, the contest, interstitial
// pacing and the picture of the look. What differs per mode comes from its DressUpVariant.
// Per-category members live in one slot per category value and are registered for the driver
// under the names scripts use (DressRank, uIElements.DressScroller, oppoElements.oppoDressImage...).
// Leans on SaveData/Kite_SaveLoad, GameManager, the ads façade, GAManager, CoinsAdder, the tween
// component and the phone stand-ins (screen capture, codecs, media scanner, share sheet, toast).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dressup/DressUpVariant.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Sprite.h"

class Animator;
class AudioSource;
class CoinsAdder;
class Image;
class ItemInfo;
class MRS_Manager;
class Text;

// The UI record (SummerFashionElements, TrendyDressUpElements, StyleFashionElements,
// PakistanOutfitsElements): screen objects of the scene, filled by the layout.
struct DressUpElements {
  GameObject* GamePanel = nullptr;
  GameObject* WarningPanel = nullptr;
  GameObject* SubmitPanel = nullptr;
  GameObject* ScorePanel = nullptr;
  GameObject* LevelCompletePanel = nullptr;
  GameObject* CoinNotAvailablePanel = nullptr;
  GameObject* VideoNotAvailablePanel = nullptr;
  GameObject* WaitPanel = nullptr;
  GameObject* AdPanel = nullptr;
  GameObject* ObjectOff = nullptr;
  GameObject* AllScroller = nullptr;
  GameObject* CategoryScroller = nullptr;
  GameObject* ItemsScroller = nullptr;
  std::vector<GameObject*> Scrollers;  // C + "Scroller", by category value
  GameObject* Preview = nullptr;
  GameObject* AllButtons = nullptr;
  GameObject* BlueSlot = nullptr;
  GameObject* CoinSlot = nullptr;
  GameObject* VideoSlot = nullptr;
  GameObject* BackBtn = nullptr;
  GameObject* Winner = nullptr;
  GameObject* Loser = nullptr;
  Image* BGImage = nullptr;

  const DressUpVariant* variant = nullptr;
  GameObject*& Scroller(std::string_view category) { return Scrollers.at(variant->Index(category)); }
  void Reflect(Reflector& r);
};

// The player record (SummerFashionPlayerElements etc.).
struct DressUpPlayerElements {
  std::vector<Image*> Images;  // C + "Image", by category value
  Image* playerBotInAnim = nullptr;
  Image* playerFlagInAnim = nullptr;
  Text* playerIdInAnim = nullptr;
  Text* playerScoreText = nullptr;

  const DressUpVariant* variant = nullptr;
  Image*& CategoryImage(std::string_view category) { return Images.at(variant->Index(category)); }
  void Reflect(Reflector& r);
};

// The opponent record (SummerFashionOppnentElements etc.).
struct DressUpOpponentElements {
  GameObject* OpponentCharactar = nullptr;
  std::vector<Image*> Images;  // "oppo" + C + "Image", by category value
  Image* oppoBotInAnim = nullptr;
  Image* oppoFlagInAnim = nullptr;
  Text* oppoIdInAnim = nullptr;
  Text* oppoScoreText = nullptr;

  const DressUpVariant* variant = nullptr;
  Image*& CategoryImage(std::string_view category) { return Images.at(variant->Index(category)); }
  void Reflect(Reflector& r);
};

// One category's controller members: C + "Sprites", C + "List" and the three rank fields.
struct DressUpCategory {
  std::vector<SpritePtr> Sprites;
  std::vector<ItemInfo*> List;
  int32_t Rank = 0;
  int32_t TotalRank = 0;
  int32_t oppoRank = 0;
  // Position of the item last put on the player's layer of this category, -1 before any.
  int32_t worn = -1;
};

class DressUpMode : public Component {
 public:
  enum class RewardType : int32_t { none = 0, Coins = 1, SelectionItem = 2 };

  // Coins granted by a video taken through the coins-for-video button (no multiplier). The
  // contest's payouts are ContestRules'.
  static constexpr int32_t kVideoCoins = 2000;

  explicit DressUpMode(const DressUpVariant& variant);
  const DressUpVariant& variant() const { return *variant_; }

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
  bool IsDressTrue = false;
  bool IsHairTrue = false;
  bool IsShoesTrue = false;
  Animator* VsAnim = nullptr;
  std::string _name;
  RewardType rewardType = RewardType::none;

  DressUpCategory& Category(std::string_view name) { return categories.at(variant_->Index(name)); }

  // ---- The rank rule (ContestRules::RankOf and RankValue) ----
  // Rank of the item at selectedCard in a strip of totalItems: 1 to 10, later items higher.
  static int32_t GetRank(int32_t selectedCard, int32_t totalItems);
  // A rank below 0 (nothing worn) counts as 0.
  static int32_t GetRankValue(int32_t _Rank);

  // ---- Category and item selection (DressUpSelection.cpp) ----
  void SelectedCatagory(int index);
  void SelectItem(int index);
  void ReverseCategoryScroller();
  void BGChange();

  // ---- Unlocks and rewards (DressUpUnlocks.cpp) ----
  void UnlockSingleItem();
  void CheckVideoStatus();
  void GetRewardedCoins();
  void OnRewardedVideoComplete();

  // ---- Lifecycle (DressUpMode.cpp) ----
  void LetsGo();
  void Back();
  void Play(std::string str);

  // ---- The contest and its result (DressUpContest.cpp) ----
  void Review();
  void SubmitAnyWay();
  // True from the start of judging: a judging sequence runs or has ended in the result.
  bool judgingStarted() const { return judgingStarted_; }

  // ---- Interstitial pacing (DressUpMode.cpp) ----
  void ShowInterstitial();
  void ShowAd();

  // ---- Picture of the look (DressUpCapture.cpp) ----
  void CaptureScreenshot();
  void Sharing();
  // Local date and time usable in a file name: "2026-12-23_14-05-09"; headless, the game clock's
  // seconds from the epoch ("1970-01-01_00-01-52"), so a repeated run names its files alike.
  static std::string GetCurTime();
  // Asks the media scanner to index these files.
  static void ScanFile(const std::vector<std::string>& path);

  std::string TypeName() const override { return variant_->name; }
  std::string FamilyName() const override { return "DressUpMode"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Catalogue and dressing (DressUpSelection.cpp).
  void SetInitialValues();
  void SetupItemData(std::vector<bool>& unlockItems, std::vector<ItemInfo*>& _ItemsInfo);
  void SetItemIcon(std::vector<ItemInfo*>& refList, const std::vector<SpritePtr>& btnIcons);
  void GetItemsInfo();
  void SetItemsInfo(std::vector<ItemInfo*>& _ItemInfo, int32_t wornIndex);
  // The item of `category` that the player's character shows now, or -1: nothing worn there, or
  // its layer hidden (a dress hides the top and bottom, and the reverse).
  int32_t WornIndex(int category) const;
  std::vector<bool>* LockList(int category);
  // The category and position are explicit so the video reward can name its item.
  void SelectItemAt(int category, int index);
  void CheckSelectedItem(int category, int index);
  void ApplyCategoryStep(int category);
  void DisableScrollers();
  void ShowLayer(int category, bool on);

  // Unlocks (DressUpUnlocks.cpp).
  void UnlockCoinsItem(ItemInfo& item);
  void UnlockItemAt(int category, int index);

  // Contest and result (DressUpContest.cpp).
  void DressUpOpponent();
  void ShowOpponentLayer(int category, bool on);
  Coroutine review();
  Coroutine waitforOpponent();
  Coroutine StartComparing();
  // Pays the contest's payout through the coin counter after `delay` seconds of game time.
  Coroutine AddCoins(float delay, bool won);

  // Lifecycle, pacing and the stage helpers shared by every stage (DressUpMode.cpp).
  void ShowBalance();
  void SetBackground(const SpritePtr& sprite);
  void SetCamera(bool orthographic);
  void MoveCharacter(Vector3 target, float seconds);
  void MoveOpponent(Vector3 target, float seconds);
  void ScaleObject(MRS_Manager* mover, float scale);
  void CheckInterstitialAD();
  Coroutine EnableAnim(float _Delay, Animator* activateObject);
  Coroutine EnableOrDisable(float _Delay, GameObject* activateObject, bool isTrue);
  Coroutine AdDelay(float _Delay);
  Coroutine ShowInterstitialAD();
  Coroutine AdDelay();
  Coroutine ADTimeCounter();

  // Picture of the look (DressUpCapture.cpp).
  Coroutine CutImage(std::string name);
  Coroutine TakeScreenShotAndShare();

  const DressUpVariant* variant_;
  bool judgingStarted_ = false;
  long reviewRoutine_ = 0;
  long countdownRoutine_ = 0;
};
