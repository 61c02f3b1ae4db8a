// Colour variants as data: the shipped catalogues' palettes, reading a "variants" entry, prices,
// ownership, buying and the colour worn, on the shared record and its file.
#include <nlohmann/json.hpp>

#include <set>

#include "ProgressTestSupport.h"
#include "progress/Collections.h"
#include "progress/ColourVariants.h"

namespace progress_test {
namespace {

using ColourVariants::BuyResult;

// Every test starts on the base fixture's set-up with the variants reloaded, and works on the one
// shared SaveData. The helpers below reach only the TrendyDressUp lists, so the ownership tests
// all use that mode.
class ColourVariantsTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    ColourVariants::ReloadForTesting();
    fs::create_directories(FolderPath());
  }
  // Returns a reference into the shared record, not a copy: a flag written through it changes what
  // ItemOwned and Owned answer next. True means locked. The result of List is dereferenced
  // unchecked, so the category must be one the mode knows.
  static std::vector<bool>& Locks(const char* category) {
    return *SaveData::Instance().TrendyDressUpModeElements.List(category);
  }
  // The strip as a new player's first visit leaves it: the catalogue's lock flags.
  static void MeetTrendyStrip(const char* category) {
    Json catalogue = Json::parse(ReadFile(Sprite::AssetDir() + "/catalogues/TrendyDressUp.json"));
    std::vector<bool>& list = Locks(category);
    // Cleared first so that the catalogue's flags replace what the list held instead of being
    // appended to it.
    list.clear();
    for (const Json& cat : catalogue["categories"])
      if (cat["name"] == category)
        for (const Json& item : cat["items"]) list.push_back(item["isLocked"].get<bool>());
    // A category name the catalogue lacks leaves the list empty and fails here. A failed ASSERT in
    // a helper ends only the helper, so the calling test still runs on.
    ASSERT_EQ(list.size(), 12u);
  }
};

TEST_F(ColourVariantsTest, EveryGarmentShoeHairAndAccessoryHasThreeToFourColoursAndMakeUpNone) {
  const std::set<std::string> makeUp = {"Lips", "Eyeshade", "Blush", "Eyebrow"};
  int items = 0;
  for (const std::string& mode : Collections::Modes()) {
    Json catalogue = Json::parse(ReadFile(Sprite::AssetDir() + "/catalogues/" + mode + ".json"));
    for (const Json& cat : catalogue["categories"]) {
      const std::string name = cat["name"].get<std::string>();
      for (int i = 0; i < static_cast<int>(cat["items"].size()); ++i) {
        SCOPED_TRACE(mode + "/" + name + "/" + std::to_string(i));
        const auto& colours = ColourVariants::ColoursOf(mode, name, i);
        // Make-up must have no colours at all, and it is skipped before the count so that it does
        // not add to the total checked at the end.
        if (makeUp.count(name)) {
          EXPECT_TRUE(colours.empty());
          continue;
        }
        ++items;
        // An ASSERT, because the first colour is read just below and an empty list would make that
        // read undefined.
        ASSERT_GE(colours.size(), 3u);
        ASSERT_LE(colours.size(), 4u);
        EXPECT_TRUE(colours[0].swaps.empty()) << "the first colour is the item as drawn";
        std::set<std::string> names;
        for (const auto& c : colours) names.insert(c.name);
        // The set drops repeats, so four colours of which two share a name give 3 against 4.
        EXPECT_EQ(names.size(), colours.size()) << "each colour has its own name";
        // Every swap names a colour the picture really has, so each recolouring changes it.
        const std::string art = ReadFile(Sprite::AssetDir() + "/" + cat["items"][i]["art"].get<std::string>());
        // Starts at 1 because colour 0 is the base, which has no swaps to look for. The search
        // compares plain text, so a colour in the picture must be spelled with the same letter
        // case as the swap.
        for (size_t v = 1; v < colours.size(); ++v) {
          ASSERT_FALSE(colours[v].swaps.empty());
          for (const ColourSwap& s : colours[v].swaps) EXPECT_NE(art.find(s.from), std::string::npos) << s.from;
        }
      }
    }
  }
  // Without this floor the test would pass if the catalogues listed nothing, since the loops would
  // check no item.
  EXPECT_GT(items, 400);
}

