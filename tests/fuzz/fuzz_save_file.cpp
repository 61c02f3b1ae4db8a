// Fuzzes SavedGame.json: LoadProgress from arbitrary bytes, then SaveProgress. The record must
// stay whole: a damaged file is kept byte for byte, and the save writes the serialiser's exact
// text, with a matching digest, that loads back to the same record. Leans on Kite_SaveLoad.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/storage/Files.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

namespace {

using Json = nlohmann::ordered_json;

// A record unlike anything a file would hold, so that a member the load failed to replace shows.
SaveData Poisoned() {
  SaveData r;
  r.RemoveAds = true;
  r.LevelIndex = -101;
  r.LevelsUnlocked = -102;
  r.EventsUnlocked = -103;
  r.SelectedAvatar = -104;
  r.ProfileName = "poison";
  r.ProfileCreated = true;
  r.isSound = r.isMusic = r.isVibration = r.isRightControls = false;
  r.Coins = -105;
  r.Players = {PlayerProps{"p", -1, -2, -3, false}};
  r.ModeProps = {::ModeProps{false}, ::ModeProps{false}, ::ModeProps{true}};
  for (auto name : SummerFashionModeElements::Names()) *r.SummerFashionModeElements.List(name) = {false, true, false};
  for (auto name : TrendyDressUpModeElements::Names()) *r.TrendyDressUpModeElements.List(name) = {true, false};
  for (auto name : StyleFashionModeElements::Names()) *r.StyleFashionModeElements.List(name) = {false};
  for (auto name : PakistanOutfitsModeElements::Names()) *r.PakistanOutfitsModeElements.List(name) = {true, true};
  r.hashOfSaveData = "poison";
  return r;
}

std::string Damaged(const std::string& dir) {
  std::string found;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) {
      fuzz::Check(found.empty(), "one load moved more than one file aside");
      found = e.path().string();
    }
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpStorage();
  Kite_SaveLoad::ForgetFilePath();
  Kite_SaveLoad::SetDurableWrites(false);  // the rename still happens; only the fsyncs go
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = Storage::PersistentDataPath();
  const std::string& path = Kite_SaveLoad::FilePath();
  fuzz::EmptyFolder(dir);
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzz::Check(Files::WriteAll(path, input), "cannot write the input file");

  SaveData::ResetForTesting();
  Kite_SaveLoad::LoadProgress();

  // Nothing is lost: a file that was not used as it stands is kept aside unchanged.
  const std::string aside = Damaged(dir);
  if (!aside.empty()) {
    auto kept = Files::ReadAll(aside);
    fuzz::Check(kept && *kept == input, "the damaged file was not kept byte for byte");
  } else {
    auto still = Files::ReadAll(path);
    fuzz::Check(still && *still == input, "a clean file was changed by loading it");
  }

  const SaveData loaded = SaveData::Instance();
  Kite_SaveLoad::SaveProgress();
  const SaveData saved = SaveData::Instance();
  SaveData expect = loaded;
  expect.hashOfSaveData = saved.hashOfSaveData;
  fuzz::Check(saved == expect, "saving changed a member other than hashOfSaveData");

  auto text = Files::ReadAll(path);
  fuzz::Check(text.has_value(), "the save wrote no file");
  fuzz::Check(*text == JsonText(ToJson(saved)), "the file is not the serialiser's text of the record", *text);
  const std::string digest = Kite_SaveLoad::HashGenerator(JsonText(ToDigestJson(saved)));
  fuzz::Check(saved.hashOfSaveData == digest, "the digest in memory does not match the record");

  // Load it back over a record that differs in every member.
  SaveData::Instance() = Poisoned();
  Kite_SaveLoad::LoadProgress();
  fuzz::Check(SaveData::Instance() == saved, "the saved file does not load back to the same record", *text);
  fuzz::Check(Damaged(dir) == aside, "a file the game wrote itself was treated as damaged", *text);
  return 0;
}
