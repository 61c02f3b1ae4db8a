// The second copy of the record: every save keeps the record it replaces, and a load whose record
// cannot be used restores that copy and tells the player, or starts anew and says so.
#include <algorithm>

#include "ProgressTestSupport.h"
#include "platform/device/Notice.h"

namespace progress_test {
namespace {

constexpr const char* kRestored = "Your last save could not be read; your progress from a moment earlier was restored";
constexpr const char* kNewGame = "Your saved progress could not be read; a new game was started";
constexpr const char* kPart = "Part of your last save could not be read; the rest of your progress was kept";

class PreviousCopy : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    Notice::Reset();
  }
  std::string PrevPath() const { return SavePath() + ".prev"; }

  // Two saves: the older record (111 coins, one dress unlocked) ends up as the second copy, the
  // newer one (222 coins, two dresses) as the record.
  void SaveTwoRecords() {
    SaveData& s = SaveData::Instance();
    s.Coins = 111;
    s.TrendyDressUpModeElements.Dress = {false, true, true};
    Kite_SaveLoad::SaveProgress();
    older_ = ReadFile(SavePath());
    s.Coins = 222;
    s.TrendyDressUpModeElements.Dress = {false, false, true};
    Kite_SaveLoad::SaveProgress();
    newer_ = ReadFile(SavePath());
  }

  std::string older_, newer_;
};

TEST_F(PreviousCopy, EverySaveKeepsTheRecordItReplacesByteForByte) {
  Kite_SaveLoad::LoadProgress();  // a new player: the record, no copy yet
  EXPECT_FALSE(fs::exists(PrevPath()));
  const std::string first = ReadFile(SavePath());
  for (int coins : {10, 20, 30}) {
    const std::string before = ReadFile(SavePath());
    SaveData::Instance().Coins = coins;
    Kite_SaveLoad::SaveProgress();
    EXPECT_EQ(ReadFile(PrevPath()), before);
    EXPECT_EQ(Json::parse(ReadFile(SavePath()))["Coins"].get<int>(), coins);
  }
  // The copy is a file of its own: replacing the record leaves it as it was.
  EXPECT_NE(ReadFile(PrevPath()), first);
  EXPECT_EQ(Json::parse(ReadFile(PrevPath()))["Coins"].get<int>(), 20);
  EXPECT_TRUE(FilesStartingWith("SavedGame.json.prev.tmp-").empty());
}

TEST_F(PreviousCopy, ACopyThatCannotBeWrittenStillSavesTheRecord) {
  Kite_SaveLoad::LoadProgress();
  const std::string prev = PrevPath();
  Files::SetWriteFault([prev](const std::string& path) { return path == prev; });
  SaveData::Instance().Coins = 77;
  Kite_SaveLoad::SaveProgress();
  Files::SetWriteFault(nullptr);
  EXPECT_EQ(Json::parse(ReadFile(SavePath()))["Coins"].get<int>(), 77);
  EXPECT_NE(LineContaining("could not keep the previous save"), "");
}

TEST_F(PreviousCopy, DeleteRemovesBothCopiesSoTheNextLoadWritesTheRecordInMemory) {
  SaveTwoRecords();
  SaveData::Instance().Coins = 999;
  Kite_SaveLoad::DeleteProgress();
  EXPECT_FALSE(fs::exists(SavePath()));
  EXPECT_FALSE(fs::exists(PrevPath()));
  Kite_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 999);
  EXPECT_TRUE(Notice::History().empty());
}

// What the record and its copy hold at the start, and what the load makes of them.
enum class Loaded { Newer, Older, Memory, NewerPart };
struct Damage {
  const char* name;
  // nullptr: the file is missing; otherwise its content from the good file.
  std::string (*record)(const std::string& good);
  std::string (*copy)(const std::string& good);
  Loaded loaded;
  const char* notice;  // nullptr: none
  size_t damagedCopies;
};

std::string Same(const std::string& good) { return good; }
std::string Garbage(const std::string&) { return std::string("\x00\xff\xfe garbage \x89PNG", 17); }
std::string CutShort(const std::string& good) { return good.substr(0, good.size() / 3); }
std::string Empty(const std::string&) { return {}; }
std::string AnArray(const std::string&) { return "[1, 2, 3]"; }
std::string NineMegabytes(const std::string&) { return "{\"Coins\": 5, \"pad\": \"" + std::string(9 << 20, 'x') + "\"}"; }
std::string Nested100k(const std::string&) { return "{\"Coins\":5,\"deep\":" + std::string(100000, '[') + std::string(100000, ']') + "}"; }
std::string WrongTypes(const std::string& good) {
  Json j = Json::parse(good);
  j["Coins"] = "lots";
  return j.dump(4);
}

