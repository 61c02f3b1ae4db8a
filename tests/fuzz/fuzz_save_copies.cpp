// Fuzzes the record and its previous copy together: the input is cut in two at its first 0xFF
// byte (a byte no JSON text holds); the first part becomes SavedGame.json, the second
// SavedGame.json.prev (a part that is the single byte 0xFE stands for a missing file). Then
// LoadProgress. Nothing may be lost: every file not used as it stands is kept aside byte for
// byte, at most one notice is raised, the record file is the serialiser's text of the record in
// memory, and a second load of it changes nothing and says nothing. Leans on Kite_SaveLoad.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/device/Notice.h"
#include "platform/storage/Files.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

namespace {

// Names of the damaged copies kept beside the record, with their contents.
std::map<std::string, std::string> Aside(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) out[name] = Files::ReadAll(e.path().string()).value_or("?");
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpStorage();
  Kite_SaveLoad::ForgetFilePath();
  Kite_SaveLoad::SetDurableWrites(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = Storage::PersistentDataPath();
  const std::string& path = Kite_SaveLoad::FilePath();
  const std::string prev = Kite_SaveLoad::PreviousPath();
  fuzz::EmptyFolder(dir);
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\xff');
  const std::string parts[2] = {input.substr(0, cut), cut == std::string::npos ? std::string("\xfe") : input.substr(cut + 1)};
  const std::string* files[2] = {&path, &prev};
  for (int i = 0; i < 2; ++i)
    if (parts[i] != "\xfe") fuzz::Check(Files::WriteAll(*files[i], parts[i]), "cannot write an input file");

  SaveData::ResetForTesting();
  Notice::Reset();
  Kite_SaveLoad::LoadProgress();

  fuzz::Check(Notice::History().size() <= 1, "one load raised more than one notice");
  // Every input is still there: used as it stands, or kept aside unchanged.
  const auto aside = Aside(dir);
  fuzz::Check(aside.size() <= 2, "more files were moved aside than there were");
  for (int i = 0; i < 2; ++i) {
    if (parts[i] == "\xfe") continue;
    bool kept = Files::ReadAll(*files[i]).value_or("\x01") == parts[i];
    for (const auto& [name, content] : aside) kept = kept || content == parts[i];
    fuzz::Check(kept, i == 0 ? "the record's bytes were lost" : "the previous copy's bytes were lost");
  }
  // The record on disk is the one in memory.
  const SaveData loaded = SaveData::Instance();
  auto text = Files::ReadAll(path);
  fuzz::Check(text.has_value(), "the load left no record file");
  if (!aside.empty() || parts[0] == "\xfe")
    fuzz::Check(*text == JsonText(ToJson(loaded)), "the rewritten record is not the record in memory", *text);

  // A second start loads the same record without a word.
  SaveData::ResetForTesting();
  Notice::Reset();
  Kite_SaveLoad::LoadProgress();
  fuzz::Check(SaveData::Instance() == loaded, "the record written at the first load does not load back", *text);
  fuzz::Check(Notice::History().empty(), "a record the game wrote itself raised a notice");
  fuzz::Check(Aside(dir) == aside, "a file the game wrote itself was moved aside");
  return 0;
}
