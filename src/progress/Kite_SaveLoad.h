// The save store. Keeps the shared SaveData in "SavedGame.json" in the persistent data
// folder: indented JSON (4 spaces), keys in record order, UTF-8 without byte-order mark, stamped
// with hashOfSaveData = SHA-256 of the record's text with LevelIndex, SelectedAvatar, ProfileName,
// ProfileCreated and hashOfSaveData at their defaults.
//
// What a save and a load guarantee besides the file's form:
// - Saves are crash-safe: temporary file in the same folder, fsync, rename, fsync of the folder.
// - Every save keeps the record it replaces as "SavedGame.json.prev" (same form, same safety).
// - A failed write (a failed fsync of the folder too) logs an error line; the record in memory is
//   untouched and the game goes on. The player gets a notice at the first failure and another
//   when a save works again.
// - A save file that is empty, not valid JSON, nested deeper than 64 levels, larger than 8 MiB
//   (refused before it is read), not a JSON object or unreadable is moved aside as
//   "SavedGame.json.damaged-<UTC time stamp>" (never over an earlier copy) with a warning line,
//   and the previous copy is loaded in its place, with a notice on screen; only when that one is
//   damaged too (or missing) does the game start anew, also with a notice. A file with members
//   of the wrong JSON type is moved aside the same way; without a whole previous copy its valid
//   members are loaded and the others keep their in-memory values. A missing file beside a
//   whole previous copy (a save cut short) loads the copy without a notice. A fresh file is
//   written from memory after each of these.
// - A save path that is a folder: an error line; the record in memory is kept.
// - Temporary files left by a crash in the middle of a save are removed by the next load.
#pragma once
#include <string>
#include <string_view>

class Kite_SaveLoad {
 public:
  // Does nothing; every operation is class-wide.
  Kite_SaveLoad() = default;

  // Stamps the shared record with a fresh digest and writes it to the file, replacing it.
  static void SaveProgress();
  // Fills the shared record from the file if there is one ("Game Load Successful --> " + path);
  // otherwise writes a new file from the record in memory ("New Game Creation Successful --> ").
  static void LoadProgress();
  // Deletes the file (and its previous copy) if there is one. No log line; the record in memory
  // is unchanged.
  static void DeleteProgress();
  // SHA-256 of the text's UTF-8 bytes as 64 lower-case hexadecimal digits.
  static std::string HashGenerator(std::string_view text);

  // The full path of the save file (filePath), set on first use from the persistent data path.
  static const std::string& FilePath();
  // FilePath() + ".prev": the record that the last save replaced.
  static std::string PreviousPath();

  // Benchmarks: false skips the fsyncs of a save (the write is still atomic). Default true.
  static void SetDurableWrites(bool durable);

  // Forgets filePath, so the next use takes it from the persistent data path again: called when
  // the storage root changes (the program's start, and tests that change Storage::SetRoot).
  static void ForgetFilePath();

 private:
  static std::string filePath;
};
