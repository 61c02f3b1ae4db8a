// The bot behind --autoplay: plays whole contests through the real screens by tapping their
// buttons as a player would (only visible, interactable buttons, never while an advert is up),
// one line per contest and a JSON summary at the end. Leans on the frame loop (AppTick), the
// scene objects and the screen components' fields, and the progress record for the balance.
#include "app/Autoplay.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "app/FramePacer.h"
#include "app/Holdings.h"
#include "app/LookPlanner.h"
#include "dressup/ContestRules.h"
#include "dressup/DressUpMode.h"
#include "kit/ItemInfo.h"
#include "platform/automation/SceneQuery.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Collections.h"
#include "progress/ColourVariants.h"
#include "progress/DailyReward.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"
#include "screens/DailyGift.h"
#include "screens/FindOpponentPlayer.h"
#include "screens/ModeSelection.h"
#include "screens/MyMainMenu.h"

namespace {

// ---------------------------------------------------------------------------------------------
// What the bot records
// ---------------------------------------------------------------------------------------------

struct ContestRecord {
  int number = 0;
  std::string mode;
  bool won = false;
  std::string playerScore, opponentScore;
  int coinsBefore = 0;  // balance when the mode's scene opened
  int coinsAfter = 0;   // balance once the payout was saved
  int coinsAtSubmit = 0;  // balance when the look was submitted (after the items bought)
  int levelIndex = 0;     // LevelIndex once the opponent was dressed
  double expectedMargin = 0;     // of the submitted look against the coming opponent
  bool upgradeAffordable = false;  // when dressing began, the balance could buy an item that raises the margin
  double endedAt = 0;   // simulated seconds since the start of the run
  double seconds = 0;   // simulated seconds since the contest before ended (or the run began)
  Holdings holdings;    // once the payout was saved
  int dailyClaims = 0;  // claimed so far in the run
  int idleCoins = 0;    // the balance when nothing it could buy was left, else 0
};

LeftToEarn Left(int owned, int total) { return {total - owned, total}; }

// The balance report of --report (BalanceReport), with what is left to earn in `end`; false
// when it cannot be written.
bool WriteReport(const std::vector<ContestRecord>& records, int coinsStart, AutoplayStrategy strategy,
                 const Holdings& end, const std::string& path) {
  BalanceReport report(AutoplayStrategyName(strategy), coinsStart);
  for (const ContestRecord& r : records) {
    ContestResult c{r.mode, r.levelIndex, r.won, r.playerScore, r.opponentScore, r.coinsAfter - r.coinsAtSubmit,
                    r.coinsBefore - r.coinsAtSubmit};
    c.coinsAfter = r.coinsAfter;
    c.expectedMargin = r.expectedMargin;
    c.upgradeAffordable = r.upgradeAffordable;
    c.seconds = r.seconds;
    c.itemsOwned = r.holdings.itemsOwned;
    c.variantsOwned = r.holdings.variantsOwned;
    c.collectionsCompleted = r.holdings.setsComplete;
    c.dailyClaims = r.dailyClaims;
    c.idleCoins = r.idleCoins;
    report.Add(c);
  }
  report.SetLeftToEarn(Left(end.itemsOwned, end.itemsTotal), Left(end.variantsOwned, end.variantsTotal),
                       Left(end.prizesWon, end.prizesTotal));
  std::string error;
  if (report.Write(path, Runtime::options().seed, &error)) return true;
  std::cerr << "dressduel: cannot write the report to " << path << ": " << error << "\n";
  return false;
}

constexpr double kThinkSeconds = 0.3;      // a player's pause between two taps
constexpr double kStuckSeconds = 180;      // simulated seconds without progress before giving up
constexpr double kPayoutWaitSeconds = 20;  // longest wait for the coin counter after the result
constexpr double kVideoWaitSeconds = 90;   // longest wait for a rewarded video's item

// The date `days` after `date` (the same date past the calendar's last year).
DailyReward::Date AddDays(DailyReward::Date date, int days) {
  using namespace std::chrono;
  const year_month_day ymd{sys_days{year{date.year} / month{static_cast<unsigned>(date.month)} /
                                    day{static_cast<unsigned>(date.day)}} +
                           std::chrono::days{days}};
  if (static_cast<int>(ymd.year()) > 9999) return date;
  return {static_cast<int32_t>(ymd.year()), static_cast<int32_t>(static_cast<unsigned>(ymd.month())),
          static_cast<int32_t>(static_cast<unsigned>(ymd.day()))};
}

bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }

// What the bot sees of the mode on screen, for the planner: the strips as the buttons show them
// now, and which of them the opponent of the coming contest is dressed in (LevelIndex is raised
// when the opponent is dressed, so the coming contest opens the groups up to LevelIndex + 1).
std::vector<StripState> StripsOf(const DressUpMode& mode) {
  const DressUpVariant& v = mode.variant();
  const int32_t next = SaveData::Instance().LevelIndex + 1;
  std::vector<StripState> strips(v.Count());
  const std::vector<bool> open = ContestRules::OpenCategories(v, next);
  for (int c = 0; c < v.Count(); ++c) strips[c].opponentDressed = open[c];
  for (int c = 0; c < v.Count(); ++c) {
    StripState& s = strips[c];
    const std::vector<ItemInfo*>& list = mode.categories[c].List;
    s.items = static_cast<int>(list.size());
    s.startsWorn = ContestRules::StartsWorn(v.CategoryName(c));
    s.required = c == v.dress || c == v.hair || c == v.shoes;
    for (ItemInfo* item : list) {
      bool owned = item && !item->isLocked;
      bool buyable = item && item->isLocked && !item->videoUnlock && item->coinsUnlock && item->requiredCoins > 0;
      s.owned.push_back(owned);
      s.price.push_back(buyable ? item->requiredCoins : 0);
    }
  }
  return strips;
}

// The player's ranks as judging will read them.
std::vector<int> RanksOf(const DressUpMode& mode) {
  std::vector<int> ranks;
  for (const DressUpVisit::Slot& c : mode.visit().look) ranks.push_back(c.Rank);
  return ranks;
}

// ---------------------------------------------------------------------------------------------
// The bot
// ---------------------------------------------------------------------------------------------

class Bot {
 public:
  Bot(int contests, int contestsPerDay, uint64_t seed, AutoplayStrategy strategy)
      : target_(contests), perDay_(std::max(1, contestsPerDay)), strategy_(strategy), rng_(seed ^ 0xa0d1a7ull),
        firstDay_(DailyReward::Today()), lastEndedAt_(Time::realtimeSinceStartup) {
    DailyReward::SetToday(firstDay_);  // the bot's calendar, not the wall clock's midnight
  }

  // Looks at the screen once and taps at most one button. False once the run has failed.
  bool Step();
  bool done() const { return static_cast<int>(records_.size()) >= target_; }
  const std::vector<ContestRecord>& records() const { return records_; }
  const std::string& failure() const { return failure_; }
  int coinsStart() const { return coinsStart_; }
  const std::vector<int>& modePrices() const { return modePrices_; }

 private:
  bool Tap(Button* button);
  bool Tap(GameObject* object) { return object && Tap(object->GetComponent<Button>()); }
  bool Tap(const std::string& path) { return Tap(SceneQuery::FindObject(path)); }
  bool CloseAny(std::initializer_list<GameObject*> panels);
  bool AdvertUp();
  void Progress() { lastProgress_ = Time::realtimeSinceStartup; }

  bool ClaimDaily();
  void OnModeSelection();
  void OnMode(DressUpMode& mode);
  void Dress(DressUpMode& mode);
  void DressAtRandom(DressUpMode& mode);
  void DressByPlan(DressUpMode& mode);
  void Plan(DressUpMode& mode);
  std::vector<std::pair<int, int>> CollectionPieces(const DressUpMode& mode, const std::vector<StripState>& strips,
                                                    int64_t budget) const;
  void PlanColours(const DressUpMode& mode, int64_t budget);
  void Submit(DressUpMode& mode);
  void FinishContest(DressUpMode& mode);
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }

  int target_;
  int perDay_;
  AutoplayStrategy strategy_;
  std::mt19937_64 rng_;
  std::vector<ContestRecord> records_;
  std::string failure_;
  int coinsStart_ = -1;
  // Best and Saver fund each mode's wardrobe from what that mode pays: its purse is its payouts
  // less what its visits spent, plus a quarter of every other coin (the start, gifts, prizes, less
  // the mode cards), so that an hour in a mode buys that mode's prices.
  std::array<int64_t, 4> purse_{};
  int64_t accounted_ = 0;  // the balance the purses account for
  void Account();
  int64_t Purse() const;
  DailyReward::Date firstDay_;
  std::string claimTriedOn_;  // the date of the last claim tapped: one try a day
  int dailyClaims_ = 0;
  double lastEndedAt_ = 0;
  std::vector<int> modePrices_;  // the mode cards' coin prices as last seen, 0 when not sold for coins
  // Coins kept for the cheapest mode still locked; items are bought only above it. Unknown
  // (before the first mode selection) means no item is bought.
  int modeReserve_ = INT32_MAX;
  double nextTapAt_ = 0;
  double lastProgress_ = 0;
  std::string lastScene_;

  // The visit of a mode scene in progress.
  DressUpMode* visit_ = nullptr;
  int nextCategory_ = 0;
  bool itemChosen_ = false;
  bool submitted_ = false;
  bool planned_ = false;
  bool purchasePlanned_ = false;  // one purchase a visit, also when a refused look is planned again
  bool collectionPlanned_ = false;  // one collection's pieces a visit, likewise
  bool dressingSeen_ = false;
  std::vector<int> look_;  // the planned look: per category the position to wear, or kNothing
  // One planned tap in an open strip: an item's button, or one of its colour dots.
  struct StripTap {
    int position = 0;
    int colour = -1;  // -1: the item itself
  };
  // Per category the taps in turn: pieces to buy or unlock and colours first, then the look's item.
  std::vector<std::vector<StripTap>> taps_;
  size_t nextTap_ = 0;                // in the open category's taps
  ItemInfo* videoItem_ = nullptr;     // tapped for a rewarded video: wait until it is unlocked
  double videoTappedAt_ = 0;
  int coinsAtVisit_ = 0;
  int coinsAtSubmit_ = 0;
  double expectedMargin_ = 0;
  bool upgradeAffordable_ = false;
  double resultSeenAt_ = -1;
  bool recorded_ = false;
};

