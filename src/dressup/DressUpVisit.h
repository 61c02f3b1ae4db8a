// One visit of a dress-up mode as a plain model, apart from the scene that shows it: the look
// (each category's rank, what is worn, the three completeness flags), the locks and the coins (the
// progress record's lock lists and balance), the opponent's outfit and the contest's result,
// decided once at submission. No screen objects and no clock: the stages show what it decides.
// Leans on the mode's description, ContestRules and SaveData.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "dressup/ContestOutcome.h"
#include "dressup/ContestRules.h"

class DressUpVariant;

class DressUpVisit {
 public:
  // One category of the look; the controller registers these under C + "Rank", C + "TotalRank"
  // and "oppo" + C + "Rank".
  struct Slot {
    int32_t Rank = 0;
    int32_t TotalRank = 0;
    int32_t oppoRank = 0;
    // Position of the item last put on the player's layer of this category, -1 before any.
    int32_t worn = -1;
  };

  explicit DressUpVisit(const DressUpVariant& variant);
  const DressUpVariant& variant() const { return *variant_; }

  // ---- The look ----
  std::vector<Slot> look;  // by category value
  bool IsDressTrue = false;
  bool IsHairTrue = false;
  bool IsShoesTrue = false;
  Slot& At(std::string_view category);
  // The ranks of a visit's first frame: 1 where a category starts worn, else -1 (nothing worn).
  void Begin();
  // Puts the item at `index` of a strip of `stripSize` on: the category's step (the flags), its
  // rank and what is worn. Returns the layers that this shows and hides (ContestRules::LayerChanges).
  std::vector<std::pair<int, bool>> PutOn(int category, int index, int stripSize);
  // Dress, hair and shoes are worn: the look may be submitted.
  bool Complete() const { return IsDressTrue && IsHairTrue && IsShoesTrue; }

  // ---- Locks and coins (the progress record's) ----
  // The mode's lock list of a category, or null.
  std::vector<bool>* Locks(int category) const;
  // Clears the lock entry of the item; false when the list has no such entry.
  bool Unlock(int category, int index);
  int32_t Coins() const;
  // Takes `price` from the balance; false (nothing taken) when the balance is short.
  bool Spend(int32_t price);
  // Adds to the balance, held to its range.
  void Credit(int64_t amount);

  // ---- The contest ----
  struct Submission {
    std::vector<ContestRules::OpponentPick> opponent;  // in the order of the draws
    const ContestOutcome* result = nullptr;
  };
  // Judging starts: LevelIndex goes up, the opponent is dressed with `draw` in the groups that it
  // opens (`stripSizes` by category value), LevelsUnlocked goes up, and the contest is decided
  // from the look as it stands, paid at the multiplier of `modeIndex`. Once per visit: a second
  // call changes nothing and hands back the first result with no picks.
  Submission Submit(int32_t modeIndex, const std::vector<int32_t>& stripSizes, const ContestRules::Draw& draw);
  // The result once submitted.
  const ContestOutcome* result() const { return result_ ? &*result_ : nullptr; }

  // Decides a contest from a look whose opponent is dressed: the judgement of every category, the
  // running totals in the mode's reveal orders, the winner and the payout.
  static ContestOutcome Decide(const DressUpVariant& variant, const std::vector<Slot>& look, int32_t modeIndex);

 private:
  const DressUpVariant* variant_;
  std::optional<ContestOutcome> result_;
};
