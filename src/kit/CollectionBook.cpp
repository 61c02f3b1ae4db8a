// Collection book panel and the menu's check for completed sets.
#include "kit/CollectionBook.h"

#include <algorithm>

#include "kit/ScreenKit.h"
#include "kit/UnlockBurst.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/Files.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "progress/Collections.h"
#include "progress/ColourVariants.h"
#include "progress/ProgressOnce.h"
#include "progress/SaveData.h"

namespace {
// ShowPage gives an icon one of these two tints: full white for an owned piece, a dark see-through
// one for a piece still missing.
constexpr Color kOwned = Color::White();
constexpr Color kMissing = Color(0.35f, 0.3f, 0.4f, 0.35f);
}  // namespace

// The saved record is loaded first because the check reads it and pays into it. With payOnStart
// off nothing is counted here, so completed and coloursCompleted stay 0 until the book opens or a
// script runs the check.
void CollectionBook::Start() {
  LoadProgressOnce();
  if (payOnStart) CheckCollections();
}

// The panel is shown before the check because CheckCollections redraws the page only while the
// panel is active. In the other order the book would open on stale rows, and a set paid at that
// moment would burst over the button instead of its row.
void CollectionBook::OpenBook() {
  if (panel) panel->SetActive(true);
  CheckCollections();
}

void CollectionBook::CloseBook() {
  if (panel) panel->SetActive(false);
}

void CollectionBook::NextMode() {
  // Wraps past the last page: with four modes, 3 becomes (3 + 1) % 4 = 0.
  mode = (mode + 1) % static_cast<int>(Collections::Modes().size());
  ShowPage();
}

void CollectionBook::PrevMode() {
  const int n = static_cast<int>(Collections::Modes().size());
  // Adding n before subtracting keeps the value from going negative, since % keeps the sign in
  // C++: with four modes, page 0 gives (0 + 4 - 1) % 4 = 3, not -1, which ShowPage would use as an
  // index.
  mode = (mode + n - 1) % n;
  ShowPage();
}

// Payment comes first, so the counts, the page and the coin label that follow all show the record
// after it. The counts are renewed even with the book closed, as scripts read them.
void CollectionBook::CheckCollections() {
  std::vector<const Collections::Set*> paid = Collections::PayCompleted();
  CountCompleted();
  // The pieces' pictures are read only for an open book, not on every visit to the menu.
  const bool open = panel && panel->activeInHierarchy();
  if (open) ShowPage();
  // Leaves only after the recount and redraw, which are wanted even when no set was paid.
  if (paid.empty()) return;
  if (coins) coins->text = std::to_string(SaveData::Instance().Coins);
  for (const Collections::Set* set : paid) {
    // The burst falls on the book button unless the set's own row can be seen: the book must be
    // open, on that set's mode, with a row laid out for it.
    GameObject* over = button;
    if (open && set->mode == Collections::Modes()[static_cast<size_t>(mode)]) {
      std::vector<const Collections::Set*> page = Collections::OfMode(set->mode);
      // The search compares addresses, so it relies on PayCompleted and OfMode handing out
      // pointers to the same Set objects.
      auto it = std::find(page.begin(), page.end(), set);
      size_t i = static_cast<size_t>(it - page.begin());
      if (it != page.end() && i < rows.size()) over = rows[i].root;
    }
    if (over) UnlockBurst::At(over);
  }
}