bool Bot::Tap(Button* button) {
  if (!button || !button->isActiveAndEnabled() || !button->interactable) return false;
  if (!button->Click()) return false;
  nextTapAt_ = Time::realtimeSinceStartup + kThinkSeconds;
  Progress();
  return true;
}

bool Bot::CloseAny(std::initializer_list<GameObject*> panels) {
  for (GameObject* panel : panels)
    if (Shown(panel) && Tap(panel->Find("Card/CloseBtn"))) return true;
  return false;
}

// A full-screen advert covers the game: the bot closes it when its Close control is offered (a
// rewarded video for an item once it has run to its end).
// The ad networks move their overlay among the objects that survive scene loads as they make
// it, so only those are looked through each frame, not the whole screen.
bool Bot::AdvertUp() {
  for (auto& root : SceneManager::PersistentScene().roots) {
    if (root->destroyed()) continue;
    for (AdOverlay* overlay : root->GetComponentsInChildren<AdOverlay>()) {
      if (!overlay->IsFullScreenUp()) continue;
      // The video the bot asked for is watched to its end: one closed early grants nothing.
      if (videoItem_ && overlay->SecondsLeft() > 0) return true;
      Tap(overlay->gameObject()->Find("Close"));
      return true;
    }
  }
  return false;
}

bool Bot::Step() {
  const double now = Time::realtimeSinceStartup;
  const std::string& scene = SceneManager::ActiveSceneName();
  if (scene != lastScene_) {
    lastScene_ = scene;
    visit_ = nullptr;  // a new scene's controller may sit where the old one was
    Progress();
  }
  if (coinsStart_ < 0 && GameManager::Instance().Initialized) {
    coinsStart_ = SaveData::Instance().Coins;
    accounted_ = 0;
    Account();
  }
  if (now - lastProgress_ > kStuckSeconds) {
    failure_ = "no progress for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s in scene \"" + scene + "\"";
    return false;
  }
  if (now < nextTapAt_ || AdvertUp()) return true;

  if (scene == "Consent") {
    Tap("Canvas/Dialog/Card/AcceptBtn");
  } else if (scene == "MyMainMenu") {
    auto* menu = FindObjectOfType<MyMainMenu>();
    if (menu && !Shown(menu->uIElements.LoadingPanel) && !ClaimDaily()) Tap("Canvas/PlayBtn");
  } else if (scene == "ModeSelection") {
    OnModeSelection();
  } else if (scene == "LevelSelection") {
    auto* matchmaking = FindObjectOfType<FindOpponentPlayer>();
    if (matchmaking && !Shown(matchmaking->uIElements.LoadingPanel)) Tap(matchmaking->LetsStartBtn);
  } else if (auto* mode = FindObjectOfType<DressUpMode>()) {
    OnMode(*mode);
  } else if (scene != "SplashScreen") {
    failure_ = "the bot does not know the scene \"" + scene + "\"";
    return false;
  }
  return true;
}