TEST_F(PreviousCopy, ADamagedRecordRestoresTheCopyAndOnlyBothDamagedStartANewGame) {
  const std::vector<Damage> cases = {
      {"both whole", Same, Same, Loaded::Newer, nullptr, 0},
      {"record garbage", Garbage, Same, Loaded::Older, kRestored, 1},
      {"record cut short", CutShort, Same, Loaded::Older, kRestored, 1},
      {"record empty", Empty, Same, Loaded::Older, kRestored, 1},
      {"record an array", AnArray, Same, Loaded::Older, kRestored, 1},
      {"record of 9 MB", NineMegabytes, Same, Loaded::Older, kRestored, 1},
      {"record nested 100,000 deep", Nested100k, Same, Loaded::Older, kRestored, 1},
      {"record with a member of the wrong type", WrongTypes, Same, Loaded::Older, kRestored, 1},
      {"record missing (a save cut short between its renames)", nullptr, Same, Loaded::Older, nullptr, 0},
      {"copy damaged, record whole", Same, Garbage, Loaded::Newer, nullptr, 0},
      {"both garbage", Garbage, Garbage, Loaded::Memory, kNewGame, 2},
      {"record cut short, copy empty", CutShort, Empty, Loaded::Memory, kNewGame, 2},
      {"record garbage, no copy", Garbage, nullptr, Loaded::Memory, kNewGame, 1},
      {"no record, copy garbage", nullptr, Garbage, Loaded::Memory, kNewGame, 1},
      {"record with a wrong member, copy garbage", WrongTypes, Garbage, Loaded::NewerPart, kPart, 2},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(FolderPath());
    Storage::SetRoot(root_);
    SaveData::ResetForTesting();
    Notice::Reset();
    SaveTwoRecords();
    ASSERT_EQ(ReadFile(PrevPath()), older_);
    fs::remove(SavePath());
    fs::remove(PrevPath());
    if (c.record) WriteFile(SavePath(), c.record(newer_));
    if (c.copy) WriteFile(PrevPath(), c.copy(older_));
    // A new run: the record in memory is a new player's.
    SaveData::ResetForTesting();
    const SaveData fresh = SaveData::Instance();
    lines_.clear();

    Kite_SaveLoad::LoadProgress();

    const SaveData& now = SaveData::Instance();
    switch (c.loaded) {
      case Loaded::Newer:
        EXPECT_EQ(now.Coins, 222);
        EXPECT_EQ(now.TrendyDressUpModeElements.Dress, (std::vector<bool>{false, false, true}));
        break;
      case Loaded::Older:
        EXPECT_EQ(now.Coins, 111);
        EXPECT_EQ(now.TrendyDressUpModeElements.Dress, (std::vector<bool>{false, true, true}));
        break;
      case Loaded::Memory: {
        SaveData expected = fresh;
        expected.hashOfSaveData = now.hashOfSaveData;
        EXPECT_EQ(now, expected);
        break;
      }
      case Loaded::NewerPart:
        EXPECT_EQ(now.Coins, 2000);  // the wrong member keeps its value in memory
        EXPECT_EQ(now.TrendyDressUpModeElements.Dress, (std::vector<bool>{false, false, true}));
        break;
    }
    if (c.notice) {
      ASSERT_EQ(Notice::History().size(), 1u);
      EXPECT_EQ(Notice::History()[0], c.notice);
      EXPECT_EQ(Notice::Current(), c.notice);
    } else {
      EXPECT_TRUE(Notice::History().empty()) << Notice::History()[0];
    }
    // Every damaged file is kept beside the record, byte for byte.
    auto aside = FilesStartingWith("SavedGame.json.damaged-");
    auto asidePrev = FilesStartingWith("SavedGame.json.prev.damaged-");
    EXPECT_EQ(aside.size() + asidePrev.size(), c.damagedCopies);
    for (const auto& a : asidePrev) EXPECT_EQ(ReadFile(a), c.copy(older_));
    if (!aside.empty() && c.record) {
      EXPECT_EQ(ReadFile(aside[0]), c.record(newer_));
    }
    // The record on disk is now the one in memory, and a second start loads it without a word.
    ASSERT_TRUE(fs::exists(SavePath()));
    EXPECT_EQ(ReadFile(SavePath()), JsonText(ToJson(now)));
    const SaveData loaded = now;
    SaveData::ResetForTesting();
    Notice::Reset();
    Kite_SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance(), loaded);
    EXPECT_TRUE(Notice::History().empty());
  }
}

}  // namespace
}  // namespace progress_test
