/*
 * Holds the player's look and the contest result, and routes every change of the look through a
 * few shared steps. PutOn, Reset and Surprise take a snapshot with Current, change the look
 * through Wear or Restore, then pass the snapshot to Remember, which keeps it for Undo if the look
 * differs. Locks, coins and colours live in the progress record and so are shared beyond the
 * visit; of these only the colour of a worn item is part of a snapshot. Submit reads the ranks
 * that dressing left, adds the opponent's and stores the result once.
 */
#include "dressup/DressUpVisit.h"

#include "dressup/DressUpVariant.h"
#include "progress/CoinBalance.h"
#include "progress/ColourVariants.h"
#include "progress/SaveData.h"

// The description is kept by pointer and must outlive the visit. The look gets one slot per
// category here, so the category list must be complete by then.
DressUpVisit::DressUpVisit(const DressUpVariant& variant) : look(variant.Count()), variant_(&variant) {}

// An unknown name gives -1, which becomes a huge index, so at() throws std::out_of_range.
DressUpVisit::Slot& DressUpVisit::At(std::string_view category) { return look.at(variant_->Index(category)); }

// Sets only Rank and shown. On a new visit worn stays -1 even for a category that starts with rank
// 1, as no item of a strip has been chosen.
void DressUpVisit::Begin(const std::vector<bool>& shownAtStart) {
  for (int c = 0; c < variant_->Count(); ++c) {
    look[c].Rank = ContestRules::StartsWorn(variant_->CategoryName(c)) ? 1 : -1;
    // Categories beyond the end of a short list count as hidden.
    look[c].shown = static_cast<size_t>(c) < shownAtStart.size() && shownAtStart[c];
  }
  // Taken after the loop, because AtStart and Reset measure against this look.
  start_ = Current();
  history_.clear();
  held_.reset();
}

std::vector<std::pair<int, bool>> DressUpVisit::PutOn(int category, int index, int stripSize) {
  if (!variant_->IsCategory(category)) return {};
  if (held_) {
    Wear(category, index, stripSize);  // part of the step that EndStep records
  } else {
    Look before = Current();
    Wear(category, index, stripSize);
    Remember(std::move(before));
  }
  // The model has already applied these changes; they are returned so that the caller can repeat
  // them on the scene.
  return ContestRules::LayerChanges(*variant_, category);
}

// Expects a valid category. The flags are only raised here; Restore is what lowers them.
void DressUpVisit::Wear(int category, int index, int stripSize) {
  const DressUpVariant& v = *variant_;
  const bool twoPiece = v.twoPieceLayers && (category == v.top || category == v.bottom);
  // Either half of a two-piece look counts as the dress. Layers a mode lacks are -1 and never
  // equal a valid category.
  if (category == v.dress || twoPiece || v.SetsDress(category)) {
    IsDressTrue = true;
  } else if (category == v.hair) {
    IsHairTrue = true;
  } else if (category == v.shoes) {
    IsShoesTrue = true;
  }
  look[category].Rank = ContestRules::RankOf(index, stripSize);
  look[category].worn = index;
  look[category].shown = true;
  // Comes after the category's own shown = true, so the layer rules have the last word. A layer
  // hidden here keeps its Rank and worn.
  for (auto [layer, on] : ContestRules::LayerChanges(v, category))
    if (v.IsCategory(layer)) look[layer].shown = on;
}

// ---------------------------------------------------------------- the dressing tools

DressUpVisit::Look DressUpVisit::Current() const {
  // TotalRank and oppoRank are left out: they belong to the contest, which the dressing tools do
  // not take back.
  Look l;
  for (int c = 0; c < static_cast<int>(look.size()); ++c) {
    const Slot& s = look[c];
    l.slots.push_back({s.Rank, s.worn, s.shown, ColourOf(c)});
  }
  l.IsDressTrue = IsDressTrue;
  l.IsHairTrue = IsHairTrue;
  l.IsShoesTrue = IsShoesTrue;
  return l;
}

