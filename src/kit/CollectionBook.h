// The collection book of the main menu and the dressing screen: one page per mode listing its
// named sets, each with its pieces (dimmed until owned), a progress bar and its prize, and its
// colour tier. Completed sets are paid when the menu shows and when the book opens, with a burst
// over the book button (or the set's row). Leans on Collections (sets, ownership, prizes),
// SaveData and UnlockBurst.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class GameObject;
class Image;
class Text;

class CollectionBook : public Component {
 public:
  struct Row {
    GameObject* root = nullptr;
    Text* name = nullptr;
    Text* count = nullptr;  // "3/6 · prize 800" or "Complete! +800"
    Image* fill = nullptr;  // the progress bar
    std::vector<Image*> pieces;  // each in the first colour of it the player owns
    Text* colours = nullptr;     // the colour tier: "Colours 2/6 +800" or "Colours done! +800"

  };

  GameObject* panel = nullptr;   // the book, hidden in the layout
  GameObject* button = nullptr;  // the screen's book button (the burst of a set paid on the menu)
  Text* modeTitle = nullptr;
  Text* coins = nullptr;         // the menu's coin balance
  std::vector<Row> rows;
  // For scripts: the mode page shown (0..3), and how many sets, and how many sets' colour tiers,
  // have been completed in all.
  int mode = 0;
  int completed = 0;
  int coloursCompleted = 0;
  // The main menu pays completed sets as it shows; the dressing screen leaves that to its
  // purchases and to the book's opening, so entering a contest never changes the balance.
  bool payOnStart = true;

  void OpenBook();
  void CloseBook();
  void NextMode();
  void PrevMode();
  // Pays every set completed since the last look; a screen that unlocks items may call it.
  void CheckCollections();

  std::string TypeName() const override { return "CollectionBook"; }
  void Reflect(Reflector& r) override;
  const OpTable* Ops() const override;

 protected:
  void Start() override;

 private:
  void ShowPage();
  void CountCompleted();
};
