// The save store.
#include "progress/Kite_SaveLoad.h"

#include <filesystem>
#include <optional>

#include "platform/codecs/JsonInput.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Sha256.h"
#include "platform/storage/Storage.h"
#include "progress/SaveData.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kFileName = "SavedGame.json";
// A real save is a few kilobytes; anything this large is not one, and reading it whole would
// cost its size many times over in parsed form.
constexpr size_t kMaxSaveBytes = size_t{8} << 20;
bool g_durable = true;

// The file could not be used: keep it for inspection, and write the record in memory in its place.
void MoveAsideAndRewrite(const std::string& path, const std::string& reason) {
  std::string aside, error;
  if (Files::MoveAside(path, &aside, &error)) {
    Debug::LogWarning(reason + "; moved it to " + aside + "; writing a fresh one");
  } else {
    Debug::LogWarning(reason + "; could not move it aside (" + error + "); writing a fresh one over it");
  }
  Kite_SaveLoad::SaveProgress();
}

// Parses the text; on failure returns nullopt with the reason.
std::optional<Json> Parse(const std::string& text, std::string* reason) {
  if (text.empty()) {
    *reason = "save file is empty";
    return std::nullopt;
  }
  std::string why;
  std::optional<Json> json = ParseJsonInput<Json>(text, &why);
  if (!json) *reason = "save file is " + why;
  return json;
}
}  // namespace

std::string Kite_SaveLoad::filePath;

const std::string& Kite_SaveLoad::FilePath() {
  if (filePath.empty()) filePath = (std::filesystem::path(Storage::PersistentDataPath()) / kFileName).string();
  return filePath;
}

void Kite_SaveLoad::ForgetFilePath() { filePath.clear(); }

void Kite_SaveLoad::SetDurableWrites(bool durable) { g_durable = durable; }

std::string Kite_SaveLoad::HashGenerator(std::string_view text) { return Sha256Hex(text); }

void Kite_SaveLoad::SaveProgress() {
  SaveData& shared = SaveData::Instance();
  // The digest covers the hashing record (the fourteen-argument constructor's record), written as
  // text straight from the shared record's members; nothing is copied.
  shared.hashOfSaveData = HashGenerator(RecordText(shared, true));
  // The file's text, with the new digest in it.
  std::string text = RecordText(shared, false);
  // Written crash-safely: the old file stays whole until the new one is complete.
  const std::string& path = FilePath();
  std::string error;
  if (!Files::WriteAtomic(path, text, &error, g_durable)) {
    Debug::LogError("could not save progress to " + path + " (" + error +
                    "); the progress stays in memory and the next save tries again");
  }
}

void Kite_SaveLoad::LoadProgress() {
  const std::string& path = FilePath();
  Files::RemoveStaleTemporaries(path);
  if (!Files::Exists(path)) {
    Debug::Log("New Game Creation Successful --> " + path);
    SaveProgress();
    return;
  }
  if (!Files::IsRegularFile(path)) {
    Debug::LogError("save path " + path +
                    " is not a regular file (a folder?); progress cannot be loaded from or saved "
                    "there; keeping the progress in memory");
    return;
  }
  std::string error;
  std::optional<std::string> text = Files::ReadAll(path, &error, kMaxSaveBytes);
  if (!text) {
    MoveAsideAndRewrite(path, "cannot read save file (" + error + ")");
    return;
  }
  std::string reason;
  std::optional<Json> json = Parse(*text, &reason);
  if (!json) {
    MoveAsideAndRewrite(path, reason);
    return;
  }
  if (!json->is_object()) {
    MoveAsideAndRewrite(path, std::string("save file is not a JSON object (it holds ") +
                                  (json->is_array() ? "an array" : json->type_name()) + ")");
    return;
  }
  std::string problems;
  bool clean = OverwriteFromJson(SaveData::Instance(), *json, &problems);
  Debug::Log("Game Load Successful --> " + path);
  if (!clean) {
    MoveAsideAndRewrite(path, "save file has members of the wrong type (" + problems +
                                  "); they keep their values in memory");
  }
}

void Kite_SaveLoad::DeleteProgress() {
  const std::string& path = FilePath();
  if (Files::IsRegularFile(path)) Files::Delete(path);
}
