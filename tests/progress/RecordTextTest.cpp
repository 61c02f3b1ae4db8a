// The record's text written straight from its members is byte for byte the serialiser's text of
// its JSON object, for the file and for the digest, whatever the record holds.
// Leans on the progress fixture's FillRecord; builds the JSON objects only to compare.
#include "ProgressTestSupport.h"

namespace progress_test {
namespace {

void ExpectSameText(const SaveData& r) {
  EXPECT_EQ(RecordText(r, false), JsonText(ToJson(r)));
  EXPECT_EQ(RecordText(r, true), JsonText(ToDigestJson(r)));
}

TEST(RecordText, ANewPlayersRecordReadsAsTheSerialiserWritesIt) { ExpectSameText(SaveData()); }

TEST(RecordText, AFilledRecordReadsAsTheSerialiserWritesIt) {
  SaveData r;
  FillRecord(r);
  r.hashOfSaveData = std::string(64, 'a');
  ExpectSameText(r);
}

TEST(RecordText, StringsNeedingEscapesOrRepairReadAsTheSerialiserWritesThem) {
  const std::string names[] = {"",           "plain",           "quote \" and \\ back",  "tab\tline\nreturn\r",
                               "bell\x07",   "Zoë ✨",          std::string("nul\0x", 5), "bad \xff\xfe utf-8",
                               "cut \xe2\x9c", "\x7f delete", "slash / stays"};
  for (const std::string& name : names) {
    SaveData r;
    r.ProfileName = name;
    r.hashOfSaveData = name;
    r.Players = {PlayerProps{name, 1, 2, 3, true}};
    ExpectSameText(r);
  }
}

TEST(RecordText, ExtremeNumbersAndEmptyListsReadAsTheSerialiserWritesThem) {
  SaveData r;
  r.Coins = std::numeric_limits<int32_t>::min();
  r.LevelIndex = std::numeric_limits<int32_t>::max();
  r.SelectedAvatar = -1;
  r.ModeProps = {ModeProps{true}};
  r.SummerFashionModeElements.Dress = {true};
  r.PakistanOutfitsModeElements.Crown = {false, false};
  ExpectSameText(r);
}

}  // namespace
}  // namespace progress_test
