// The progress record, its constructors, lock records and JSON form.
#include "ProgressTestSupport.h"

namespace progress_test {
namespace {

// The same defaults stand in kNewPlayerFile in the save store's tests, and kNewPlayerDigest is
// computed over them, so changing one here means changing both there.
TEST(SaveDataRecord, ANewRecordHasTheNewPlayersDefaults) {
  SaveData s;
  EXPECT_FALSE(s.RemoveAds);
  EXPECT_EQ(s.LevelIndex, 0);
  EXPECT_EQ(s.LevelsUnlocked, 1);
  EXPECT_EQ(s.EventsUnlocked, 0);
  EXPECT_EQ(s.SelectedAvatar, 0);
  EXPECT_EQ(s.ProfileName, "");
  EXPECT_FALSE(s.ProfileCreated);
  EXPECT_TRUE(s.isSound);
  EXPECT_TRUE(s.isMusic);
  EXPECT_TRUE(s.isVibration);
  EXPECT_TRUE(s.isRightControls);
  EXPECT_EQ(s.Coins, 2000);
  EXPECT_TRUE(s.Players.empty());
  EXPECT_TRUE(s.ModeProps.empty());
  EXPECT_EQ(s.hashOfSaveData, "");
  // The lock records are separate types that share Names() and List(), so a generic lambda serves
  // all four.
  auto allEmpty = [](const auto& record) {
    for (auto name : record.Names()) {
      if (!record.List(name)->empty()) return false;
    }
    return true;
  };
  EXPECT_TRUE(allEmpty(s.SummerFashionModeElements));
  EXPECT_TRUE(allEmpty(s.TrendyDressUpModeElements));
  EXPECT_TRUE(allEmpty(s.StyleFashionModeElements));
  EXPECT_TRUE(allEmpty(s.PakistanOutfitsModeElements));
  // New entries start locked. A list entry read from JSON without its isLocked key relies on this.
  EXPECT_TRUE(PlayerProps{}.isLocked);
  EXPECT_TRUE(ModeProps{}.isLocked);
}

TEST(SaveDataRecord, InstanceIsCreatedOnceAndResetByTheTestHook) {
  // This test has no fixture, and the instance is shared by the whole process, so an earlier test
  // may have left values in it.
  SaveData::ResetForTesting();
  SaveData& a = SaveData::Instance();
  a.Coins = 5;
  EXPECT_EQ(&SaveData::Instance(), &a);
  EXPECT_EQ(SaveData::Instance().Coins, 5);
  SaveData::ResetForTesting();
  // The record is fetched anew and not read through a, so the check does not depend on the old
  // reference outliving the reset.
  EXPECT_EQ(SaveData::Instance().Coins, 2000);
}

TEST(SaveDataRecord, FourteenArgumentConstructorKeepsTheFiveDefaults) {
  SaveData s;
  // The source is filled with values away from the defaults, so a constructor that copied one of
  // the five members by mistake would be caught. The hash needs its own line because FillRecord
  // leaves it alone.
  FillRecord(s);
  s.hashOfSaveData = "abc";
  SaveData c(s.RemoveAds, s.LevelsUnlocked, s.EventsUnlocked, s.Coins, s.isSound, s.isMusic,
             s.isVibration, s.isRightControls, s.Players, s.ModeProps, s.SummerFashionModeElements,
             s.TrendyDressUpModeElements, s.StyleFashionModeElements, s.PakistanOutfitsModeElements);
  EXPECT_EQ(c.LevelIndex, 0);
  EXPECT_EQ(c.SelectedAvatar, 0);
  EXPECT_EQ(c.ProfileName, "");
  EXPECT_FALSE(c.ProfileCreated);
  EXPECT_EQ(c.hashOfSaveData, "");
  EXPECT_EQ(c.RemoveAds, s.RemoveAds);
  EXPECT_EQ(c.LevelsUnlocked, s.LevelsUnlocked);
  EXPECT_EQ(c.EventsUnlocked, s.EventsUnlocked);
  EXPECT_EQ(c.Coins, s.Coins);
  EXPECT_EQ(c.isSound, s.isSound);
  EXPECT_EQ(c.isMusic, s.isMusic);
  EXPECT_EQ(c.isVibration, s.isVibration);
  EXPECT_EQ(c.isRightControls, s.isRightControls);
  EXPECT_EQ(c.Players, s.Players);
  EXPECT_EQ(c.ModeProps, s.ModeProps);
  EXPECT_EQ(c.SummerFashionModeElements, s.SummerFashionModeElements);
  EXPECT_EQ(c.TrendyDressUpModeElements, s.TrendyDressUpModeElements);
  EXPECT_EQ(c.StyleFashionModeElements, s.StyleFashionModeElements);
  EXPECT_EQ(c.PakistanOutfitsModeElements, s.PakistanOutfitsModeElements);
}

TEST(SaveDataRecord, DigestRecordIsTheFourteenArgumentRecordWithoutCopying) {
  SaveData s;
  FillRecord(s);
  // An old hash must not reach the digest text: the digest would then depend on the digest before
  // it, and saving an unchanged record twice would give two different values.
  s.hashOfSaveData = "stale";
  SaveData c(s.RemoveAds, s.LevelsUnlocked, s.EventsUnlocked, s.Coins, s.isSound, s.isMusic,
             s.isVibration, s.isRightControls, s.Players, s.ModeProps, s.SummerFashionModeElements,
             s.TrendyDressUpModeElements, s.StyleFashionModeElements, s.PakistanOutfitsModeElements);
  // The members appended after the hash stay out of the digest, so that it covers what a build
  // before them covered.
  Json whole = ToJson(c);
  for (const char* appended :
       {"DailyLastClaim", "DailyStreak", "CollectionsCompleted", "VariantsOwned", "VariantsWorn"})
    whole.erase(appended);
  // The texts are compared, not the objects, because the digest is taken over text: key order and
  // indentation count as much as the values.
  EXPECT_EQ(JsonText(ToDigestJson(s)), JsonText(whole));
}

// Reads the static name list of a lock record type into strings, so that lists compare by content
// and print readably when a check fails.
template <class T>
std::vector<std::string> NamesOf() {
  std::vector<std::string> out;
  for (auto n : T::Names()) out.emplace_back(n);
  return out;
}

// The order is part of the file format: the categories are written in this order and the digest
// covers the text. The spellings are file keys too. If "Earing" were renamed, the key in existing
// saves would become unknown and be ignored, and the list would keep its value in memory.
TEST(SaveDataRecord, LockRecordsListTheirCategoriesInRecordOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(NamesOf<SummerFashionModeElements>(),
            (V{"Dress", "Earing", "Necklace", "Handthing", "Shoes", "Hair", "Lips", "Eyeshade",
               "Blush", "Cap", "Eyebrow", "Bangle"}));
  EXPECT_EQ(NamesOf<TrendyDressUpModeElements>(),
            (V{"Dress", "Earing", "Necklace", "Top", "Shoes", "Hair", "Lips", "Eyeshade", "Blush",
               "Cap", "Eyebrow", "Glasses", "Bottom"}));
  EXPECT_EQ(NamesOf<StyleFashionModeElements>(),
            (V{"Dress", "Earing", "Necklace", "Top", "Shoes", "Hair", "Lips", "Eyeshade", "Blush",
               "Bangle", "Eyebrow", "Bag", "Bottom", "Bouqet", "Crown"}));
  EXPECT_EQ(NamesOf<PakistanOutfitsModeElements>(),
            (V{"Dress", "Earing", "Necklace", "Shoes", "Hair", "Lips", "Eyeshade", "Blush",
               "Nosepin", "Eyebrow", "Bag", "Crown"}));
}

TEST(SaveDataRecord, ListReachesTheNamedMember) {
  StyleFashionModeElements r;
  EXPECT_EQ(r.List("Dress"), &r.Dress);
  EXPECT_EQ(r.List("Bouqet"), &r.Bouqet);
  EXPECT_EQ(r.List("Crown"), &r.Crown);
  // A category of another lock record and a name in the wrong case both give null, so a caller
  // with a name from outside must check before it dereferences.
  EXPECT_EQ(r.List("Nosepin"), nullptr);
  EXPECT_EQ(r.List("dress"), nullptr);
  const PakistanOutfitsModeElements p;
  EXPECT_EQ(p.List("Nosepin"), &p.Nosepin);
  SummerFashionModeElements s;
  // The pointer leads to the member itself, not to a copy, so a change through it is a change of
  // the record.
  s.List("Handthing")->push_back(true);
  EXPECT_EQ(s.Handthing, std::vector<bool>{true});
}

TEST(SaveDataJson, KeysFollowRecordOrder) {
  SaveData s;
  FillRecord(s);
  // The ordered Json type is needed here; the library's default object type sorts its keys by name
  // and would hide the record's order.
  Json j = ToJson(s);
  std::vector<std::string> keys;
  for (auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "RemoveAds", "LevelIndex", "LevelsUnlocked", "EventsUnlocked", "SelectedAvatar",
                      "ProfileName", "ProfileCreated", "isSound", "isMusic", "isVibration",
                      "isRightControls", "Coins", "Players", "ModeProps", "SummerFashionModeElements",
                      "TrendyDressUpModeElements", "StyleFashionModeElements",
                      "PakistanOutfitsModeElements", "hashOfSaveData", "DailyLastClaim", "DailyStreak",
                      "CollectionsCompleted", "VariantsOwned", "VariantsWorn"}));
  std::vector<std::string> playerKeys;
  for (auto& [k, v] : j["Players"][0].items()) playerKeys.push_back(k);
  EXPECT_EQ(playerKeys, (std::vector<std::string>{"playerName", "playerHealth", "playerDamage",
                                                   "playerRange", "isLocked"}));
  std::vector<std::string> lockKeys;
  for (auto& [k, v] : j["StyleFashionModeElements"].items()) lockKeys.push_back(k);
  EXPECT_EQ(lockKeys, NamesOf<StyleFashionModeElements>());
}

