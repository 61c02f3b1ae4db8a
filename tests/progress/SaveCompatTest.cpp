// Saves across the changes that appended members to the record (the daily reward and
// collections, then the colour variants): a file written before them (a real one, from a bot's
// run) and files written after each, loaded in both directions. A build from before reads a newer
// file with the reader's rule for unknown keys (ignored), which the keys CollectionTiers and
// ColourThemes stand for here: no build knows them.
#include <fstream>

#include "ProgressTestSupport.h"

namespace progress_test {
namespace {

std::string Fixture(const char* name) { return ReadFile(std::string(DD_SOURCE_DIR) + "/tests/progress/fixtures/" + name); }

constexpr const char* kBefore = "save-before-daily-and-collections.json";
constexpr const char* kAfter = "save-with-daily-and-collections.json";
constexpr const char* kWithVariants = "save-with-colour-variants.json";

class SaveCompat : public ProgressTest {
 protected:
  // Loads the fixture as this run's save file; returns its JSON.
  Json LoadFixture(const char* name) {
    std::string text = Fixture(name);
    EXPECT_FALSE(text.empty()) << name;
    fs::create_directories(FolderPath());
    WriteFile(SavePath(), text);
    Kite_SaveLoad::LoadProgress();
    return Json::parse(text);
  }

