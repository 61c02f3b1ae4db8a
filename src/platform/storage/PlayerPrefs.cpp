// Preferences store over a small JSON object file.
#include "platform/storage/PlayerPrefs.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/codecs/JsonInput.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

namespace {
// Two small numbers are all the store holds; a larger file is not one of ours.
constexpr size_t kMaxPrefsBytes = size_t{8} << 20;
// Reading, changing and saving each call Load first, so this map is filled from prefs.json once
// and then answers from memory; changes reach the file only through Save, which writes the whole
// map.
std::map<std::string, int> g_values;
bool g_loaded = false;

void Load() {
  if (g_loaded) return;
  // Set before the file is read, so a missing or damaged file is not tried again on every access;
  // only Reload clears it.
  g_loaded = true;
  g_values.clear();
  std::string path = PlayerPrefs::FilePath();
  // A write killed half-way leaves its temporary beside the file; the file itself is whole.
  Files::RemoveStaleTemporaries(path);
  if (!Files::Exists(path)) return;
  std::string err;
  auto text = Files::ReadAll(path, &err, kMaxPrefsBytes);
  std::string problem;
  if (!text) {
    problem = err;
  } else {
    std::string why;
    auto j = ParseJsonInput(*text, &why);
    if (!j) {
      problem = why;
    } else if (!j->is_object()) {
      problem = "not a JSON object";
    } else {
      for (auto& [k, v] : j->items()) {
        // Numbers above INT64_MAX are stored unsigned; read as signed they would wrap to negatives.
        bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <= INT32_MAX
                                           : v.is_number_integer() && v.get<long long>() >= INT32_MIN &&
                                                 v.get<long long>() <= INT32_MAX;
        // 2147483647 is kept, while 2147483648, 1.5, true or "3" fail the test. A bad key costs
        // only itself, and problem ends up naming the last one met.
        if (fits)
          g_values[k] = v.get<int>();
        else
          problem = "key \"" + k + "\" is not a whole number";
      }
    }
  }
  // One bad key is enough to move the file aside. The good keys are then only in memory until the
  // next Save.
  if (!problem.empty()) {
    std::string aside, moveErr;
    if (Files::MoveAside(path, &aside, &moveErr))
      Debug::LogWarning("preferences file " + path + " is damaged (" + problem + "); moved it to " + aside +
                        "; keeping the readable keys");
    else
      Debug::LogWarning("preferences file " + path + " is damaged (" + problem + ") and could not be moved: " +
                        moveErr);
  }
}
}  // namespace

std::string PlayerPrefs::FilePath() { return Storage::PersistentDataPath() + "/prefs.json"; }

bool PlayerPrefs::HasKey(const std::string& key) {
  Load();
  return g_values.count(key) > 0;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  Load();
  auto it = g_values.find(key);
  return it == g_values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Load();
  g_values[key] = value;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Load();
  g_values.erase(key);
}

bool PlayerPrefs::Save() {
  // Without this, a Save made before any other access would write an empty store over the saved
  // keys.
  Load();
  // A default json value is null, so an empty store would be written as null, which Load rejects
  // as not an object.
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : g_values) j[k] = v;
  std::string err;
  if (!Files::WriteAtomic(FilePath(), j.dump(2) + "\n", &err)) {
    Debug::LogWarning("could not write preferences to " + FilePath() + ": " + err + "; they stay in memory");
    return false;
  }
  return true;
}

void PlayerPrefs::Reload() {
  // Changes that were not saved are lost here.
  g_loaded = false;
  g_values.clear();
}
