// The save store.
#include "progress/Kite_SaveLoad.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Sha256.h"
#include "platform/storage/Storage.h"
#include "progress/SaveData.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kFileName = "SavedGame.json";
bool g_durable = true;

// "20250102T030405.678Z" (UTC), for the name of a damaged file moved aside.
std::string TimeStamp() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&secs, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &utc);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(millis));
  return out;
}

std::string DamagedPath(const std::string& path) {
  std::string base = path + ".damaged-" + TimeStamp();
  std::string candidate = base;
  for (int n = 2; Files::Exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

// Removes "SavedGame.json.tmp-*" files that a save killed half-way left behind. They are never
// the save file itself (that is only ever replaced by a rename), so they are safe to remove.
void RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path file(path);
  std::string prefix = file.filename().string() + ".tmp-";
  std::error_code ec;
  fs::directory_iterator it(file.parent_path(), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0 && Files::IsRegularFile(it->path().string())) {
      Files::Delete(it->path().string());
    }
  }
}

// The file could not be used: keep it for inspection, and write the record in memory in its place.
void MoveAsideAndRewrite(const std::string& path, const std::string& reason) {
  std::string aside = DamagedPath(path);
  std::string error;
  if (Files::Move(path, aside, &error)) {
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
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    *reason = std::string("save file is not valid JSON (") + e.what() + ")";
    return std::nullopt;
  }
}
}  // namespace

std::string Kite_SaveLoad::filePath;

const std::string& Kite_SaveLoad::FilePath() {
  if (filePath.empty()) filePath = (std::filesystem::path(Storage::PersistentDataPath()) / kFileName).string();
  return filePath;
}

void Kite_SaveLoad::RecomputeFilePathForTests() { filePath.clear(); }

void Kite_SaveLoad::SetDurableWrites(bool durable) { g_durable = durable; }

std::string Kite_SaveLoad::HashGenerator(std::string_view text) { return Sha256Hex(text); }

void Kite_SaveLoad::SaveProgress() {
  SaveData& shared = SaveData::Instance();
  // Steps 1-3: the hashing record (the fourteen-argument constructor's record) is written as
  // text straight from the shared record's members; nothing is copied.
  shared.hashOfSaveData = HashGenerator(RecordText(shared, true));
  // Step 4.
  std::string text = RecordText(shared, false);
  // Step 5, crash-safe.
  const std::string& path = FilePath();
  std::string error;
  if (!Files::WriteAtomic(path, text, &error, g_durable)) {
    Debug::LogError("could not save progress to " + path + " (" + error +
                    "); the progress stays in memory and the next save tries again");
  }
}

void Kite_SaveLoad::LoadProgress() {
  const std::string& path = FilePath();
  RemoveStaleTemporaries(path);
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
  std::optional<std::string> text = Files::ReadAll(path, &error);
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