// Best and Saver open the gift and claim today's prize once a day, as the calendar offers it.
// True while the gift needs the bot's taps.
bool Bot::ClaimDaily() {
  if (strategy_ == AutoplayStrategy::Random) return false;
  auto* gift = FindObjectOfType<DailyGift>();
  if (!gift) return false;
  const std::string today = DailyReward::Today().Text();
  if (Shown(gift->panel)) {
    if (gift->claimable && claimTriedOn_ != today && gift->claimButton && gift->claimButton->interactable) {
      const std::string before = SaveData::Instance().DailyLastClaim;
      if (!Tap(gift->claimButton)) return true;  // not tappable yet
      claimTriedOn_ = today;
      if (SaveData::Instance().DailyLastClaim != before) ++dailyClaims_;
      return true;
    }
    return Tap(gift->panel->Find("Card/CloseBtn"));
  }
  // The gift's badge by the calendar's rules: the bot may look before the menu's first frame
  // has drawn it.
  const SaveData& save = SaveData::Instance();
  if (!DailyReward::StateOn(save.DailyLastClaim, save.DailyStreak, DailyReward::Today()).claimable ||
      claimTriedOn_ == today)
    return false;
  return Tap("Canvas/GiftBtn");
}

// Coins the purses do not know of yet (the start, gifts, prizes, videos, mode cards) are shared out.
void Bot::Account() {
  const int64_t coins = SaveData::Instance().Coins;
  const int64_t extra = coins - accounted_;
  const int64_t share = extra / static_cast<int64_t>(purse_.size());
  for (int64_t& p : purse_) p += share;
  purse_[0] += extra - share * static_cast<int64_t>(purse_.size());
  accounted_ = coins;
}

int64_t Bot::Purse() const {
  const int m = GameManager::Instance().selectedLevel;
  return m >= 0 && m < static_cast<int>(purse_.size()) ? purse_[m] : 0;
}

// Modes in turn; a locked mode is bought when the balance allows, otherwise the next open one.
void Bot::OnModeSelection() {
  auto* screen = FindObjectOfType<ModeSelection>();
  if (!screen || Shown(screen->LoadingPanel)) return;
  if (CloseAny({screen->notEnoughPanel, screen->videoNotAvalible})) return;
  const int cards = static_cast<int>(screen->itemInfo.size());
  if (cards == 0) return;
  const int coins = SaveData::Instance().Coins;
  int cheapestLocked = 0;
  for (ItemInfo* card : screen->itemInfo)
    if (card && card->isLocked && card->coinsUnlock && (cheapestLocked == 0 || card->requiredCoins < cheapestLocked))
      cheapestLocked = card->requiredCoins;
  modeReserve_ = cheapestLocked;
  modePrices_.clear();
  for (ItemInfo* card : screen->itemInfo)
    modePrices_.push_back(card && card->isLocked && card->coinsUnlock ? card->requiredCoins : 0);
  const int wanted = static_cast<int>(records_.size()) % cards;
  for (int step = 0; step < cards; ++step) {
    int i = (wanted + step) % cards;
    ItemInfo* card = screen->itemInfo[i];
    if (!card) continue;
    bool open = !card->isLocked;
    bool affordable = card->isLocked && card->coinsUnlock && card->requiredCoins <= coins;
    if (open || affordable) {
      Tap(card->itemBtn);  // a bought card is tapped again at the next look
      return;
    }
  }
}

void Bot::OnMode(DressUpMode& mode) {
  if (visit_ == nullptr) {
    visit_ = &mode;
    nextCategory_ = 0;
    itemChosen_ = false;
    submitted_ = false;
    planned_ = false;
    purchasePlanned_ = false;
    collectionPlanned_ = false;
    videoItem_ = nullptr;
    dressingSeen_ = false;
    resultSeenAt_ = -1;
    recorded_ = false;
    coinsAtVisit_ = SaveData::Instance().Coins;
    Account();
  }
  const DressUpElements& ui = mode.uIElements;
  if (Shown(mode.LoadingPanel) || Shown(ui.AdPanel)) return;
  if (Shown(ui.LevelCompletePanel)) {
    FinishContest(mode);
    return;
  }
  if (submitted_ || !Shown(ui.GamePanel)) return;
  if (Shown(ui.VideoNotAvailablePanel)) videoItem_ = nullptr;  // no video now: that piece waits
  if (CloseAny({ui.WarningPanel, ui.CoinNotAvailablePanel, ui.VideoNotAvailablePanel})) return;
  Dress(mode);
}

void Bot::Dress(DressUpMode& mode) {
  if (!dressingSeen_) {
    // Whether the balance could buy a better look before anything is bought in this visit: a
    // losing streak without one is a dead end, whatever the strategy spends its coins on.
    dressingSeen_ = true;
    const int coins = SaveData::Instance().Coins;
    upgradeAffordable_ = false;
    for (const Upgrade& u : LookPlanner::Upgrades(StripsOf(mode))) upgradeAffordable_ = upgradeAffordable_ || u.price <= coins;
  }
  if (strategy_ == AutoplayStrategy::Random)
    DressAtRandom(mode);
  else
    DressByPlan(mode);
}

