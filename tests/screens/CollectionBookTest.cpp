// Collections through the real main menu: the sets the catalogues define, a set completed by
// unlocks (as the dress-up screens make them) paid once when the menu shows or the book opens,
// and never again, also after a restart.
#include <set>

#include "ScreensFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Collections.h"
#include "kit/CollectionBook.h"
#include "progress/ColourVariants.h"

namespace {

class CollectionBookTest : public ScreensTest {
 protected:
  // Restarts the app in the main menu.
  CollectionBook* OpenMenu() {
    Runtime::Shutdown();
    StartApp();
    EXPECT_TRUE(SceneManager::LoadSceneNow("MyMainMenu"));
    Runtime::Tick();
    return FindComponent<CollectionBook>();
  }

  static std::vector<bool>* Locks(const std::string& mode, const std::string& category) {
    SaveData& s = SaveData::Instance();
    if (mode == "TrendyDressUp") return s.TrendyDressUpModeElements.List(category);
    if (mode == "StyleAndFashionDressUp") return s.StyleFashionModeElements.List(category);
    if (mode == "SummerFashion") return s.SummerFashionModeElements.List(category);
    return s.PakistanOutfitsModeElements.List(category);
  }

  // Unlocks pieces of a set the way a purchase does: the lock list grown to the strip, the entry
  // set to false, the record saved.
  static void Unlock(const Collections::Set& set, size_t count) {
    for (size_t i = 0; i < count && i < set.pieces.size(); ++i) {
      const Collections::Piece& p = set.pieces[i];
      std::vector<bool>* list = Locks(set.mode, p.category);
      ASSERT_NE(list, nullptr) << p.category;
      if (list->size() <= static_cast<size_t>(p.index)) list->resize(12, true);
      (*list)[static_cast<size_t>(p.index)] = false;
    }
    Kite_SaveLoad::SaveProgress();
  }
};

TEST_F(CollectionBookTest, EveryModeHasSixToTenNamedSetsOfFourToEightRealItems) {
  for (const std::string& mode : Collections::Modes()) {
    SCOPED_TRACE(mode);
    std::vector<const Collections::Set*> sets = Collections::OfMode(mode);
    EXPECT_GE(sets.size(), 6u);
    EXPECT_LE(sets.size(), 10u);
    std::set<std::string> names;
    for (const Collections::Set* s : sets) {
      names.insert(s->name);
      EXPECT_GE(s->pieces.size(), 4u) << s->name;
      EXPECT_LE(s->pieces.size(), 8u) << s->name;
      EXPECT_GT(s->prize, 0) << s->name;
      for (const auto& p : s->pieces) EXPECT_FALSE(p.art.empty()) << s->name;
    }
    EXPECT_EQ(names.size(), sets.size()) << "set names repeat";
  }
}

TEST_F(CollectionBookTest, ANewPlayerHasNoCompleteSetAndTheBookShowsTheFreePieces) {
  CollectionBook* book = OpenMenu();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(SaveData::Instance().Coins, 2000);
  EXPECT_TRUE(SaveData::Instance().CollectionsCompleted.empty());
  EXPECT_FALSE(Active("Canvas/BookPanel")) << "the book never opens by itself";
  Tap("Canvas/BookBtn");
  EXPECT_TRUE(Active("Canvas/BookPanel"));
  const Collections::Set& first = *Collections::OfMode("TrendyDressUp")[0];
  const int owned = Collections::OwnedCount(SaveData::Instance(), first);
  EXPECT_LT(owned, static_cast<int>(first.pieces.size()));
  EXPECT_EQ(book->rows[0].name->text, first.name);
  EXPECT_EQ(book->rows[0].count->text.rfind(std::to_string(owned) + "/" + std::to_string(first.pieces.size()), 0), 0u)
      << book->rows[0].count->text;
  EXPECT_FLOAT_EQ(book->rows[0].fill->fillAmount, static_cast<float>(owned) / first.pieces.size());
  Tap("Canvas/BookPanel/Card/CloseBtn");
  EXPECT_FALSE(Active("Canvas/BookPanel"));
}

// In each mode: the first set one piece short pays nothing; completed, the book pays it once,
// and neither the menu after a restart nor the book pays it again.
TEST_F(CollectionBookTest, ACompletedSetPaysOnceAlsoAcrossRestarts) {
  for (size_t m = 0; m < Collections::Modes().size(); ++m) {
    const std::string& mode = Collections::Modes()[m];
    SCOPED_TRACE(mode);
    Kite_SaveLoad::DeleteProgress();  // and its previous copy, which a start would restore
    const Collections::Set& set = *Collections::OfMode(mode)[0];
    OpenMenu();
    Unlock(set, set.pieces.size() - 1);
    Tap("Canvas/BookBtn");
    EXPECT_EQ(SaveData::Instance().Coins, 2000) << "an incomplete set pays nothing";
    Tap("Canvas/BookPanel/Card/CloseBtn");

    Unlock(set, set.pieces.size());
    Tap("Canvas/BookBtn");
    CollectionBook* book = FindComponent<CollectionBook>();
    for (size_t i = 0; i < m; ++i) Tap("Canvas/BookPanel/Card/NextBtn");
    EXPECT_EQ(book->mode, static_cast<int>(m));
    EXPECT_EQ(SaveData::Instance().Coins, 2000 + set.prize);
    EXPECT_EQ(book->rows[0].count->text, "Complete! +" + std::to_string(set.prize));
    EXPECT_EQ(StoredSave()["Coins"], 2000 + set.prize) << "the prize is saved with its record";
    EXPECT_EQ(StoredSave()["CollectionsCompleted"], nlohmann::json::array({set.Key()}));
    Tap("Canvas/BookPanel/Card/CloseBtn");
    Tap("Canvas/BookBtn");

    book = OpenMenu();
    Runtime::RunFor(2);
    Tap("Canvas/BookBtn");
    EXPECT_EQ(SaveData::Instance().Coins, 2000 + set.prize) << "paid again after a restart";
    EXPECT_EQ(book->completed, 1);
  }
}

// The colour tier: every piece of a set also owned in a recolouring (make-up, which has none,
// once owned) pays the tier's prize once, also across restarts; the book shows each piece in the
// colour owned and the tier's count.
TEST_F(CollectionBookTest, ASetsColourTierCompletesWithARecolouringOfEveryPieceAndPaysOnce) {
  const Collections::Set& set = *Collections::OfMode("TrendyDressUp")[3];
  OpenMenu();
  Unlock(set, set.pieces.size());
  // Every piece with colours but the last in its second colour.
  std::vector<size_t> coloured;
  for (size_t i = 0; i < set.pieces.size(); ++i) {
    const Collections::Piece& p = set.pieces[i];
    if (ColourVariants::ColoursOf(set.mode, p.category, p.index).size() > 1) coloured.push_back(i);
  }
  ASSERT_GE(coloured.size(), 3u) << "the set should have pieces with colours";
  for (size_t k = 0; k + 1 < coloured.size(); ++k) {
    const Collections::Piece& p = set.pieces[coloured[k]];
    ASSERT_TRUE(ColourVariants::Grant(SaveData::Instance(), set.mode, p.category, p.index, 2));
  }
  Kite_SaveLoad::SaveProgress();
  CollectionBook* book = OpenMenu();
  Tap("Canvas/BookBtn");
  const int total = static_cast<int>(set.pieces.size());
  EXPECT_EQ(SaveData::Instance().Coins, 2000 + set.prize) << "the set, not yet its colours";
  EXPECT_EQ(book->rows[3].colours->text,
            "Colours " + std::to_string(total - 1) + "/" + std::to_string(total) + "\n+" +
                std::to_string(Collections::ColourPrize(set)));
  EXPECT_FALSE(book->rows[3].pieces[coloured[0]]->sprite->palette.empty()) << "shown in its colour";
  EXPECT_TRUE(book->rows[3].pieces[coloured.back()]->sprite->palette.empty());
  Tap("Canvas/BookPanel/Card/CloseBtn");

  const Collections::Piece& last = set.pieces[coloured.back()];
  ASSERT_TRUE(ColourVariants::Grant(SaveData::Instance(), set.mode, last.category, last.index, 1));
  Kite_SaveLoad::SaveProgress();
  Tap("Canvas/BookBtn");
  const int paidOnce = 2000 + set.prize + Collections::ColourPrize(set);
  EXPECT_EQ(SaveData::Instance().Coins, paidOnce);
  EXPECT_EQ(book->rows[3].colours->text, "Colours\ndone! +" + std::to_string(Collections::ColourPrize(set)));
  EXPECT_EQ(StoredSave()["CollectionsCompleted"], nlohmann::json::array({set.Key(), set.ColourKey()}));
  EXPECT_EQ(StoredSave()["Coins"], paidOnce);
  EXPECT_EQ(book->coloursCompleted, 1);
  EXPECT_EQ(book->completed, 1);

  book = OpenMenu();
  Tap("Canvas/BookBtn");
  EXPECT_EQ(SaveData::Instance().Coins, paidOnce) << "not paid again after a restart";
  EXPECT_EQ(book->coloursCompleted, 1);
}

TEST_F(CollectionBookTest, ASetCompletedBeforeTheMenuShowsIsPaidThereWithoutOpeningTheBook) {
  OpenMenu();
  const Collections::Set& a = *Collections::OfMode("SummerFashion")[1];
  const Collections::Set& b = *Collections::OfMode("PakistanOutfits")[2];
  Unlock(a, a.pieces.size());
  Unlock(b, b.pieces.size());
  OpenMenu();
  EXPECT_FALSE(Active("Canvas/BookPanel"));
  EXPECT_EQ(SaveData::Instance().Coins, 2000 + a.prize + b.prize);
  EXPECT_EQ(StoredSave()["Coins"], 2000 + a.prize + b.prize);
  CollectionBook* book = FindComponent<CollectionBook>();
  EXPECT_EQ(book->completed, 2);
  ASSERT_NE(book->coins, nullptr);
  EXPECT_EQ(book->coins->text, std::to_string(2000 + a.prize + b.prize)) << "the menu shows the new balance";
}

}  // namespace
