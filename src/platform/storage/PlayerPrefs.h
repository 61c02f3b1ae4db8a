// The key-value preferences store of the game: whole numbers by key, kept in memory and
// written to prefs.json in the persistent data folder when Save is called. A damaged prefs.json
// (not JSON, nested too deep, above 8 MiB, or holding a key that is no 32-bit whole number) is
// moved aside, never over an earlier damaged copy, and the store keeps only the whole-number
// keys it could read, so the game always starts. Temporaries of a killed write go on first use.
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