void DressUpVisit::Restore(const Look& l) {
  // The bound on l.slots matters before Begin, when start_ has no slots yet.
  for (size_t c = 0; c < look.size() && c < l.slots.size(); ++c) {
    look[c].Rank = l.slots[c].Rank;
    look[c].worn = l.slots[c].worn;
    look[c].shown = l.slots[c].shown;
  }
  IsDressTrue = l.IsDressTrue;
  IsHairTrue = l.IsHairTrue;
  IsShoesTrue = l.IsShoesTrue;
  // The colours are the progress record's choice per category: chosen again where they differ.
  for (int c = 0; c < static_cast<int>(look.size()) && static_cast<size_t>(c) < l.slots.size(); ++c)
    if (look[c].worn >= 0 && ColourOf(c) != l.slots[c].colour)
      ColourVariants::Wear(variant_->sceneName, variant_->CategoryName(c), look[c].worn, l.slots[c].colour);
}

int32_t DressUpVisit::ColourOf(int category) const {
  // With nothing worn there is no item to look a colour up for, so the base colour is reported.
  if (!variant_->IsCategory(category) || look[category].worn < 0) return 0;
  return ColourVariants::Worn(SaveData::Instance(), variant_->sceneName, variant_->CategoryName(category),
                              look[category].worn);
}

void DressUpVisit::BeginStep() {
  // A second BeginStep keeps the first snapshot, and a single EndStep closes them both.
  if (!held_) held_ = Current();
}

void DressUpVisit::EndStep() {
  if (!held_) return;
  Look before = std::move(*held_);
  // Moving the value out leaves the optional engaged. Without the reset, later put-ons would still
  // count as part of this step and go unrecorded.
  held_.reset();
  Remember(std::move(before));
}

// Call it after the change, since it compares the earlier look with the present one.
void DressUpVisit::Remember(Look before) {
  if (before == Current()) return;
  history_.push_back(std::move(before));
  // The twenty-first step pushes out the oldest, at the front.
  if (history_.size() > kUndoSteps) history_.pop_front();
}

bool DressUpVisit::Undo() {
  if (history_.empty()) return false;
  // Restores without calling Remember, so an undone step cannot be brought back.
  Restore(history_.back());
  history_.pop_back();
  return true;
}

bool DressUpVisit::Reset() {
  if (AtStart()) return false;
  Look before = Current();
  Restore(start_);
  // The look before the reset joins the history, so Undo can return to it.
  Remember(std::move(before));
  return true;
}

int DressUpVisit::Draw(int n) {
  if (n <= 1) return 0;
  // Rejection keeps draws uniform; std's distributions differ between libraries.
  const uint64_t span = static_cast<uint64_t>(n);
  // The limit is a multiple of span, so each remainder has equally many values below it. On a
  // small scale, with a maximum of 9 and span 4, the limit is 8: 8 and 9 are drawn again, and 0 to
  // 7 give each remainder twice.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v;
  do v = surprise_();
  while (v >= limit);
  return static_cast<int>(v % span);
}

bool DressUpVisit::Surprise(const std::vector<std::vector<int>>& wearable, const std::vector<int>& stripSizes) {
  const DressUpVariant& v = *variant_;
  // Also false for a layer the mode lacks (-1) and for a category beyond the end of the list.
  auto has = [&](int c) { return v.IsCategory(c) && static_cast<size_t>(c) < wearable.size() && !wearable[c].empty(); };
  const bool dressOk = has(v.dress);
  const bool twoPieceOk = v.twoPieceLayers && has(v.top) && has(v.bottom);
  // Everything needed is checked before the look is touched, so a refusal changes nothing.
  if ((!dressOk && !twoPieceOk) || !has(v.hair) || !has(v.shoes)) return false;
  // In a two-piece mode the look wears either the dress or the top and bottom, never both.
  const bool wearDress = dressOk && (!twoPieceOk || Draw(2) == 0);
  Look before = Current();
  Restore(start_);
  for (int c = 0; c < v.Count(); ++c) {
    if (!has(c)) continue;
    if (v.twoPieceLayers && (c == v.top || c == v.bottom) && wearDress) continue;
    if (c == v.dress && !wearDress) continue;
    const std::vector<int>& options = wearable[c];
    const int size = static_cast<size_t>(c) < stripSizes.size() ? stripSizes[c] : static_cast<int>(options.size());
    // Draw picks a place in the options, and the option there is the item's position: from {2, 5,
    // 7} a draw of 1 wears item 5.
    Wear(c, options[static_cast<size_t>(Draw(static_cast<int>(options.size())))], size);
  }
  Remember(std::move(before));
  return true;
}