// One category after the other: open it, put on a random item the balance allows, go back to
// the categories; then submit.
void Bot::DressAtRandom(DressUpMode& mode) {
  const DressUpElements& ui = mode.uIElements;
  const int count = static_cast<int>(mode.categories.size());
  const bool inStrip = Shown(ui.BackBtn);
  if (inStrip) {
    if (itemChosen_) {
      Tap(ui.BackBtn);
      return;
    }
    const int coins = SaveData::Instance().Coins;
    std::vector<ItemInfo*> choices;
    int category = std::clamp(mode.selectedItem, 0, count - 1);
    for (ItemInfo* item : mode.categories[category].List) {
      if (!item || !Shown(item->gameObject())) continue;
      bool buyable = item->isLocked && !item->videoUnlock && item->coinsUnlock &&
                     static_cast<int64_t>(coins) - item->requiredCoins >= modeReserve_;
      if (!item->isLocked || buyable) choices.push_back(item);
    }
    itemChosen_ = true;
    if (!choices.empty()) Tap(choices[Pick(static_cast<int>(choices.size()))]->itemBtn);
    return;
  }
  if (nextCategory_ < count) {
    int k = nextCategory_++;
    itemChosen_ = false;
    Image* button = k < static_cast<int>(mode.CategoryImage.size()) ? mode.CategoryImage[k] : nullptr;
    if (button) Tap(button->gameObject());
    return;
  }
  Submit(mode);
}

// The look and the one purchase of this visit: Best buys the affordable upgrade that adds the
// most expected margin, Saver only the upgrade worth the most margin per coin; both keep the
// coins reserved for the cheapest locked mode. When nothing bought would raise the margin, they
// buy (or unlock by video) the pieces a collection lacks instead. The look wears what is owned
// then; pieces are tapped before the look's item of their category, so they never change it.
void Bot::Plan(DressUpMode& mode) {
  planned_ = true;
  std::vector<StripState> strips = StripsOf(mode);
  const int coins = SaveData::Instance().Coins;
  std::optional<Upgrade> buy;
  // What this visit may spend: the coins above the reserve, at most the mode's purse.
  const int64_t budget = std::min<int64_t>(static_cast<int64_t>(coins) - std::max(0, modeReserve_), Purse());
  if (strategy_ == AutoplayStrategy::Best) {
    buy = LookPlanner::BestAffordableUpgrade(strips, coins, modeReserve_);
    if (buy && buy->price > budget) {
      // The best gain the purse allows instead.
      buy = LookPlanner::BestAffordableUpgrade(strips, static_cast<int>(std::max<int64_t>(budget, 0)), 0);
    }
  } else {
    buy = LookPlanner::BestValueUpgrade(strips);
    if (buy && buy->price > budget) buy.reset();
  }
  if (purchasePlanned_) buy.reset();  // this visit has had its purchase
  taps_.assign(strips.size(), {});
  // Tapping a coin item buys it and puts it on, so the purchase is a tap of the planned look.
  if (buy) {
    purchasePlanned_ = true;
    strips[buy->category].owned[buy->position] = true;
  } else if (!collectionPlanned_ && LookPlanner::Upgrades(strips).empty()) {
    collectionPlanned_ = true;
    std::vector<std::pair<int, int>> pieces = CollectionPieces(mode, strips, budget);
    std::vector<StripState> after = strips;
    for (auto [c, i] : pieces) after[c].owned[i] = true;
    const std::vector<int> look = LookPlanner::BestLook(after);
    int64_t cost = 0;
    for (auto [c, i] : pieces) {
      // A piece of a category the look leaves empty would stay worn and change the contest.
      if (look[c] == LookPlanner::kNothing) continue;
      taps_[c].push_back({i});
      strips[c].owned[i] = true;
      const ItemInfo* item = mode.categories[c].List[i];
      if (!item->videoUnlock) cost += item->requiredCoins;
    }
    look_ = LookPlanner::BestLook(strips);
    PlanColours(mode, budget - cost);
  }
  look_ = LookPlanner::BestLook(strips);
  for (size_t c = 0; c < look_.size(); ++c)
    if (look_[c] != LookPlanner::kNothing) taps_[c].push_back({look_[c]});
}

