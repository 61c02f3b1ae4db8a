// The save store.
#include "progress/Kite_SaveLoad.h"

#include <filesystem>
#include <optional>

#include "platform/codecs/JsonInput.h"
#include "platform/device/Notice.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#ifdef __EMSCRIPTEN__
#include "platform/storage/PageStorage.h"
#endif
#include "platform/storage/Sha256.h"
#include "platform/storage/Storage.h"
#include "progress/SaveData.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kFileName = "SavedGame.json";
constexpr const char* kPreviousSuffix = ".prev";
// A real save is a few kilobytes; anything this large is not one, and reading it whole would
// cost its size many times over in parsed form.
constexpr size_t kMaxSaveBytes = size_t{8} << 20;
bool g_durable = true;

constexpr const char* kRestoredNotice =
    "Your last save could not be read; your progress from a moment earlier was restored";
constexpr const char* kNewGameNotice = "Your saved progress could not be read; a new game was started";
constexpr const char* kCannotSaveNotice = "Progress can't be saved right now: the device's storage is full or blocked";
constexpr const char* kSavingAgainNotice = "Progress is being saved again";
bool g_failing = false;  // the last save failed; the player was told
constexpr const char* kPartNotice = "Part of your last save could not be read; the rest of your progress was kept";

// One copy of the record on disk, read into a candidate record (the one in memory, overwritten
// by what the file holds) without touching the shared one.
struct Reading {
  enum class State { Missing, NotAFile, Unusable, Partial, Whole } state = State::Missing;
  SaveData record;
  std::string reason;  // why it is not Whole
};

Reading Read(const std::string& path) {
  Reading r;
  if (!Files::Exists(path)) return r;
  if (!Files::IsRegularFile(path)) {
    r.state = Reading::State::NotAFile;
    return r;
  }
  r.state = Reading::State::Unusable;
  std::string error;
  std::optional<std::string> text = Files::ReadAll(path, &error, kMaxSaveBytes);
  if (!text) {
    r.reason = "cannot read save file (" + error + ")";
    return r;
  }
  if (text->empty()) {
    r.reason = "save file is empty";
    return r;
  }
  std::string why;
  std::optional<Json> json = ParseJsonInput<Json>(*text, &why);
  if (!json) {
    r.reason = "save file is " + why;
    return r;
  }
  if (!json->is_object()) {
    r.reason = std::string("save file is not a JSON object (it holds ") +
               (json->is_array() ? "an array" : json->type_name()) + ")";
    return r;
  }
  r.record = SaveData::Instance();
  std::string problems;
  if (OverwriteFromJson(r.record, *json, &problems)) {
    r.state = Reading::State::Whole;
  } else {
    r.state = Reading::State::Partial;
    r.reason = "save file has members of the wrong type (" + problems + "); they keep their values in memory";
  }
  return r;
}

bool Damaged(const Reading& r) { return r.state == Reading::State::Unusable || r.state == Reading::State::Partial; }

// The file could not be used: keep it for inspection under a name of its own.
void MoveAside(const std::string& path, const std::string& reason, const char* instead) {
  std::string aside, error;
  if (Files::MoveAside(path, &aside, &error)) {
    Debug::LogWarning(reason + "; moved it to " + aside + "; " + instead);
  } else {
    Debug::LogWarning(reason + "; could not move it aside (" + error + "); " + instead + " over it");
  }
}
}  // namespace

std::string Kite_SaveLoad::filePath;

const std::string& Kite_SaveLoad::FilePath() {
  if (filePath.empty()) filePath = (std::filesystem::path(Storage::PersistentDataPath()) / kFileName).string();
  return filePath;
}

void Kite_SaveLoad::ForgetFilePath() {
  filePath.clear();
  g_failing = false;
}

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
  // The record being replaced becomes the second copy, which a load falls back on when this
  // one cannot be read. The write below flushes both renames of the folder at once.
  if (Files::IsRegularFile(path) && !Files::KeepCopy(path, PreviousPath(), &error, g_durable)) {
    Debug::LogWarning("could not keep the previous save as " + PreviousPath() + " (" + error +
                      "); saving without a second copy");
  }
  if (!Files::WriteAtomic(path, text, &error, g_durable)) {
    Debug::LogError("could not save progress to " + path + " (" + error +
                    "); the progress stays in memory and the next save tries again");
    // Told once per run of failures, and again when a save works.
    if (!g_failing) Notice::Show(kCannotSaveNotice);
    g_failing = true;
  } else if (g_failing) {
    g_failing = false;
    Notice::Show(kSavingAgainNotice);
  }
}

void Kite_SaveLoad::LoadProgress() {
#ifdef __EMSCRIPTEN__
  // A database that answers after the game started on memory brings the player's own record.
  static bool listening = false;
  if (!listening) {
    listening = true;
    PageStorage::SetArrivedListener([] { LoadProgress(); });
  }
#endif
  const std::string& path = FilePath();
  const std::string previous = PreviousPath();
  Files::RemoveStaleTemporaries(path);
  Files::RemoveStaleTemporaries(previous);
  Reading main = Read(path);
  if (main.state == Reading::State::NotAFile) {
    Debug::LogError("save path " + path +
                    " is not a regular file (a folder?); progress cannot be loaded from or saved "
                    "there; keeping the progress in memory");
    return;
  }
  if (main.state == Reading::State::Whole) {
    SaveData::Instance() = std::move(main.record);
    Debug::Log("Game Load Successful --> " + path);
    return;
  }
  // The record itself is missing or damaged: the copy it replaced may stand in for it.
  Reading prev = Read(previous);
  if (Damaged(main)) MoveAside(path, main.reason, "writing a fresh one");
  if (Damaged(prev)) MoveAside(previous, "previous copy: " + prev.reason, "not using it");

  if (prev.state == Reading::State::Whole) {
    SaveData::Instance() = std::move(prev.record);
    Debug::Log("Game Load Successful --> " + previous);
    // A missing record beside a whole copy is a save cut short between its two renames: the
    // copy is the last save, nothing to tell.
    if (main.state == Reading::State::Missing)
      Debug::LogWarning("save file " + path + " is missing; loaded the previous copy " + previous);
    else
      Notice::Show(kRestoredNotice);
  } else if (main.state == Reading::State::Partial) {
    SaveData::Instance() = std::move(main.record);
    Debug::Log("Game Load Successful --> " + path);
    Notice::Show(kPartNotice);
  } else if (main.state == Reading::State::Missing && !Damaged(prev)) {
    Debug::Log("New Game Creation Successful --> " + path);
  } else {
    Notice::Show(kNewGameNotice);
  }
  SaveProgress();
}

void Kite_SaveLoad::DeleteProgress() {
  const std::string& path = FilePath();
  if (Files::IsRegularFile(path)) Files::Delete(path);
  // The second copy goes too: a load after a delete starts from the record in memory.
  if (Files::IsRegularFile(PreviousPath())) Files::Delete(PreviousPath());
}

std::string Kite_SaveLoad::PreviousPath() { return FilePath() + kPreviousSuffix; }
