#include "dressup/DressUpVisit.h"

#include "dressup/DressUpVariant.h"
#include "progress/CoinBalance.h"
#include "progress/SaveData.h"

DressUpVisit::DressUpVisit(const DressUpVariant& variant) : look(variant.Count()), variant_(&variant) {}

DressUpVisit::Slot& DressUpVisit::At(std::string_view category) { return look.at(variant_->Index(category)); }

void DressUpVisit::Begin() {
  for (int c = 0; c < variant_->Count(); ++c)
    look[c].Rank = ContestRules::StartsWorn(variant_->CategoryName(c)) ? 1 : -1;
}

std::vector<std::pair<int, bool>> DressUpVisit::PutOn(int category, int index, int stripSize) {
  const DressUpVariant& v = *variant_;
  if (!v.IsCategory(category)) return {};
  const bool twoPiece = v.twoPieceLayers && (category == v.top || category == v.bottom);
  if (category == v.dress || twoPiece || v.SetsDress(category)) {
    IsDressTrue = true;
  } else if (category == v.hair) {
    IsHairTrue = true;
  } else if (category == v.shoes) {
    IsShoesTrue = true;
  }
  look[category].Rank = ContestRules::RankOf(index, stripSize);
  look[category].worn = index;
  return ContestRules::LayerChanges(v, category);
}

std::vector<bool>* DressUpVisit::Locks(int category) const {
  if (!variant_->IsCategory(category)) return nullptr;
  return variant_->lockList(SaveData::Instance(), variant_->CategoryName(category));
}

bool DressUpVisit::Unlock(int category, int index) {
  std::vector<bool>* locks = Locks(category);
  if (!locks || index < 0 || static_cast<size_t>(index) >= locks->size()) return false;
  (*locks)[index] = false;
  return true;
}

int32_t DressUpVisit::Coins() const { return SaveData::Instance().Coins; }

bool DressUpVisit::Spend(int32_t price) {
  int32_t& coins = SaveData::Instance().Coins;
  if (coins < price) return false;
  coins -= price;
  return true;
}

void DressUpVisit::Credit(int64_t amount) { CreditCoins(SaveData::Instance().Coins, amount); }

DressUpVisit::Submission DressUpVisit::Submit(int32_t modeIndex, const std::vector<int32_t>& stripSizes,
                                              const ContestRules::Draw& draw) {
  if (result_) return {{}, &*result_};
  SaveData& save = SaveData::Instance();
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
  result_ = Decide(*variant_, look, modeIndex);
  out.result = &*result_;
  return out;
}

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