// The pieces to get in this visit for the mode's incomplete collection that costs the fewest coins
// to finish, as (category, position): its video pieces, and its coin pieces, cheapest first, as
// far as `budget` goes (Saver: all of them or none). A set with a piece neither coins nor a video
// can unlock is passed over.
std::vector<std::pair<int, int>> Bot::CollectionPieces(const DressUpMode& mode, const std::vector<StripState>& strips,
                                                       int64_t budget) const {
  const DressUpVariant& v = mode.variant();
  struct Missing {
    int category, position, price;  // price 0: a video unlocks it
  };
  std::vector<Missing> chosen;
  int64_t chosenCost = -1;
  for (const Collections::Set* set : Collections::OfMode(SceneManager::ActiveSceneName())) {
    std::vector<Missing> missing;
    int64_t cost = 0;
    bool obtainable = true;
    for (const Collections::Piece& piece : set->pieces) {
      int c = 0;
      while (c < v.Count() && v.CategoryName(c) != piece.category) ++c;
      if (c >= v.Count() || c >= static_cast<int>(strips.size()) || piece.index < 0 ||
          piece.index >= static_cast<int>(mode.categories[c].List.size())) {
        obtainable = false;
        break;
      }
      const ItemInfo* item = mode.categories[c].List[piece.index];
      if (!item || !item->isLocked) continue;
      if (item->videoUnlock) {
        missing.push_back({c, piece.index, 0});
      } else if (item->coinsUnlock && item->requiredCoins > 0) {
        missing.push_back({c, piece.index, item->requiredCoins});
        cost += item->requiredCoins;
      } else {
        obtainable = false;
        break;
      }
    }
    if (!obtainable || missing.empty()) continue;
    if (chosenCost < 0 || cost < chosenCost) {
      chosen = std::move(missing);
      chosenCost = cost;
    }
  }
  if (chosenCost < 0) return {};
  std::stable_sort(chosen.begin(), chosen.end(), [](const Missing& a, const Missing& b) { return a.price < b.price; });
  const bool allOrNothing = strategy_ == AutoplayStrategy::Saver;
  std::vector<std::pair<int, int>> out;
  int64_t spent = 0;
  for (const Missing& m : chosen) {
    if (m.price > 0 && (allOrNothing ? chosenCost > budget : spent + m.price > budget)) continue;
    spent += m.price;
    out.emplace_back(m.category, m.position);
  }
  return out;
}

// Colours of the mode's owned items, cheapest first, with what the coins allow after the
// collection's pieces (Saver: only an item's whole set of colours at once): each a tap on its dot
// and one on the offer's Unlock. A colour scores as its item, and unlocking one puts the item on,
// so colours are bought only in strips the look wears something in, before the look's item.
void Bot::PlanColours(const DressUpMode& mode, int64_t budget) {
  const std::string scene = SceneManager::ActiveSceneName();
  const DressUpVariant& v = mode.variant();
  const SaveData& save = SaveData::Instance();
  struct Colour {
    int category, item, variant, price;
  };
  std::vector<std::vector<Colour>> byItem;
  for (int c = 0; c < v.Count() && c < static_cast<int>(look_.size()); ++c) {
    if (look_[c] == LookPlanner::kNothing) continue;
    const std::string category = v.CategoryName(c);
    for (int i = 0; i < static_cast<int>(mode.categories[c].List.size()); ++i) {
      std::vector<Colour> missing;
      for (const ColourVariants::Variant& colour : ColourVariants::List(save, scene, category, i))
        if (colour.index > 0 && !colour.owned && ColourVariants::ItemOwned(save, scene, category, i))
          missing.push_back({c, i, colour.index, colour.price});
      if (!missing.empty()) byItem.push_back(std::move(missing));
    }
  }
  auto cost = [](const std::vector<Colour>& colours) {
    int64_t sum = 0;
    for (const Colour& c : colours) sum += c.price;
    return sum;
  };
  std::stable_sort(byItem.begin(), byItem.end(), [&](const auto& a, const auto& b) { return cost(a) < cost(b); });
  for (const std::vector<Colour>& colours : byItem) {
    if (strategy_ == AutoplayStrategy::Saver && cost(colours) > budget) break;
    for (const Colour& c : colours) {
      if (c.price > budget) return;
      taps_[c.category].push_back({c.item, c.variant});
      budget -= c.price;
    }
  }
}

