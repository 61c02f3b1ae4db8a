// Saved sound and music switches for the audio layer. Leans on GameManager (has the record been
// loaded?), SaveData, and a read-only look at the save file before the first load.
#include "progress/AudioSwitches.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/storage/Files.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

namespace {
constexpr size_t kMaxPeekBytes = size_t{8} << 20;

struct Peek {
  std::string path;
  AudioSwitches switches;
};
std::optional<Peek> g_peek;

// The switches in the save file, read once per save path; the record itself is not touched.
AudioSwitches PeekSaveFile() {
  const std::string& path = Kite_SaveLoad::FilePath();
  if (g_peek && g_peek->path == path) return g_peek->switches;
  AudioSwitches on;
  if (std::optional<std::string> text = Files::ReadAll(path, nullptr, kMaxPeekBytes)) {
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_object()) {
      if (auto it = json.find("isSound"); it != json.end() && it->is_boolean()) on.sound = it->get<bool>();
      if (auto it = json.find("isMusic"); it != json.end() && it->is_boolean()) on.music = it->get<bool>();
    }
  }
  g_peek = Peek{path, on};
  return on;
}
}  // namespace

AudioSwitches SavedAudioSwitches() {
  if (!GameManager::Instance().Initialized) return PeekSaveFile();
  g_peek.reset();  // a later run in this process looks at its own file again
  const SaveData& save = SaveData::Instance();
  return {save.isSound, save.isMusic};
}

void UseSavedAudioSwitches() { AudioListener::SetSwitches(SavedAudioSwitches); }