// Fills the laid-out rows from the current mode's sets, matching row i to set i. Spare rows are
// hidden, and sets beyond the last row are not shown. The value of mode indexes Modes() directly,
// so it must already be in range; NextMode and PrevMode keep it there.
void CollectionBook::ShowPage() {
  const SaveData& save = SaveData::Instance();
  CountCompleted();
  const std::string& scene = Collections::Modes()[static_cast<size_t>(mode)];
  if (modeTitle) modeTitle->text = ScreenKit::ModeTitle(mode);
  std::vector<const Collections::Set*> page = Collections::OfMode(scene);
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    const Collections::Set* set = i < page.size() ? page[i] : nullptr;
    if (row.root) row.root->SetActive(set != nullptr);
    if (!set) continue;
    const int owned = Collections::OwnedCount(save, *set);
    const int total = static_cast<int>(set->pieces.size());
    if (row.name) row.name->text = set->name;
    if (row.count) {
      // The wording follows the payment, not the count: a set with 6 of 6 pieces owned but not yet
      // paid still reads "6/6  prize 800".
      row.count->text = Collections::Paid(save, *set)
                            ? "Complete! +" + std::to_string(set->prize)
                            : std::to_string(owned) + "/" + std::to_string(total) + "  prize " +
                                  std::to_string(set->prize);
    }
    // Three of six pieces fill the bar to 0.5; a set without pieces gives 0 instead of a division
    // by zero.
    if (row.fill) row.fill->fillAmount = total ? static_cast<float>(owned) / static_cast<float>(total) : 0.f;
    if (row.colours) {
      row.colours->text = Collections::ColourPaid(save, *set)
                              ? "Colours\ndone! +" + std::to_string(Collections::ColourPrize(*set))
                              : "Colours " + std::to_string(Collections::ColourCount(save, *set)) + "/" +
                                    std::to_string(total) + "\n+" + std::to_string(Collections::ColourPrize(*set));
    }
    // Rows are reused from page to page, so icons beyond this set's pieces must be switched off,
    // or the previous set's pieces would remain.
    for (size_t p = 0; p < row.pieces.size(); ++p) {
      Image* icon = row.pieces[p];
      if (!icon) continue;
      const bool shown = p < set->pieces.size();
      icon->gameObject()->SetActive(shown);
      if (!shown) continue;
      const Collections::Piece& piece = set->pieces[p];
      // A trimmed copy is a new picture to rasterise: make one only when the piece changes. In the
      // page the item pictures arrive after the first screens; until then the icon stays empty.
      SpritePtr art = Files::IsRegularFile(Sprite::AssetDir() + "/" + piece.art) ? Sprite::Load(piece.art) : nullptr;
      // A piece owned in a recolouring shows it, so the page shows the colour tier's progress.
      if (const int colour = Collections::OwnedColour(save, scene, piece); art && colour > 0)
        art = Sprite::Recoloured(art, ColourVariants::ColoursOf(scene, piece.category, piece.index)[colour].swaps);
      // Without art the old sprite is cleared, so a reused icon cannot show another set's piece.
      // With art, the icon keeps its sprite only if both path and palette match.
      if (!art) {
        icon->sprite = nullptr;
      } else if (!icon->sprite || icon->sprite->assetPath != art->assetPath || icon->sprite->palette != art->palette) {
        icon->sprite = Sprite::Trimmed(art);
      }
      icon->color = Collections::Owned(save, scene, piece) ? kOwned : kMissing;
    }
  }
}

// Recounts from zero on each call, so repeated calls do not add up. A key ending in "/colour"
// counts for the colour tier alone, any other key for the sets.
void CollectionBook::CountCompleted() {
  completed = coloursCompleted = 0;
  for (const std::string& key : SaveData::Instance().CollectionsCompleted)
    ++(key.ends_with("/colour") ? coloursCompleted : completed);
}

void CollectionBook::Reflect(Reflector& r) {
  r.Field("panel", panel);
  r.Field("modeTitle", modeTitle);
  r.Field("coins", coins);
  r.Field("mode", mode);
  r.Computed("completed", completed);
  r.Computed("coloursCompleted", coloursCompleted);
}

// The table is built on the first call and shared by all books. The layout wires its buttons with
// the strings "CloseBook", "PrevMode" and "NextMode", so a rename here must be made there too.
const OpTable* CollectionBook::Ops() const {
  static const OpTable ops = OpTable()
                                 .Add("OpenBook", &CollectionBook::OpenBook)
                                 .Add("CloseBook", &CollectionBook::CloseBook)
                                 .Add("NextMode", &CollectionBook::NextMode)
                                 .Add("PrevMode", &CollectionBook::PrevMode)
                                 .Add("CheckCollections", &CollectionBook::CheckCollections);
  return &ops;
}