  // Every coin, counter and lock entry of the file is in the record.
  static void ExpectProgressKept(const Json& file) {
    const SaveData& s = SaveData::Instance();
    EXPECT_EQ(s.Coins, file["Coins"].get<int>());
    EXPECT_EQ(s.LevelIndex, file["LevelIndex"].get<int>());
    EXPECT_EQ(s.ModeProps.size(), file["ModeProps"].size());
    int unlocked = 0;
    auto check = [&](const auto& record, const char* key) {
      for (std::string_view name : record.Names()) {
        SCOPED_TRACE(std::string(key) + "." + std::string(name));
        EXPECT_EQ(*record.List(name), file[key][std::string(name)].get<std::vector<bool>>());
        for (bool locked : *record.List(name)) unlocked += !locked;
      }
    };
    check(s.SummerFashionModeElements, "SummerFashionModeElements");
    check(s.TrendyDressUpModeElements, "TrendyDressUpModeElements");
    check(s.StyleFashionModeElements, "StyleFashionModeElements");
    check(s.PakistanOutfitsModeElements, "PakistanOutfitsModeElements");
    EXPECT_GT(unlocked, 50) << "the fixture should hold a player's unlocked items";
  }
};

TEST_F(SaveCompat, AFileFromBeforeLoadsWithEverythingKeptAndTheNewPartsEmpty) {
  Json file = LoadFixture(kBefore);
  ASSERT_FALSE(file.contains("DailyLastClaim"));
  ExpectProgressKept(file);
  EXPECT_EQ(SaveData::Instance().DailyLastClaim, "");
  EXPECT_EQ(SaveData::Instance().DailyStreak, 0);
  EXPECT_TRUE(SaveData::Instance().CollectionsCompleted.empty());
  EXPECT_TRUE(SaveData::Instance().VariantsOwned.empty());
  EXPECT_TRUE(SaveData::Instance().VariantsWorn.empty());
  EXPECT_TRUE(FilesStartingWith("SavedGame.json.").empty()) << "a clean file is not moved aside";
  // The next save adds the new members after the hash and keeps the digest the file had: the
  // digest covers only what it covered before.
  Kite_SaveLoad::SaveProgress();
  Json saved = ReadSaveJson();
  EXPECT_EQ(saved["hashOfSaveData"], file["hashOfSaveData"]);
  EXPECT_EQ(saved["CollectionsCompleted"], Json::array());
  EXPECT_EQ(saved["VariantsOwned"], Json::array());
  Json back = saved;
  for (const char* appended :
       {"DailyLastClaim", "DailyStreak", "CollectionsCompleted", "VariantsOwned", "VariantsWorn"})
    back.erase(appended);
  EXPECT_EQ(back, file);
}

TEST_F(SaveCompat, AFileFromAfterLoadsItsNewPartsAndSkipsKeysItDoesNotKnow) {
  Json file = LoadFixture(kAfter);
  ASSERT_TRUE(file.contains("CollectionTiers"));
  ExpectProgressKept(file);
  EXPECT_EQ(SaveData::Instance().DailyLastClaim, "2027-01-04");
  EXPECT_EQ(SaveData::Instance().DailyStreak, 3);
  EXPECT_EQ(SaveData::Instance().CollectionsCompleted, (std::vector<std::string>{"TrendyDressUp/Beach Day"}));
  // Unknown keys are no fault: the file is not moved aside and nothing is logged as damaged.
  EXPECT_TRUE(FilesStartingWith("SavedGame.json.").empty());
  EXPECT_EQ(LineContaining("wrong type"), "");
  // A build from before computes the digest over the members it knows; it is the file's own.
  Json known = file;
  known.erase("CollectionTiers");
  EXPECT_EQ(Kite_SaveLoad::HashGenerator(StrippedText(known)), file["hashOfSaveData"]);
}

TEST_F(SaveCompat, AFileWithoutTheNewPartsAfterAnOlderBuildSavedItLosesNoCoinsOrItems) {
  // An older build re-saves a newer file without the members it does not know: coins and items
  // stay, the daily claim and the paid sets start empty (a paid set is then paid again once).
  Json file = Json::parse(Fixture(kAfter));
  for (const char* dropped : {"DailyLastClaim", "DailyStreak", "CollectionsCompleted", "CollectionTiers"})
    file.erase(dropped);
  fs::create_directories(FolderPath());
  WriteFile(SavePath(), file.dump(4));
  Kite_SaveLoad::LoadProgress();
  ExpectProgressKept(file);
  EXPECT_EQ(SaveData::Instance().DailyStreak, 0);
  EXPECT_TRUE(SaveData::Instance().CollectionsCompleted.empty());
}

TEST_F(SaveCompat, WrongTypedNewMembersKeepTheirDefaultsAndTheRestLoads) {
  Json file = Json::parse(Fixture(kAfter));
  file["CollectionsCompleted"] = Json::array({"TrendyDressUp/Beach Day", 7});
  file["DailyStreak"] = "three";
  fs::create_directories(FolderPath());
  WriteFile(SavePath(), file.dump(4));
  Kite_SaveLoad::LoadProgress();
  ExpectProgressKept(file);
  EXPECT_TRUE(SaveData::Instance().CollectionsCompleted.empty());
  EXPECT_EQ(SaveData::Instance().DailyStreak, 0);
  EXPECT_EQ(SaveData::Instance().DailyLastClaim, "2027-01-04");
  EXPECT_NE(LineContaining("CollectionsCompleted: expected an array of strings"), "");
  EXPECT_EQ(FilesStartingWith("SavedGame.json.").size(), 1u) << "the damaged file is kept aside";
}

TEST_F(SaveCompat, AFileFromBeforeTheColourVariantsLoadsWithNoneAndKeepsItsDigest) {
  Json file = LoadFixture(kAfter);
  ASSERT_FALSE(file.contains("VariantsOwned"));
  ExpectProgressKept(file);
  EXPECT_TRUE(SaveData::Instance().VariantsOwned.empty());
  EXPECT_TRUE(SaveData::Instance().VariantsWorn.empty());
  EXPECT_EQ(SaveData::Instance().CollectionsCompleted, (std::vector<std::string>{"TrendyDressUp/Beach Day"}));
  Kite_SaveLoad::SaveProgress();
  Json saved = ReadSaveJson();
  EXPECT_EQ(saved["hashOfSaveData"], file["hashOfSaveData"]);
  // The two members come last, after the daily and collection members.
  std::vector<std::string> keys;
  for (auto it = saved.begin(); it != saved.end(); ++it) keys.push_back(it.key());
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[keys.size() - 2], "VariantsOwned");
  EXPECT_EQ(keys.back(), "VariantsWorn");
}

TEST_F(SaveCompat, AFileWithColourVariantsLoadsThemAndAnOlderReaderKeepsItsCoinsAndItems) {
  Json file = LoadFixture(kWithVariants);
  ExpectProgressKept(file);
  EXPECT_EQ(SaveData::Instance().VariantsOwned, file["VariantsOwned"].get<std::vector<std::string>>());
  EXPECT_EQ(SaveData::Instance().VariantsWorn, (std::vector<std::string>{"TrendyDressUp/Dress/4/2"}));
  EXPECT_TRUE(FilesStartingWith("SavedGame.json.").empty());
  // A build from before the variants computes the digest without them: it is the file's own.
  Json older = file;
  for (const char* unknown : {"VariantsOwned", "VariantsWorn", "ColourThemes"}) older.erase(unknown);
  EXPECT_EQ(Kite_SaveLoad::HashGenerator(StrippedText(older)), file["hashOfSaveData"]);
  // What that build writes back (the file without the members it does not know) loads here with
  // every coin and item and no variants.
  WriteFile(SavePath(), older.dump(4));
  SaveData::ResetForTesting();
  Kite_SaveLoad::LoadProgress();
  ExpectProgressKept(older);
  EXPECT_TRUE(SaveData::Instance().VariantsOwned.empty());
}

TEST_F(SaveCompat, WrongTypedVariantMembersKeepTheirDefaultsAndTheRestLoads) {
  Json file = Json::parse(Fixture(kWithVariants));
  file["VariantsOwned"] = "TrendyDressUp/Dress/4/2";
  file["VariantsWorn"] = Json::array({"TrendyDressUp/Dress/4/2", false});
  fs::create_directories(FolderPath());
  WriteFile(SavePath(), file.dump(4));
  Kite_SaveLoad::LoadProgress();
  ExpectProgressKept(file);
  EXPECT_TRUE(SaveData::Instance().VariantsOwned.empty());
  EXPECT_TRUE(SaveData::Instance().VariantsWorn.empty());
  EXPECT_EQ(SaveData::Instance().DailyStreak, 3);
  EXPECT_NE(LineContaining("VariantsOwned: expected an array of strings"), "");
  EXPECT_NE(LineContaining("VariantsWorn: expected an array of strings"), "");
}

}  // namespace
}  // namespace progress_test
