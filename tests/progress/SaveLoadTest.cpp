// The save store, including the sound behaviour for damaged files and failed writes.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "ProgressTestSupport.h"

namespace progress_test {
namespace {

// The file of a new player, written out by hand from the record's defaults and the file's form; the
// digest goes where @HASH@ stands.
constexpr const char* kNewPlayerFile = R"GOLDEN(
{
    "RemoveAds": false,
    "LevelIndex": 0,
    "LevelsUnlocked": 1,
    "EventsUnlocked": 0,
    "SelectedAvatar": 0,
    "ProfileName": "",
    "ProfileCreated": false,
    "isSound": true,
    "isMusic": true,
    "isVibration": true,
    "isRightControls": true,
    "Coins": 2000,
    "Players": [],
    "ModeProps": [],
    "SummerFashionModeElements": {
        "Dress": [],
        "Earing": [],
        "Necklace": [],
        "Handthing": [],
        "Shoes": [],
        "Hair": [],
        "Lips": [],
        "Eyeshade": [],
        "Blush": [],
        "Cap": [],
        "Eyebrow": [],
        "Bangle": []
    },
    "TrendyDressUpModeElements": {
        "Dress": [],
        "Earing": [],
        "Necklace": [],
        "Top": [],
        "Shoes": [],
        "Hair": [],
        "Lips": [],
        "Eyeshade": [],
        "Blush": [],
        "Cap": [],
        "Eyebrow": [],
        "Glasses": [],
        "Bottom": []
    },
    "StyleFashionModeElements": {
        "Dress": [],
        "Earing": [],
        "Necklace": [],
        "Top": [],
        "Shoes": [],
        "Hair": [],
        "Lips": [],
        "Eyeshade": [],
        "Blush": [],
        "Bangle": [],
        "Eyebrow": [],
        "Bag": [],
        "Bottom": [],
        "Bouqet": [],
        "Crown": []
    },
    "PakistanOutfitsModeElements": {
        "Dress": [],
        "Earing": [],
        "Necklace": [],
        "Shoes": [],
        "Hair": [],
        "Lips": [],
        "Eyeshade": [],
        "Blush": [],
        "Nosepin": [],
        "Eyebrow": [],
        "Bag": [],
        "Crown": []
    },
    "hashOfSaveData": "@HASH@",
    "DailyLastClaim": "",
    "DailyStreak": 0,
    "CollectionsCompleted": [],
    "VariantsOwned": [],
    "VariantsWorn": []
})GOLDEN";

// SHA-256 of kNewPlayerFile up to the hash, with @HASH@ replaced by the empty string (computed
// outside this project, with another language's standard library); the members after the hash
// stay out of the digest.
constexpr const char* kNewPlayerDigest = "4e8a87bda2c16782cce9f875fef4454b93635ae773cb1463e47a93ec0ec6552d";

std::string NewPlayerFile(const std::string& hash) {
  std::string text = std::string(kNewPlayerFile).substr(1);  // drop the newline after R"GOLDEN(
  // The 6 is the length of the placeholder. An empty hash gives the text as it stands while the
  // digest is being computed.
  text.replace(text.find("@HASH@"), 6, hash);
  return text;
}

// The text the digest covers: the file without the members that follow the hash.
std::string DigestText(std::string file) {
  // The cut starts at the comma after the hash, so the hash becomes the last member and only the
  // closing brace has to be put back. This relies on the four-space indent and on DailyLastClaim
  // being the first member after the hash.
  size_t cut = file.find(",\n    \"DailyLastClaim\"");
  return cut == std::string::npos ? file : file.substr(0, cut) + "\n}";
}

// sha256sum(1) of the bytes, through a file and popen: a digest not computed by this process.
std::string Sha256sumOf(const std::string& folder, const std::string& bytes) {
  std::string path = folder + "/digest-input";
  WriteFile(path, bytes);
  std::string cmd = "sha256sum '" + path + "'";
  FILE* pipe = popen(cmd.c_str(), "r");
  // This text can never equal a digest, so the caller's comparison fails and shows the reason.
  if (!pipe) return "popen failed";
  char buf[128] = {0};
  size_t n = fread(buf, 1, sizeof buf - 1, pipe);
  pclose(pipe);
  fs::remove(path);
  // The tool prints the 64 digits first and the path after them, so it does not matter if a long
  // path is cut off by the buffer.
  return std::string(buf, n).substr(0, 64);
}

using SaveStore = ProgressTest;

TEST_F(SaveStore, FilePathIsThePersistentDataPathJoinedWithTheFileName) {
  // The folder is spelled out and not taken from SavePath(), which would follow a change of the
  // storage layout. If the folder moved, saves already on a device would no longer be found.
  EXPECT_EQ(Kite_SaveLoad::FilePath(), root_ + "/Android/data/com.dressduel.game/files/SavedGame.json");
}

TEST_F(SaveStore, FirstRunCreatesTheFileWithNewPlayerValues) {
  ASSERT_FALSE(fs::exists(SavePath()));
  Kite_SaveLoad::LoadProgress();
  EXPECT_TRUE(Logged(LogLevel::Info, "New Game Creation Successful --> " + SavePath()));
  // Creating the file must log this one line and nothing else.
  EXPECT_EQ(lines_.size(), 1u);
  ASSERT_TRUE(fs::is_regular_file(SavePath()));
  EXPECT_EQ(ReadFile(SavePath()), NewPlayerFile(kNewPlayerDigest));
  // Saving also stamps the digest into the record in memory, so the instance is a default record
  // plus that hash.
  SaveData expected;
  expected.hashOfSaveData = kNewPlayerDigest;
  EXPECT_EQ(SaveData::Instance(), expected);
}

TEST_F(SaveStore, FileIsIndentedWithFourSpacesInRecordOrderWithoutBom) {
  // With two entries per list, Dress is false, true, which is what the expected text below spells
  // out.
  FillRecord(SaveData::Instance(), 2);
  Kite_SaveLoad::SaveProgress();
  std::string text = ReadFile(SavePath());
  ASSERT_GE(text.size(), 3u);
  // A byte order mark would also change the text that is read back, so the file must start
  // directly with the brace.
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(text.substr(0, 23), "{\n    \"RemoveAds\": true");
  EXPECT_NE(text.find("\n    \"Players\": [\n        {\n            \"playerName\": \"Ava\",\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n    \"SummerFashionModeElements\": {\n        \"Dress\": [\n            false,\n"
                      "            true\n        ],\n        \"Earing\": ["),
            std::string::npos);
  EXPECT_NE(text.find("\"ProfileName\": \"Zo\xC3\xAB \xE2\x9C\xA8\""), std::string::npos);  // UTF-8 as is
  EXPECT_EQ(text.back(), '}');
  EXPECT_EQ(text, JsonText(ToJson(SaveData::Instance())));
  std::vector<std::string> keys;
  // The parsed file needs a name: items() refers to the object, and a temporary would be destroyed
  // before the loop body ran.
  const Json file = ReadSaveJson();
  for (auto& [k, v] : file.items()) keys.push_back(k);
  EXPECT_EQ(keys.front(), "RemoveAds");
  // Eighteen members come before the hash and five after it, which makes the 24 keys counted
  // below. A new member belongs behind these, so that the digest of existing files stays the same.
  EXPECT_EQ(keys[18], "hashOfSaveData");
  EXPECT_EQ(keys.back(), "VariantsWorn");  // the members added later follow the hash
  EXPECT_EQ(keys.size(), 24u);
}

TEST_F(SaveStore, SecondRunRestoresTheRecord) {
  FillRecord(SaveData::Instance());
  Kite_SaveLoad::SaveProgress();
  // The copy is taken after the save, so it includes the digest that the save stamped.
  const SaveData saved = SaveData::Instance();
  ASSERT_EQ(saved.hashOfSaveData.size(), 64u);

  SaveData::ResetForTesting();  // a new start of the app
  GameManager::ResetForTesting();
  Kite_SaveLoad::LoadProgress();
  EXPECT_TRUE(Logged(LogLevel::Info, "Game Load Successful --> " + SavePath()));
  // Only the load's line is there, so the successful save before it logged nothing.
  EXPECT_EQ(lines_.size(), 1u);
  EXPECT_EQ(SaveData::Instance(), saved);
}

TEST_F(SaveStore, DigestIsSha256OfTheStrippedRecordText) {
  FillRecord(SaveData::Instance());
  Kite_SaveLoad::SaveProgress();
  Json file = ReadSaveJson();
  std::string stripped = StrippedText(file);
  // The stripped text has the five members at their defaults and is otherwise the file.
  EXPECT_NE(stripped.find("\"LevelIndex\": 0,"), std::string::npos);
  EXPECT_NE(stripped.find("\"ProfileName\": \"\","), std::string::npos);
  // In the stripped text the hash is the last member, so no comma follows it.
  EXPECT_NE(stripped.find("\"hashOfSaveData\": \"\"\n}"), std::string::npos);
  // The store's digest and the test's own SHA-256 are both held against the external tool. Later
  // tests use FipsSha256Hex alone and rest on this agreement.
  std::string external = Sha256sumOf(root_, stripped);
  EXPECT_EQ(file["hashOfSaveData"].get<std::string>(), external);
  EXPECT_EQ(FipsSha256Hex(stripped), external);
}

TEST_F(SaveStore, NewPlayerDigestMatchesTheHandWrittenFile) {
  // The constants are checked against each other first, without the store. If this line fails, the
  // handwritten file and its digest disagree; if only the last one fails, the store does.
  EXPECT_EQ(Sha256sumOf(root_, DigestText(NewPlayerFile(""))), kNewPlayerDigest);
  Kite_SaveLoad::SaveProgress();
  EXPECT_EQ(SaveData::Instance().hashOfSaveData, kNewPlayerDigest);
}

TEST(HashGenerator, IsLowerCaseHexSha256) {
  // The digests of the empty text and of "abc" are well-known test values, so here the store is
  // not measured against the tests' own code.
  EXPECT_EQ(Kite_SaveLoad::HashGenerator(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Kite_SaveLoad::HashGenerator("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(FipsSha256Hex("abc"), Kite_SaveLoad::HashGenerator("abc"));
  // A thousand bytes and their padding fill 16 blocks, which exercises carrying the state from
  // block to block.
  std::string long_text(1000, 'x');
  EXPECT_EQ(FipsSha256Hex(long_text), Kite_SaveLoad::HashGenerator(long_text));
  // Bytes above 0x7f show whether either implementation treats a char as signed.
  EXPECT_EQ(Kite_SaveLoad::HashGenerator("Zo\xC3\xAB"), FipsSha256Hex("Zo\xC3\xAB"));
}

// One change to a filled record, and whether the digest must differ after it.
struct DigestCase {
  const char* member;
  std::function<void(SaveData&)> change;
  bool digestChanges;
};

TEST_F(SaveStore, DigestIgnoresOnlyTheProfileAvatarAndLevelIndex) {
  // Every change has to alter the filled record, or the expectation would mean nothing. Bangle is
  // list 11 of its record, so its entry 0 has (0 + 11) % 3 = 2 and is true, and setting it to
  // false counts. A new case that edits a lock entry must likewise pick one that FillRecord left
  // true.
  const std::vector<DigestCase> cases = {
      {"LevelIndex", [](SaveData& s) { s.LevelIndex += 5; }, false},
      {"SelectedAvatar", [](SaveData& s) { s.SelectedAvatar = 4; }, false},
      {"ProfileName", [](SaveData& s) { s.ProfileName = "Nora"; }, false},
      {"ProfileCreated", [](SaveData& s) { s.ProfileCreated = !s.ProfileCreated; }, false},
      {"all four together",
       [](SaveData& s) {
         s.LevelIndex = 99;
         s.SelectedAvatar = 9;
         s.ProfileName = std::string(1, 'x');  // (not = "x": a GCC 12 -Wrestrict false positive at -O3)
         s.ProfileCreated = true;
       },
       false},
      {"Coins", [](SaveData& s) { s.Coins += 1; }, true},
      {"RemoveAds", [](SaveData& s) { s.RemoveAds = !s.RemoveAds; }, true},
      {"LevelsUnlocked", [](SaveData& s) { s.LevelsUnlocked += 1; }, true},
      {"EventsUnlocked", [](SaveData& s) { s.EventsUnlocked += 1; }, true},
      {"isSound", [](SaveData& s) { s.isSound = !s.isSound; }, true},
      {"isMusic", [](SaveData& s) { s.isMusic = !s.isMusic; }, true},
      {"isVibration", [](SaveData& s) { s.isVibration = !s.isVibration; }, true},
      {"isRightControls", [](SaveData& s) { s.isRightControls = !s.isRightControls; }, true},
      {"Players", [](SaveData& s) { s.Players.push_back(PlayerProps{}); }, true},
      {"ModeProps", [](SaveData& s) { s.ModeProps[1].isLocked = false; }, true},
      {"a Summer lock entry", [](SaveData& s) { s.SummerFashionModeElements.Bangle[0] = false; }, true},
      {"a Trendy lock list", [](SaveData& s) { s.TrendyDressUpModeElements.Glasses.push_back(true); }, true},
      {"a Style lock entry", [](SaveData& s) { s.StyleFashionModeElements.Bouqet[0] = false; }, true},
      {"a Pakistan lock entry", [](SaveData& s) { s.PakistanOutfitsModeElements.Nosepin[0] = false; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    // Each case starts from a fresh filled record, so changes do not add up from one case to the
    // next.
    SaveData::ResetForTesting();
    FillRecord(SaveData::Instance());
    Kite_SaveLoad::SaveProgress();
    // This must be a copy, because the second save overwrites the hash in the record.
    const std::string before = SaveData::Instance().hashOfSaveData;
    c.change(SaveData::Instance());
    Kite_SaveLoad::SaveProgress();
    const std::string after = SaveData::Instance().hashOfSaveData;
    EXPECT_EQ(after != before, c.digestChanges);
    EXPECT_EQ(ReadSaveJson()["hashOfSaveData"].get<std::string>(), after);
    // The digest is also recomputed from the file alone. This matters most where it must not
    // change: the file then holds a new name or level beside the same hash.
    EXPECT_EQ(FipsSha256Hex(StrippedText(ReadSaveJson())), after);
  }
}

TEST_F(SaveStore, HandEditedCoinsLoadAndTheNextSaveWritesAMatchingDigest) {
  Kite_SaveLoad::LoadProgress();
  Json file = ReadSaveJson();
  // The coins are edited below and the hash is not, so the file carries a digest that no longer
  // fits its content.
  const std::string staleHash = file["hashOfSaveData"];
  file["Coins"] = 987654;
  WriteFile(SavePath(), file.dump(4));

  SaveData::ResetForTesting();
  Kite_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 987654);
  EXPECT_EQ(SaveData::Instance().hashOfSaveData, staleHash);  // accepted unchecked
  // A digest that does not match is not treated as damage: no copy is set aside.
  EXPECT_TRUE(FilesStartingWith("SavedGame.json.damaged").empty());

  // The save computes the digest from the record in memory, so the stale one read from the file
  // does not survive it.
  Kite_SaveLoad::SaveProgress();
  Json saved = ReadSaveJson();
  EXPECT_EQ(saved["Coins"], 987654);
  EXPECT_NE(saved["hashOfSaveData"].get<std::string>(), staleHash);
  EXPECT_EQ(saved["hashOfSaveData"].get<std::string>(), FipsSha256Hex(StrippedText(saved)));
}

TEST_F(SaveStore, MissingKeyKeepsTheValueInMemory) {
  Kite_SaveLoad::LoadProgress();
  Json file = ReadSaveJson();
  file.erase("Coins");
  file["LevelIndex"] = 8;
  WriteFile(SavePath(), file.dump(4));

  SaveData::ResetForTesting();
  Kite_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 2000);  // first load of a run: the default
  EXPECT_EQ(SaveData::Instance().LevelIndex, 8);

  // There is no reset this time. Loading lays the file over whatever memory holds, so the 31
  // stays, because the file has no Coins key to replace it.
  SaveData::Instance().Coins = 31;
  Kite_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 31);
  EXPECT_TRUE(FilesStartingWith("SavedGame.json.damaged").empty());
}

TEST_F(SaveStore, DeleteWithoutAFileDoesNothing) {
  Kite_SaveLoad::DeleteProgress();
  // Deleting must neither create a file nor log an error when there is nothing to delete.
  EXPECT_FALSE(fs::exists(SavePath()));
  EXPECT_TRUE(lines_.empty());
  EXPECT_EQ(SaveData::Instance(), SaveData());
}

TEST_F(SaveStore, DeleteThenLoadRewritesFromMemoryAndResetsNothing) {
  FillRecord(SaveData::Instance());
  Kite_SaveLoad::LoadProgress();
  Kite_SaveLoad::SaveProgress();
  // Taken after the save, so the digest is part of the comparisons below.
  const SaveData before = SaveData::Instance();
  lines_.clear();

  Kite_SaveLoad::DeleteProgress();
  EXPECT_FALSE(fs::exists(SavePath()));
  EXPECT_TRUE(lines_.empty());
  // Only the file is gone; the record in memory is the same as before, digest included.
  EXPECT_EQ(SaveData::Instance(), before);

  // Without a file the load takes the path of a new game, yet what it writes is the record in
  // memory. Deleting the file and loading again therefore brings the old progress back; starting
  // over would need the record itself to be reset.
  Kite_SaveLoad::LoadProgress();
  EXPECT_TRUE(Logged(LogLevel::Info, "New Game Creation Successful --> " + SavePath()));
  EXPECT_EQ(SaveData::Instance(), before);
  // The same record gives the same bytes, the digest included.
  EXPECT_EQ(ReadFile(SavePath()), JsonText(ToJson(before)));
}

// One kind of damage: content builds the bad file from a good one, so a case can cut it short or
// add to it, and logPart is a piece of the log line that must name the trouble.
struct DamageCase {
  const char* name;
  std::function<std::string(const std::string& goodFile)> content;
  const char* logPart;
  // The record after the load, from the record in memory before it.
  std::function<void(SaveData&)> expectedChange;
};

TEST_F(SaveStore, DamagedFilesAreMovedAsideAndReplacedWhileTheRecordStaysWhole) {
  const std::vector<DamageCase> cases = {
      {"truncated file", [](const std::string& good) { return good.substr(0, good.size() / 2); },
       "save file is not valid JSON", [](SaveData&) {}},
      {"binary garbage",
       [](const std::string&) { return std::string("\x00\xff\xfe\x89PNG\r\n\x1a\n\x00\x01", 13); },
       "save file is not valid JSON", [](SaveData&) {}},
      {"wrong member types",
       [](const std::string&) {
         // Only LevelIndex and Earing are usable here. 4294967296 is 2 to the power of 32, which
         // would turn into 0 if it were cut down to 32 bits, so it has to be rejected by range.
         return std::string(R"({"Coins": "lots", "LevelIndex": 7, "isSound": 1,
             "LevelsUnlocked": 4294967296, "Players": [{"playerName": 5}],
             "SummerFashionModeElements": {"Dress": [true, 0], "Earing": [false]},
             "ModeProps": {"isLocked": false}})");
       },
       "save file has members of the wrong type",
       [](SaveData& s) {
         // Good members of a damaged file are still taken over; the record is a merge of these and
         // of what memory held.
         s.LevelIndex = 7;
         s.SummerFashionModeElements.Earing = {false};
       }},
      {"empty file", [](const std::string&) { return std::string(); }, "save file is empty",
       [](SaveData&) {}},
      {"JSON array instead of object", [](const std::string&) { return std::string("[1, 2, 3]"); },
       "save file is not a JSON object (it holds an array)", [](SaveData&) {}},
      {"JSON text after the object",
       [](const std::string& good) { return good + "\n{}"; }, "save file is not valid JSON",
       [](SaveData&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh device and a fresh run each time, with a record in memory that differs from the
    // defaults, as when a screen changed it before the load.
    fs::remove_all(FolderPath());
    Storage::SetRoot(root_);
    SaveData::ResetForTesting();
    FillRecord(SaveData::Instance(), 3);
    Kite_SaveLoad::SaveProgress();
    const std::string goodFile = ReadFile(SavePath());
    const std::string damaged = c.content(goodFile);
    WriteFile(SavePath(), damaged);
    // Copied before the load, as the load starts from this record.
    SaveData expected = SaveData::Instance();
    c.expectedChange(expected);
    // Cleared so that the lines searched below come from this load alone.
    lines_.clear();

    Kite_SaveLoad::LoadProgress();

    // The record is whole: bad members kept their values in memory.
    SaveData now = SaveData::Instance();
    expected.hashOfSaveData = now.hashOfSaveData;  // the fresh save stamps a new digest
    EXPECT_EQ(now, expected);
    // The damaged copy is kept, byte for byte, and named in a clear log line.
    auto aside = FilesStartingWith("SavedGame.json.damaged-");
    // This has to stop the test on failure, because the next lines use the first entry.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), damaged);
    std::string line = LineContaining(c.logPart);
    EXPECT_NE(line, "") << "no line with: " << c.logPart;
    // The line must name the file that is really on disk, so that the copy can be found from the
    // log.
    EXPECT_NE(line.find("moved it to " + aside[0] + "; writing a fresh one"), std::string::npos) << line;
    // A fresh valid file, written from memory, with a matching digest.
    std::string fresh = ReadFile(SavePath());
    EXPECT_EQ(fresh, JsonText(ToJson(now)));
    EXPECT_EQ(Json::parse(fresh)["hashOfSaveData"].get<std::string>(), FipsSha256Hex(StrippedText(Json::parse(fresh))));
    // And the next run loads it cleanly.
    lines_.clear();
    // After the reset nothing is left in memory, so an equal record shows that the fresh file
    // holds all of it.
    SaveData::ResetForTesting();
    Kite_SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance(), now);
    EXPECT_TRUE(Logged(LogLevel::Info, "Game Load Successful --> " + SavePath()));
    EXPECT_EQ(lines_.size(), 1u);
  }
}

TEST_F(SaveStore, TwoDamagedFilesInTheSameMillisecondKeepBothCopies) {
  // Each round writes bad text over the fresh file that the load before it created. The rounds
  // follow each other at once, so names made from the time alone could collide, and a copy that
  // replaced another would lower the count.
  for (int i = 0; i < 3; ++i) {
    WriteFile(SavePath(), "not json " + std::to_string(i));
    Kite_SaveLoad::LoadProgress();
  }
  EXPECT_EQ(FilesStartingWith("SavedGame.json.damaged-").size(), 3u);
}

TEST_F(SaveStore, FailedWriteKeepsTheRecordAndTheNextSaveWritesEverything) {
  Kite_SaveLoad::LoadProgress();
  const std::string before = ReadFile(SavePath());
  const std::string path = SavePath();
  // The fault hits just this path. The lambda owns its copy of the path because it stays installed
  // after this statement.
  Files::SetWriteFault([path](const std::string& p) { return p == path; });
  SaveData::Instance().Coins = 5000;
  lines_.clear();

  Kite_SaveLoad::SaveProgress();
  EXPECT_EQ(SaveData::Instance().Coins, 5000);
  std::string line = LineContaining("could not save progress to " + path);
  EXPECT_NE(line, "");
  EXPECT_NE(line.find("injected write failure"), std::string::npos) << line;
  // The failure must be the first line logged, and an error; at() throws if nothing was logged at
  // all.
  EXPECT_EQ(lines_.at(0).level, LogLevel::Error);
  EXPECT_EQ(ReadFile(SavePath()), before);  // the old file is untouched

  // The coins are not set again. They reach the file because a save writes the whole record, so a
  // failed save loses nothing while the app keeps running.
  Files::SetWriteFault(nullptr);
  SaveData::Instance().LevelIndex = 3;
  Kite_SaveLoad::SaveProgress();
  Json file = ReadSaveJson();
  EXPECT_EQ(file["Coins"], 5000);
  EXPECT_EQ(file["LevelIndex"], 3);
  EXPECT_EQ(ReadFile(SavePath()), JsonText(ToJson(SaveData::Instance())));
}

TEST_F(SaveStore, FailedFirstWriteOnANewGameKeepsTheRecord) {
  // The fault covers every path, so no file can be written at all.
  Files::SetWriteFault([](const std::string&) { return true; });
  SaveData::Instance().Coins = 10;
  Kite_SaveLoad::LoadProgress();
  // Both lines appear, so the line about the new game does not by itself mean that a file exists.
  EXPECT_TRUE(Logged(LogLevel::Info, "New Game Creation Successful --> " + SavePath()));
  EXPECT_NE(LineContaining("could not save progress"), "");
  EXPECT_EQ(SaveData::Instance().Coins, 10);
  EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(SaveStore, SavePathThatIsAFolderIsLoggedAndTheRecordKept) {
  // A folder takes the place of the save file, and the file inside it would show whether anything
  // replaced or emptied it.
  fs::create_directory(SavePath());
  WriteFile(SavePath() + "/keep.txt", "something");
  FillRecord(SaveData::Instance());
  const SaveData before = SaveData::Instance();

  Kite_SaveLoad::LoadProgress();
  // The record is the same down to its empty hash, so this load did not stamp a digest.
  EXPECT_EQ(SaveData::Instance(), before);
  EXPECT_NE(LineContaining("is not a regular file"), "");

  Kite_SaveLoad::SaveProgress();
  EXPECT_NE(LineContaining("could not save progress to " + SavePath()), "");
  SaveData expected = before;
  // The digest may differ after a failed save, so it is taken over; all the other members must be
  // unchanged.
  expected.hashOfSaveData = SaveData::Instance().hashOfSaveData;
  EXPECT_EQ(SaveData::Instance(), expected);
  Kite_SaveLoad::DeleteProgress();
  EXPECT_TRUE(fs::is_directory(SavePath()));
  EXPECT_EQ(ReadFile(SavePath() + "/keep.txt"), "something");
  // A save that fails must also clear away its own temporary file.
  EXPECT_TRUE(FilesStartingWith("SavedGame.json.tmp-").empty());
}

TEST_F(SaveStore, UnreadableFileIsMovedAsideAndReplaced) {
  Kite_SaveLoad::SaveProgress();
  ASSERT_EQ(chmod(SavePath().c_str(), 0), 0);
  // Checks in the process that cannot read the file; returns the number of the failed check.
  auto check = [this]() -> int {
    // The file holds the default 2000 coins, so 64 after the load shows that the value in memory
    // was kept. The checks return numbers and are not expectations because they may run in a child
    // process, whose test results would not reach this one.
    SaveData::Instance().Coins = 64;
    Kite_SaveLoad::LoadProgress();
    if (SaveData::Instance().Coins != 64) return 1;
    if (LineContaining("cannot read save file").empty()) return 2;
    if (FilesStartingWith("SavedGame.json.damaged-").size() != 1) return 3;
    if (ReadSaveJson()["Coins"] != 64) return 4;
    return 0;
  };
  if (geteuid() != 0) {
    EXPECT_EQ(check(), 0);
    return;
  }
  // Root reads any file: run the load as an unprivileged user in a child process.
  for (const auto& e : fs::recursive_directory_iterator(root_)) {
    // Only folders are opened up. The child has to enter them, rename the old file and create a
    // new one, while the save file itself must stay unreadable.
    if (e.is_directory()) fs::permissions(e.path(), fs::perms::all);
  }
  // The loop does not visit the root itself, and mkdtemp creates it for its owner only.
  fs::permissions(root_, fs::perms::all);
  // The child works on its own copy of the record and of the captured lines; just the files and
  // the exit status are shared.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group has to change first, because after setuid the process no longer has the right to
    // change it. The status 90 lies apart from the check numbers 0 to 4 and means that the switch
    // failed.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
    // _exit skips destructors and exit handlers, so the child does not go on through the test's
    // teardown and delete the folder that the parent still uses.
    _exit(check());
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A child killed by a signal has no exit status, so this must hold before the status is read.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 90) GTEST_SKIP() << "cannot switch to an unprivileged user";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed check number";
}

TEST_F(SaveStore, LoadRemovesTemporariesLeftByAnInterruptedSave) {
  Kite_SaveLoad::SaveProgress();
  // The start of a file, as a save broken off halfway would leave it.
  WriteFile(SavePath() + ".tmp-123-0", "{\"Coi");
  // Another file in the same folder shows that the cleanup goes by name and does not sweep the
  // folder.
  WriteFile(FolderPath() + "/prefs.json", "{}");
  Kite_SaveLoad::LoadProgress();
  EXPECT_TRUE(FilesStartingWith("SavedGame.json.tmp-").empty());
  EXPECT_TRUE(fs::exists(FolderPath() + "/prefs.json"));
  // A leftover temporary is removed and not kept as a damaged save; the real file beside it is
  // intact.
  EXPECT_TRUE(FilesStartingWith("SavedGame.json.damaged").empty());
}

TEST_F(SaveStore, NonDurableWritesProduceTheSameFile) {
  FillRecord(SaveData::Instance());
  Kite_SaveLoad::SaveProgress();
  const std::string durable = ReadFile(SavePath());
  Kite_SaveLoad::SetDurableWrites(false);
  Kite_SaveLoad::SaveProgress();
  // The setting must not affect the content. The record is the same in both saves, so the digest
  // and every byte agree.
  EXPECT_EQ(ReadFile(SavePath()), durable);
}

}  // namespace
}  // namespace progress_test
