// A table of the contest's points by category: one cell per category value with the category's
// icon, the player's points on its left and the rival's on its right, and a star beside the side
// that won the category. Judging fills a cell's sides one by one as the reveal reaches them; the
// result card shows the whole table at once. The cells are laid out by the scene's layout.
#pragma once
#include <vector>

#include "dressup/ContestOutcome.h"

class GameObject;
class Image;
class Text;

struct PointsTable {
  struct Cell {
    GameObject* root = nullptr;
    Text* player = nullptr;
    Text* opponent = nullptr;
    GameObject* playerMark = nullptr;  // the star of a category the player won
    GameObject* opponentMark = nullptr;
  };
  std::vector<Cell> cells;  // by category value

  // Every side blank and no star: before the reveal reaches anything.
  void Clear();
  void ShowPlayer(int category, int points);
  void ShowOpponent(int category, int points);
  // Both sides of every category, each won category starred (a tie stars neither).
  void ShowAll(const ContestOutcome& outcome);
  // Stars the winner of a category whose two sides are shown.
  void Mark(int category, const ContestOutcome::Points& points);
};