TEST(SaveDataJson, RoundTripRestoresEveryMember) {
  SaveData s;
  FillRecord(s);
  // FillRecord leaves the hash empty, so without this line a round trip that lost the hash would
  // still pass.
  s.hashOfSaveData = std::string(64, 'a');
  SaveData back;
  std::string problems;
  // The record goes through its text and the parser, not just through a JSON object, so escaping
  // and number formatting are covered as well.
  EXPECT_TRUE(OverwriteFromJson(back, Json::parse(JsonText(ToJson(s))), &problems)) << problems;
  EXPECT_EQ(back, s);
}

TEST(SaveDataJson, OverwriteKeepsAbsentMembersAndIgnoresUnknownKeys) {
  // The values in memory differ from the defaults, so a member that is kept can be told from one
  // that is reset.
  SaveData s;
  s.Coins = 777;
  s.SummerFashionModeElements.Dress = {true, true};
  s.SummerFashionModeElements.Cap = {false};
  Json j = Json::parse(R"({"LevelIndex": 4, "Unknown": [1, 2], "SummerFashionModeElements":
                           {"Dress": [false], "NotACategory": true}})");
  std::string problems;
  // Unknown keys, at the top or inside a lock record, are not problems: the call still returns
  // true.
  EXPECT_TRUE(OverwriteFromJson(s, j, &problems)) << problems;
  EXPECT_EQ(s.Coins, 777);
  EXPECT_EQ(s.LevelIndex, 4);
  // A list that is present replaces the old one whole: two entries in memory and one in the JSON
  // leave one. Cap, absent from the same object, keeps its entry.
  EXPECT_EQ(s.SummerFashionModeElements.Dress, std::vector<bool>{false});
  EXPECT_EQ(s.SummerFashionModeElements.Cap, std::vector<bool>{false});
}