std::vector<bool>* DressUpVisit::Locks(int category) const {
  if (!variant_->IsCategory(category)) return nullptr;
  return variant_->lockList(SaveData::Instance(), variant_->CategoryName(category));
}

bool DressUpVisit::Unlock(int category, int index) {
  std::vector<bool>* locks = Locks(category);
  // Locks hands out a pointer into the progress record, so the write below changes the record
  // itself.
  if (!locks || index < 0 || static_cast<size_t>(index) >= locks->size()) return false;
  (*locks)[index] = false;
  return true;
}

int32_t DressUpVisit::Coins() const { return SaveData::Instance().Coins; }

bool DressUpVisit::Spend(int32_t price) {
  int32_t& coins = SaveData::Instance().Coins;
  // A balance equal to the price is enough: 50 coins pay for 50 and leave 0.
  if (coins < price) return false;
  coins -= price;
  return true;
}

void DressUpVisit::Credit(int64_t amount) { CreditCoins(SaveData::Instance().Coins, amount); }

DressUpVisit::Submission DressUpVisit::Submit(int32_t modeIndex, const std::vector<int32_t>& stripSizes,
                                              const ContestRules::Draw& draw) {
  // Returns before the counters below, so they rise once per visit. The pointer refers to the
  // visit's own result and is valid only as long as the visit.
  if (result_) return {{}, &*result_};
  SaveData& save = SaveData::Instance();
  // Raised before the opponent is dressed, so going from 4 to 5 dresses it for level 5.
  const int32_t levelIndex = ++save.LevelIndex;
  std::vector<int32_t> ranks;
  for (const Slot& s : look) ranks.push_back(s.Rank);
  Submission out;
  out.opponent = ContestRules::DressOpponent(*variant_, levelIndex, ranks, stripSizes, draw);
  for (const ContestRules::OpponentPick& pick : out.opponent) {
    look[pick.category].TotalRank = ContestRules::kDressedTotalRank;
    look[pick.category].oppoRank = pick.rank;
  }
  save.LevelsUnlocked += 1;
  // The picks must be in the look by now, because Decide reads both sides' ranks from it.
  result_ = Decide(*variant_, look, modeIndex);
  out.result = &*result_;
  return out;
}

// Works from its arguments alone, so a look can be judged without a visit.
ContestOutcome DressUpVisit::Decide(const DressUpVariant& variant, const std::vector<Slot>& look, int32_t modeIndex) {
  std::vector<ContestRules::CategoryRanks> ranks;
  for (const Slot& s : look) ranks.push_back({s.Rank, s.TotalRank, s.oppoRank});
  const ContestRules::Judgement judgement = ContestRules::Judge(variant, ranks);
  ContestOutcome r;
  for (const ContestRules::CategoryRanks& c : ranks)
    r.categories.push_back({ContestRules::PlayerPoints(c.rank, c.totalRank),
                            ContestRules::OpponentPoints(c.oppoRank, c.totalRank)});
  r.playerRunning = judgement.playerRunning;
  r.opponentRunning = judgement.opponentRunning;
  r.playerTotal = judgement.playerTotal;
  r.opponentTotal = judgement.opponentTotal;
  r.playerWins = judgement.playerWins;
  r.basePayout = ContestRules::BasePayout(r.playerWins);
  r.modeIndex = modeIndex;
  r.multiplier = ContestRules::PayoutMultiplier(modeIndex);
  r.payout = ContestRules::Payout(r.playerWins, modeIndex);
  return r;
}
