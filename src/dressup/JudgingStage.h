// Submission and judging of a visit: the check of the look, the submit stage and its five-second
// count-down, the start of judging (once per visit: the visit dresses the opponent and decides the
// contest), the opponent's outfit on screen and the category-by-category reveal of the decided
// totals, which hands over to the result (ResultStage).
#pragma once
#include <vector>

#include "dressup/ContestOutcome.h"
#include "dressup/ContestRules.h"
#include "platform/engine/Coroutine.h"

class DressUpMode;

class JudgingStage {
 public:
  explicit JudgingStage(DressUpMode& mode) : m_(mode) {}

  void Review();
  void SubmitAnyWay();
  bool judgingStarted() const { return judgingStarted_; }

 private:
  Coroutine review();
  Coroutine waitforOpponent();
  Coroutine StartComparing(ContestOutcome result);
  void ShowOpponent(const std::vector<ContestRules::OpponentPick>& picks);
  void ShowOpponentLayer(int category, bool on);

  DressUpMode& m_;
  bool judgingStarted_ = false;
  long reviewRoutine_ = 0;
  long countdownRoutine_ = 0;
};