TEST_F(ColourVariantsTest, AVariantsEntryOfTheWrongFormIsRefusedWithItsReason) {
  // The cases go from the outer shape inwards: the list, an entry's members, the dot, the swapless
  // base that must come first, a later colour without swaps, then the form of a swap. The last two
  // have a target that is too short and a '-' where '>' belongs.
  struct Case {
    const char* json;
    const char* reason;
  } cases[] = {
      {R"({"name":"Rose"})", "is not a list"},
      {R"([{"name":"Rose","dot":"#ffffff"}])", "not {name, dot, swaps}"},
      {R"([{"name":"Base","dot":"red","swaps":""}])", "no #rrggbb dot"},
      {R"([{"name":"Base","dot":"#112233","swaps":"#112233>#445566"}])", "must be the base colour"},
      {R"([{"name":"Base","dot":"#112233","swaps":""},{"name":"Rose","dot":"#aa0000","swaps":""}])", "swaps no colour"},
      {R"([{"name":"Base","dot":"#112233","swaps":""},{"name":"Rose","dot":"#aa0000","swaps":"#112233>#aa00"}])",
       "not #rrggbb>#rrggbb"},
      {R"([{"name":"Base","dot":"#112233","swaps":""},{"name":"Rose","dot":"#aa0000","swaps":"#112233-#aa0000"}])",
       "not #rrggbb>#rrggbb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The list starts with an entry in it, so finding it empty afterwards shows that a refusal
    // clears old content and hands back no half-read colours.
    std::vector<ColourVariants::Colour> out{{"left over", "#000000", {}}};
    std::string error;
    EXPECT_FALSE(ColourVariants::ParseColours(Json::parse(c.json), &out, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(out.empty());
  }
  std::vector<ColourVariants::Colour> out;
  std::string error;
  // The accepted form is looser than the stored one. Upper-case digits come out in lower case, and
  // the leading, doubled and trailing spaces produce no empty swaps, so exactly two pairs remain.
  ASSERT_TRUE(ColourVariants::ParseColours(
      Json::parse(R"([{"name":"Base","dot":"#112233","swaps":""},
                      {"name":"Rose","dot":"#AA0000","swaps":" #112233>#AA0000  #445566>#bb1111 "}])"),
      &out, &error))
      << error;
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].dot, "#aa0000");
  EXPECT_EQ(out[1].swaps, (Palette{{"#112233", "#aa0000"}, {"#445566", "#bb1111"}}));
}

TEST_F(ColourVariantsTest, APriceRisesWithItsItemsPrice) {
  struct Case {
    // The rows all fit 300 plus a quarter of the item's price: 4800 gives 300 + 1200 = 1500. A
    // negative price counts as 0, so -5 gives 300. Keep the rows that are not negative in rising
    // order, because each is compared with the one before it.
    int32_t base, price;
  } cases[] = {{0, 300}, {800, 500}, {1000, 550}, {4800, 1500}, {12000, 3300}, {-5, 300}};
  int32_t last = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    EXPECT_EQ(ColourVariants::Price(c.base), c.price);
    EXPECT_EQ(ColourVariants::Price(c.base) % 50, 0);
    // The -5 row is left out of this comparison, as its 300 comes after 3300 and would look like a
    // falling price.
    if (c.base >= 0) {
      EXPECT_GE(ColourVariants::Price(c.base), last);
    }
    last = ColourVariants::Price(c.base);
  }
  EXPECT_GT(ColourVariants::Price(2 * 12000), ColourVariants::Price(12000))
      << "a doubled item price raises its colours'";
  // The listed prices are those of the catalogue's item prices.
  auto v = ColourVariants::List(SaveData::Instance(), "TrendyDressUp", "Dress", 9);
  ASSERT_GE(v.size(), 3u);
  Json catalogue = Json::parse(ReadFile(Sprite::AssetDir() + "/catalogues/TrendyDressUp.json"));
  EXPECT_EQ(v[0].price, 0);
  // Reads the first category of the catalogue, so this holds only while Dress stands first there.
  // The base colour above it costs nothing, whatever the item costs.
  EXPECT_EQ(v[1].price, ColourVariants::Price(catalogue["categories"][0]["items"][9]["requiredCoins"].get<int>()));
}

TEST_F(ColourVariantsTest, BuyingNeedsTheItemAndTheCoinsAndSavesBothTogether) {
  MeetTrendyStrip("Dress");
  SaveData& save = SaveData::Instance();
  const int free = 3, locked = 9;
  ASSERT_TRUE(ColourVariants::ItemOwned(save, "TrendyDressUp", "Dress", free));
  ASSERT_FALSE(ColourVariants::ItemOwned(save, "TrendyDressUp", "Dress", locked));
  const int32_t price = ColourVariants::List(save, "TrendyDressUp", "Dress", free)[2].price;
  // The steps share one record, so their order matters: AlreadyOwned follows only from the
  // purchase just before it. Variant 0 is the base and cannot be bought, 7 lies beyond the four
  // colours an item may have, and price - 1 against price marks the exact limit.
  struct Step {
    int item, variant;
    int32_t coins;
    BuyResult result;
  } steps[] = {
      {locked, 1, 100000, BuyResult::ItemNotOwned},
      {free, 0, 100000, BuyResult::NoSuchVariant},
      {free, 7, 100000, BuyResult::NoSuchVariant},
      {free, 2, price - 1, BuyResult::NotEnoughCoins},
      {free, 2, price, BuyResult::Bought},
      {free, 2, 5000, BuyResult::AlreadyOwned},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.item) + "/" + std::to_string(s.variant) + " with " + std::to_string(s.coins));
    // Changes the coins in memory only. In the last step the file still says 0 while memory says
    // 5000, so a save made by the refusal would alter the text compared below.
    save.Coins = s.coins;
    const bool hadFile = fs::exists(SavePath());
    const std::string fileBefore = hadFile ? ReadFile(SavePath()) : "";
    EXPECT_EQ(ColourVariants::Buy("TrendyDressUp", "Dress", s.item, s.variant), s.result);
    if (s.result == BuyResult::Bought) {
      EXPECT_EQ(save.Coins, 0);
      Json file = ReadSaveJson();
      EXPECT_EQ(file["Coins"], 0);
      // An owned colour is stored as mode/category/item/variant, here item 3 and variant 2.
      // Reading it from the same file as the coins shows that payment and ownership were saved
      // together.
      EXPECT_EQ(file["VariantsOwned"], Json::array({"TrendyDressUp/Dress/3/2"}));
    } else {
      EXPECT_EQ(save.Coins, s.coins) << "a refused purchase takes nothing";
      EXPECT_EQ(hadFile ? ReadFile(SavePath()) : "", fileBefore) << "and writes nothing";
    }
  }
  auto list = ColourVariants::List(save, "TrendyDressUp", "Dress", free);
  EXPECT_TRUE(list[0].owned);
  EXPECT_FALSE(list[1].owned);
  EXPECT_TRUE(list[2].owned);
  // Owning an item's colour is owning it for that item only, and only while the item is owned.
  EXPECT_FALSE(ColourVariants::Owned(save, "TrendyDressUp", "Dress", free + 1, 2));
  // Locks the item again without touching its entry in VariantsOwned. Ownership therefore depends
  // on the lock flag as well, even for the base colour.
  Locks("Dress")[free] = true;
  EXPECT_FALSE(ColourVariants::Owned(save, "TrendyDressUp", "Dress", free, 2));
  EXPECT_FALSE(ColourVariants::Owned(save, "TrendyDressUp", "Dress", free, 0));
}

