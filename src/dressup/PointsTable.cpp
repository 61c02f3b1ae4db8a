/*
 * Writes points into the cells as text and switches the winners' marks. The methods that take a
 * category ignore one outside the cells, but the pointers inside a cell are used unchecked, so the
 * layout must fill them first.
 */
#include "dressup/PointsTable.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void PointsTable::Clear() {
  for (Cell& c : cells) {
    c.player->text.clear();
    c.opponent->text.clear();
    c.playerMark->SetActive(false);
    c.opponentMark->SetActive(false);
  }
}

void PointsTable::ShowPlayer(int category, int points) {
  if (category < 0 || static_cast<size_t>(category) >= cells.size()) return;
  cells[category].player->text = std::to_string(points);
}

void PointsTable::ShowOpponent(int category, int points) {
  if (category < 0 || static_cast<size_t>(category) >= cells.size()) return;
  cells[category].opponent->text = std::to_string(points);
}

void PointsTable::Mark(int category, const ContestOutcome::Points& points) {
  if (category < 0 || static_cast<size_t>(category) >= cells.size()) return;
  // Both marks are set each time, so an earlier star is cleared: 7 to 5 marks the player, 5 to 5
  // neither.
  cells[category].playerMark->SetActive(points.player > points.opponent);
  cells[category].opponentMark->SetActive(points.opponent > points.player);
}

void PointsTable::ShowAll(const ContestOutcome& outcome) {
  for (size_t c = 0; c < cells.size() && c < outcome.categories.size(); ++c) {
    const int k = static_cast<int>(c);
    ShowPlayer(k, outcome.categories[c].player);
    ShowOpponent(k, outcome.categories[c].opponent);
    Mark(k, outcome.categories[c]);
  }
}
