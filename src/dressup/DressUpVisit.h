// One visit of a dress-up mode as a plain model, apart from the scene that shows it: the look
// (each category's rank, what is worn, the three completeness flags), the locks and the coins (the
// progress record's lock lists and balance), the opponent's outfit and the contest's result,
// decided once at submission, and the dressing tools' history (Undo, Reset, Surprise me). No screen
// objects and no clock: the stages show what it decides.
// Leans on the mode's description, ContestRules and SaveData.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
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
    // The player's layer of this category is shown (a dress hides the top and bottom layers).
    bool shown = false;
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
  // `shownAtStart` (by category value) tells which layers the scene shows before anything is
  // worn. This look is the one Reset returns to; the undo history starts empty.
  void Begin(const std::vector<bool>& shownAtStart = {});
  // Puts the item at `index` of a strip of `stripSize` on: the category's step (the flags), its
  // rank and what is worn, as one step that Undo takes back (a put-on that changes nothing is no
  // step). Returns the layers that this shows and hides (ContestRules::LayerChanges).
  std::vector<std::pair<int, bool>> PutOn(int category, int index, int stripSize);
  // Dress, hair and shoes are worn: the look may be submitted.
  bool Complete() const { return IsDressTrue && IsHairTrue && IsShoesTrue; }

  // ---- The dressing tools: Undo, Reset and Surprise me ----
  // What the tools keep and give back of a category: its rank, what is worn, whether it shows, and
  // the colour variant the worn item is shown in (ColourVariants; 0 is its base colour).
  struct Worn {
    int32_t Rank = 0;
    int32_t worn = -1;
    bool shown = false;
    int32_t colour = 0;
    bool operator==(const Worn&) const = default;
  };
  struct Look {
    std::vector<Worn> slots;  // by category value
    bool IsDressTrue = false, IsHairTrue = false, IsShoesTrue = false;
    bool operator==(const Look&) const = default;
  };
  // The history keeps this many steps; a further one drops the oldest.
  static constexpr size_t kUndoSteps = 20;
  Look Current() const;
  size_t UndoSteps() const { return history_.size(); }
  // Back one step: the look before the last put-on, Reset or Surprise. False when there is none.
  bool Undo();
  // The look is the one the visit began with.
  bool AtStart() const { return Current() == start_; }
  // Back to the look the visit began with, as one step. False (no step) when already there.
  bool Reset();
  // A change made of several calls is one step: BeginStep before the first (a colour chosen with
  // ColourVariants::Wear), EndStep after the last (the item put on with it). Put-ons between the
  // two record nothing of their own; a change that ends where it began is no step.
  void BeginStep();
  void EndStep();
  // The colour the item worn in `category` is shown in (0: the base, or nothing worn).
  int32_t ColourOf(int category) const;
  // Seeds the stream Surprise draws from; it is the visit's own, so the contest's draws from the
  // shared generator are the same with or without surprises.
  void SeedSurprise(uint64_t seed) { surprise_.seed(seed); }
  // A random look, as one step, from the starting look: in every category one of the positions
  // in `wearable[category]` (the owned items the scene can show), and in a two-piece mode either
  // a dress or a top with a bottom. Never buys anything. False (no step) when a category the look
  // needs (dress or top and bottom, hair, shoes) has nothing wearable.
  bool Surprise(const std::vector<std::vector<int>>& wearable, const std::vector<int>& stripSizes);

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
  void Wear(int category, int index, int stripSize);
  void Restore(const Look& look);
  void Remember(Look before);
  // A whole number from 0 to n - 1 from the surprise stream, the same on every standard library.
  int Draw(int n);

  const DressUpVariant* variant_;
  std::optional<ContestOutcome> result_;
  Look start_;
  std::deque<Look> history_;
  std::optional<Look> held_;  // the look at BeginStep
  std::mt19937_64 surprise_{0};
};