TEST_F(ColourVariantsTest, TheColourWornIsOnePerCategoryAndFallsBackToTheBase) {
  MeetTrendyStrip("Dress");
  MeetTrendyStrip("Hair");
  SaveData& save = SaveData::Instance();
  // Ownership is written straight into the record, so no coins are needed and no file exists until
  // Wear first succeeds.
  save.VariantsOwned = {"TrendyDressUp/Dress/3/1", "TrendyDressUp/Dress/4/2", "TrendyDressUp/Hair/3/3"};
  EXPECT_FALSE(ColourVariants::Wear("TrendyDressUp", "Dress", 3, 2)) << "not owned";
  EXPECT_FALSE(fs::exists(SavePath()));
  ASSERT_TRUE(ColourVariants::Wear("TrendyDressUp", "Dress", 3, 1));
  ASSERT_TRUE(ColourVariants::Wear("TrendyDressUp", "Hair", 3, 3));
  EXPECT_EQ(ColourVariants::Worn(save, "TrendyDressUp", "Dress", 3), 1);
  EXPECT_EQ(ColourVariants::Worn(save, "TrendyDressUp", "Dress", 4), 0) << "another item of the category";
  ASSERT_TRUE(ColourVariants::Wear("TrendyDressUp", "Dress", 4, 2));
  EXPECT_EQ(ColourVariants::Worn(save, "TrendyDressUp", "Dress", 4), 2);
  EXPECT_EQ(ColourVariants::Worn(save, "TrendyDressUp", "Dress", 3), 0) << "the category wears one colour";
  // Hair comes first because wearing Dress/4/2 removes the earlier Dress/3/1 entry and adds the
  // new one at the end.
  EXPECT_EQ(ReadSaveJson()["VariantsWorn"], Json::array({"TrendyDressUp/Hair/3/3", "TrendyDressUp/Dress/4/2"}));
  ASSERT_TRUE(ColourVariants::Wear("TrendyDressUp", "Dress", 4, 0));
  EXPECT_EQ(ReadSaveJson()["VariantsWorn"], Json::array({"TrendyDressUp/Hair/3/3"})) << "the base needs no entry";
  // A worn entry the record no longer backs (a hand-edited file, an item locked again) is the base.
  save.VariantsWorn = {"TrendyDressUp/Dress/5/2", "TrendyDressUp/Hair/3/x"};
  // Dress/5/2 has no entry in VariantsOwned, while "x" is no variant number. Either way the answer
  // is 0 rather than an error.
  EXPECT_EQ(ColourVariants::Worn(save, "TrendyDressUp", "Dress", 5), 0);
  EXPECT_EQ(ColourVariants::Worn(save, "TrendyDressUp", "Hair", 3), 0);
}

TEST_F(ColourVariantsTest, AGrantedColourIsOwnedOnceAndPaysNothing) {
  MeetTrendyStrip("Shoes");
  SaveData& save = SaveData::Instance();
  save.Coins = 10;
  // Grant returns true only when it adds something new. The repeat, the base colour and a category
  // without colours all return false.
  EXPECT_TRUE(ColourVariants::Grant(save, "TrendyDressUp", "Shoes", 3, 1));
  EXPECT_FALSE(ColourVariants::Grant(save, "TrendyDressUp", "Shoes", 3, 1));
  EXPECT_FALSE(ColourVariants::Grant(save, "TrendyDressUp", "Shoes", 3, 0));
  EXPECT_FALSE(ColourVariants::Grant(save, "TrendyDressUp", "Lips", 3, 1)) << "make-up has no colours";
  EXPECT_EQ(save.Coins, 10);
  EXPECT_TRUE(ColourVariants::Owned(save, "TrendyDressUp", "Shoes", 3, 1));
  size_t all = ColourVariants::AllRecolourings().size();
  // A lower bound, so added items do not break it.
  EXPECT_GT(all, 1200u);
}

}  // namespace
}  // namespace progress_test
