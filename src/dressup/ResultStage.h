// The result of a visit and its payout: the outcome's sound and moves, the winner's or loser's
// banner, the coin slot with the payout handed to the coin counter, and the result card. Shows a
// ContestOutcome decided at submission; consults neither the rules nor the run state.
#pragma once
#include <cstdint>
#include <string>

#include "dressup/ContestOutcome.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"

class DressUpMode;

// "YOU 31  -  35 RIVAL": both totals of the card.
std::string TotalsText(const ContestOutcome& result);

class ResultStage {
 public:
  explicit ResultStage(DressUpMode& mode) : m_(mode) {}

  // The sequence after the reveal, up to the result card.
  Coroutine Present(ContestOutcome result);

 private:
  // The result place moved up or down so that the look's feet stand on the card's top edge.
  Vector3 StandOnCard(Vector3 place);
  // Pays `amount` through the coin counter after `delay` seconds of game time.
  Coroutine AddCoins(float delay, int32_t amount);

  DressUpMode& m_;
};