TEST(SaveDataJson, ListEntriesMissingKeysTakeNewEntryDefaults) {
  SaveData s;
  // Unlike members of the record, list entries are not merged with what memory holds. The two old
  // players give way to one, whose missing health and damage become 0 and not the old 1, and whose
  // lock becomes true and not the old false.
  s.Players = {PlayerProps{"Old", 1, 1, 1, false}, PlayerProps{"Older", 2, 2, 2, false}};
  Json j = Json::parse(R"({"Players": [{"playerName": "Ava", "playerRange": 9}],
                           "ModeProps": [{}, {"isLocked": false}]})");
  std::string problems;
  EXPECT_TRUE(OverwriteFromJson(s, j, &problems)) << problems;
  ASSERT_EQ(s.Players.size(), 1u);
  EXPECT_EQ(s.Players[0], (PlayerProps{"Ava", 0, 0, 9, true}));
  EXPECT_EQ(s.ModeProps, (std::vector<ModeProps>{ModeProps{true}, ModeProps{false}}));
}

TEST(SaveDataJson, WrongTypedMembersKeepTheirValuesAndAreReported) {
  SaveData s;
  FillRecord(s);
  const SaveData before = s;
  // 2147483648 and -2147483649 lie one step outside the 32-bit range. A 1 is not taken for true,
  // nor a numeric string for a number. One bad entry rejects its whole list, so Dress stays as it
  // was while Cap, in the same object, is loaded.
  Json j = Json::parse(R"({
      "RemoveAds": "yes", "LevelIndex": 2.5, "LevelsUnlocked": 2147483648,
      "EventsUnlocked": -2147483649, "SelectedAvatar": 9, "ProfileName": 12,
      "ProfileCreated": 1, "isSound": null, "Coins": "999999",
      "Players": [{"playerName": "x", "playerHealth": "strong"}],
      "ModeProps": [true],
      "SummerFashionModeElements": {"Dress": [true, 1], "Cap": [true, true, true]},
      "TrendyDressUpModeElements": [],
      "hashOfSaveData": false})");
  std::string problems;
  // False means that something was skipped, not that nothing changed: the good members are applied
  // all the same.
  EXPECT_FALSE(OverwriteFromJson(s, j, &problems));
  SaveData expected = before;
  expected.SelectedAvatar = 9;                              // the one good scalar
  expected.SummerFashionModeElements.Cap = {true, true, true};  // the one good list
  EXPECT_EQ(s, expected);
  // Each rejected member is reported under its own name, with a dot before a category inside a
  // lock record.
  for (const char* name : {"RemoveAds", "LevelIndex", "LevelsUnlocked", "EventsUnlocked", "ProfileName",
                           "ProfileCreated", "isSound", "Coins", "Players", "ModeProps",
                           "SummerFashionModeElements.Dress", "TrendyDressUpModeElements",
                           "hashOfSaveData"}) {
    EXPECT_NE(problems.find(std::string(name) + ": expected"), std::string::npos) << name << " in " << problems;
  }
  EXPECT_NE(problems.find("outside the 32-bit range"), std::string::npos) << problems;
}