// The planned taps, category by category (categories without any are left closed); a video's
// item is waited for before the next tap, and a colour's offer is taken. Then submit.
void Bot::DressByPlan(DressUpMode& mode) {
  const DressUpElements& ui = mode.uIElements;
  if (!planned_) Plan(mode);
  const int count = static_cast<int>(mode.categories.size());
  if (Shown(ui.BackBtn)) {
    if (videoItem_ && videoItem_->isLocked && Time::realtimeSinceStartup - videoTappedAt_ < kVideoWaitSeconds) return;
    videoItem_ = nullptr;
    if (Shown(mode.VariantOffer)) {
      if (!Tap(mode.VariantOffer->Find("Card/BuyBtn"))) Tap(mode.VariantOffer->Find("Card/CloseBtn"));
      return;
    }
    int category = std::clamp(mode.selectedItem, 0, count - 1);
    const DressUpCategory& cat = mode.categories[category];
    const std::vector<ItemInfo*>& list = cat.List;
    const std::vector<StripTap>* taps = category < static_cast<int>(taps_.size()) ? &taps_[category] : nullptr;
    while (taps && nextTap_ < taps->size()) {
      const StripTap tap = (*taps)[nextTap_++];
      const int position = tap.position;
      if (position < 0 || position >= static_cast<int>(list.size()) || !list[position]) continue;
      if (tap.colour >= 0) {
        const bool dot = static_cast<size_t>(position) < cat.Dots.size() &&
                         static_cast<size_t>(tap.colour) < cat.Dots[position].dots.size();
        if (dot && Tap(cat.Dots[position].dots[tap.colour])) return;
        continue;
      }
      ItemInfo* item = list[position];
      const bool video = item->isLocked && item->videoUnlock;
      if (Tap(item->itemBtn)) {
        if (video) {
          videoItem_ = item;
          videoTappedAt_ = Time::realtimeSinceStartup;
        }
        return;
      }
    }
    Tap(ui.BackBtn);
    return;
  }
  while (nextCategory_ < count && (nextCategory_ >= static_cast<int>(taps_.size()) || taps_[nextCategory_].empty()))
    ++nextCategory_;
  if (nextCategory_ < count) {
    int k = nextCategory_++;
    nextTap_ = 0;
    Image* button = k < static_cast<int>(mode.CategoryImage.size()) ? mode.CategoryImage[k] : nullptr;
    if (button) Tap(button->gameObject());
    return;
  }
  Submit(mode);
}

// Taps Submit and notes what the look is expected to win by; a refused look (something required
// missing) is dressed again.
void Bot::Submit(DressUpMode& mode) {
  const DressUpElements& ui = mode.uIElements;
  const int coins = SaveData::Instance().Coins;
  const double margin = LookPlanner::ExpectedMargin(StripsOf(mode), RanksOf(mode));
  if (Tap(ui.AllButtons ? ui.AllButtons->Find("SubmitButton") : nullptr)) {
    submitted_ = true;
    coinsAtSubmit_ = coins;
    expectedMargin_ = margin;
  } else if (Shown(ui.WarningPanel)) {
    nextCategory_ = 0;  // something essential is missing: dress again
    planned_ = false;
  }
}

// The result is up: wait for the coin counter to pay in, write the line, go to the main menu.
void Bot::FinishContest(DressUpMode& mode) {
  const DressUpElements& ui = mode.uIElements;
  const double now = Time::realtimeSinceStartup;
  if (resultSeenAt_ < 0) {
    resultSeenAt_ = now;
    Progress();
  }
  const bool won = Shown(ui.Winner);
  const int expected = coinsAtSubmit_ + ContestRules::Payout(won, GameManager::Instance().selectedLevel);
  const int coins = SaveData::Instance().Coins;
  if (coins < expected && now - resultSeenAt_ < kPayoutWaitSeconds) return;
  if (!recorded_) {
    recorded_ = true;
    ContestRecord r;
    r.number = static_cast<int>(records_.size()) + 1;
    r.mode = LoadLevelName(GameManager::Instance().selectedLevel);
    r.won = won;
    r.playerScore = mode.playerElements.playerScoreText ? mode.playerElements.playerScoreText->text : "?";
    r.opponentScore = mode.oppoElements.oppoScoreText ? mode.oppoElements.oppoScoreText->text : "?";
    r.coinsBefore = coinsAtVisit_;
    r.coinsAfter = coins;
    r.coinsAtSubmit = coinsAtSubmit_;
    r.levelIndex = SaveData::Instance().LevelIndex;
    r.expectedMargin = expectedMargin_;
    r.upgradeAffordable = upgradeAffordable_;
    r.endedAt = now;
    if (int m = GameManager::Instance().selectedLevel; m >= 0 && m < static_cast<int>(purse_.size())) {
      purse_[m] += static_cast<int64_t>(coins) - coinsAtVisit_;  // paid, less what the visit spent
      accounted_ = coins;
    }
    r.seconds = now - lastEndedAt_;
    lastEndedAt_ = now;
    r.holdings = HoldingsOf::Count(SaveData::Instance(), modePrices_);
    r.dailyClaims = dailyClaims_;
    const int64_t cheapest = r.holdings.cheapestLeft;
    r.idleCoins = cheapest < 0 || cheapest > coins ? coins : 0;
    if (coins < expected)
      Debug::LogWarning("autoplay: contest " + std::to_string(r.number) + " paid " + std::to_string(coins - coinsAtSubmit_) +
                        " coins, expected " + std::to_string(expected - coinsAtSubmit_));
    std::cout << "contest " << r.number << ": " << r.mode << " " << (r.won ? "won" : "lost") << " " << r.playerScore
              << "-" << r.opponentScore << ", coins " << r.coinsBefore << " -> " << r.coinsAfter << "\n"
              << std::flush;
    records_.push_back(r);
    Progress();
    if (records_.size() % static_cast<size_t>(perDay_) == 0)
      DailyReward::SetToday(AddDays(firstDay_, static_cast<int>(records_.size() / static_cast<size_t>(perDay_))));
  }
  if (done()) return;
  Tap(ui.LevelCompletePanel->Find("Card/BlueSlot/HomeButton"));
}

}  // namespace

