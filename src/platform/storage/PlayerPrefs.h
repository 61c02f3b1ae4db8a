// The key-value preferences store of the phone engine: whole numbers by key, kept in memory and
// written to prefs.json in the persistent data folder when Save is called. A damaged prefs.json
// is moved aside and the store starts empty, so the game always starts.
#pragma once
#include <string>

class PlayerPrefs {
 public:
  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static void DeleteKey(const std::string& key);
  // Writes the store to storage (crash-safe); false if the write failed (logged).
  static bool Save();
  // Forgets the in-memory store so the next access reads prefs.json again (tests, new root).
  static void Reload();
  static std::string FilePath();
};