TEST(SaveDataJson, IntegersAtTheEdgesOfThe32BitRangeLoad) {
  SaveData s;
  std::string problems;
  // The counterpart of the test above: the last values inside the range are accepted without a
  // report.
  EXPECT_TRUE(OverwriteFromJson(s, Json::parse(R"({"Coins": 2147483647, "LevelIndex": -2147483648})"), &problems));
  EXPECT_EQ(s.Coins, 2147483647);
  // The literal is a minus applied to 2147483648, which does not fit an int and so has a wider
  // type; the comparison does not overflow.
  EXPECT_EQ(s.LevelIndex, -2147483648);
}

TEST(SaveDataJson, NonObjectChangesNothing) {
  SaveData s;
  s.Coins = 42;
  std::string problems;
  EXPECT_FALSE(OverwriteFromJson(s, Json::parse("[1, 2]"), &problems));
  EXPECT_EQ(s.Coins, 42);
  EXPECT_NE(problems.find("expected a JSON object"), std::string::npos);
}

TEST(SaveDataJson, InvalidUtf8InAStringDoesNotBreakSerialisation) {
  SaveData s;
  // The explicit length covers the three letters and two bytes that can never occur in UTF-8. The
  // library's dump throws on such bytes by default, so JsonText has to ask for replacement, or a
  // bad name would stop every save.
  s.ProfileName = std::string("bad\xff\xfe", 5);
  std::string text = JsonText(ToJson(s));
  Json parsed;
  EXPECT_NO_THROW(parsed = Json::parse(text));
  // Each bad byte becomes one replacement character, and the letters before them survive.
  EXPECT_EQ(parsed["ProfileName"], "bad\uFFFD\uFFFD");
}

}  // namespace
}  // namespace progress_test