std::optional<AutoplayStrategy> ParseAutoplayStrategy(std::string_view name) {
  for (AutoplayStrategy s : {AutoplayStrategy::Random, AutoplayStrategy::Best, AutoplayStrategy::Saver})
    if (name == AutoplayStrategyName(s)) return s;
  return std::nullopt;
}

const char* AutoplayStrategyName(AutoplayStrategy strategy) {
  switch (strategy) {
    case AutoplayStrategy::Best: return "best";
    case AutoplayStrategy::Saver: return "saver";
    case AutoplayStrategy::Random: break;
  }
  return "random";
}

int RunAutoplay(const AutoplayOptions& options) {
  const auto wallStart = std::chrono::steady_clock::now();
  if (!SceneManager::IsRegistered("Consent")) {
    std::cerr << "dressduel: autoplay needs the game's scenes; this build has none\n";
    return 1;
  }
  if (options.contests < 1) {
    std::cerr << "dressduel: --contests must be at least 1\n";
    return 2;
  }
  const std::string& scratch = options.scratchFolder;
  if (!scratch.empty()) {
    Debug::Log("autoplay plays on a scratch storage folder, " + scratch + "; the player's own data is untouched");
    // The folder goes at the end of the run: flushing its saves to the disk would only cost time.
    Kite_SaveLoad::SetDurableWrites(false);
  }
  if (SceneManager::ActiveSceneName().empty()) SceneManager::LoadSceneNow("Consent");

  const double simStart = Time::realtimeSinceStartup;
  if (options.contestsPerDay < 1) {
    std::cerr << "dressduel: --contests-per-day must be at least 1\n";
    return 2;
  }
  Bot bot(options.contests, options.contestsPerDay, Runtime::options().seed, options.strategy);
  bool ok = true;
  while (!bot.done()) {
    if (Runtime::quitRequested()) {
      std::cerr << "dressduel: autoplay interrupted after " << bot.records().size() << " contest(s)\n";
      ok = false;
      break;
    }
    AppTick();
    if (!bot.Step()) {
      std::cerr << "dressduel: autoplay failed: " << bot.failure() << "\n";
      ok = false;
      break;
    }
  }

  int wins = 0;
  for (const ContestRecord& r : bot.records()) wins += r.won ? 1 : 0;
  const int played = static_cast<int>(bot.records().size());
  nlohmann::ordered_json summary;
  summary["strategy"] = AutoplayStrategyName(options.strategy);
  summary["contests"] = played;
  summary["wins"] = wins;
  summary["losses"] = played - wins;
  summary["coinsStart"] = bot.coinsStart() < 0 ? SaveData::Instance().Coins : bot.coinsStart();
  summary["coinsEnd"] = SaveData::Instance().Coins;
  summary["simulatedSeconds"] = std::round((Time::realtimeSinceStartup - simStart) * 1000) / 1000;
  summary["wallSeconds"] =
      std::round(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count() * 1000) / 1000;
  std::cout << summary.dump() << "\n" << std::flush;

  if (!options.reportPath.empty() &&
      !WriteReport(bot.records(), summary["coinsStart"].get<int>(), options.strategy,
                   HoldingsOf::Count(SaveData::Instance(), bot.modePrices()), options.reportPath))
    ok = false;
  if (!scratch.empty()) {
    Kite_SaveLoad::SetDurableWrites(true);
    AnalyticsSdk::Flush();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }
  if (Runtime::routineErrors() > 0) {
    std::cerr << "dressduel: " << Runtime::routineErrors() << " timed routine(s) failed during autoplay (see the log)\n";
    ok = false;
  }
  return ok ? 0 : 1;
}
