// The collection book's panel and the sheet it is drawn on, shared by the screens that open the book.
#include "kit/CollectionBookLayout.h"

#include "kit/CollectionBook.h"
#include "kit/ScreenKit.h"
#include "platform/ui/Button.h"

using namespace Layout;

namespace ScreenKit {

// Returns the dimmed panel, not the card; callers that add content fetch the child named "Card".
// The close button is bound by operation name, so closeOp has to match a name the target offers.
// The sheet is hidden last, once it is fully built.
GameObject* MakeSheet(GameObject* canvas, const std::string& name, const std::string& title, Vector2 size,
                      Component* target, const std::string& closeOp) {
  GameObject* panel = Panel(canvas, name, kDim)->gameObject();
  Image* card = Picture(panel, "Card", "art/ui/panel.svg", {0, 0}, size, kCenter, kCream);
  MakeRibbonTitle(card->gameObject(), "Title", title, 44, size);
  Button* close = MakeButton(card->gameObject(), "CloseBtn", "art/ui/button_pink.svg", "Close", {0, 30}, {260, 88},
                             kBottom, 36);
  Wire(close, target, closeOp);
  OnBackKey(close);
  panel->SetActive(false);
  return panel;
}

// The book: a page per mode, a row per set.
void BuildCollectionBookPanel(GameObject* canvas, CollectionBook* book) {
  GameObject* panel = MakeSheet(canvas, "BookPanel", "Collections", {680, 1160}, book, "CloseBook");
  book->panel = panel;
  // This name must stay the one MakeSheet gives its card, as everything below is laid out on it.
  GameObject* card = panel->Find("Card");
  book->modeTitle = Label(card, "Mode", "", 34, {0, -130}, {380, 56}, kPlum, kTop);
  book->modeTitle->bold = true;
  Button* prev = MakeButton(card, "PrevBtn", "art/ui/button_round.svg", "<", {-250, -130}, {88, 88}, kTop, 44);
  Button* next = MakeButton(card, "NextBtn", "art/ui/button_round.svg", ">", {250, -130}, {88, 88}, kTop, 44);
  Wire(prev, book, "PrevMode");
  Wire(next, book, "NextMode");
  // These limits bound what ShowPage can display: a set past the tenth gets no row and a piece
  // past the eighth no icon.
  constexpr int kRows = 10;
  constexpr int kPieces = 8;
  constexpr float kRowH = 76;
  for (int i = 0; i < kRows; ++i) {
    CollectionBook::Row row;
    // Rows step down by 76 and are 70 tall, leaving a gap of 6; row 2 sits at -200 - 152 = -352.
    Image* bg = Picture(card, "Set" + std::to_string(i), "", {0, -200 - kRowH * i}, {620, kRowH - 6}, kTop,
                        Color(1, 1, 1, 0.6f));
    bg->raycastTarget = false;
    row.root = bg->gameObject();
    row.name = Label(row.root, "Name", "", 24, {-210, 14}, {190, 34}, kInk);
    row.name->bold = true;
    row.count = Label(row.root, "Count", "", 20, {-210, -16}, {190, 30}, kPlum);
    // MakeBar returns the inner fill rather than the frame, which is what ShowPage needs to set
    // fillAmount.
    row.fill = MakeBar(row.root, "Progress", {-210, -33}, {180, 8});
    for (int p = 0; p < kPieces; ++p) {
      // Icons are 46 wide at a step of 50, so 4 units separate them; piece 3 sits at -80 + 150 =
      // 70.
      Image* icon = Picture(row.root, "Piece" + std::to_string(p), "", {-80 + 50.f * p, 0}, {46, 66});
      icon->preserveAspect = true;
      icon->raycastTarget = false;
      row.pieces.push_back(icon);
    }
    row.colours = Label(row.root, "Colours", "", 17, {262, 0}, {92, 60}, kPlum);
    row.colours->bold = true;
    // The row is copied into the book, so its pointers must all be set before this line. Rows are
    // appended, so a second build for the same book would add ten more.
    book->rows.push_back(row);
  }
}
}  // namespace ScreenKit
