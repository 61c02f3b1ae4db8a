// Storage layout of the emulated phone.
#include "platform/storage/Storage.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/Debug.h"

namespace fs = std::filesystem;

namespace {
std::string g_root;
bool g_rootSet = false;

void MakeDir(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) Debug::LogWarning("cannot create folder " + path + ": " + ec.message());
}
}  // namespace

void Storage::SetRoot(const std::string& root) {
  std::error_code ec;
  fs::path p = fs::absolute(root, ec);
  g_root = ec ? root : p.lexically_normal().string();
  while (g_root.size() > 1 && g_root.back() == '/') g_root.pop_back();
  g_rootSet = true;
  MakeDir(PersistentDataPath());
  MakeDir(TemporaryCachePath());
  MakeDir(CameraFolder());
  MakeDir(AnalyticsFolder());
}

const std::string& Storage::Root() {
  if (!g_rootSet) SetRoot(DefaultRoot());
  return g_root;
}

std::string Storage::DefaultRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.local/share";
  }
  return base + "/dress-duel/device";
}

std::string Storage::PersistentDataPath() { return Root() + "/Android/data/com.dressduel.game/files"; }
std::string Storage::TemporaryCachePath() { return Root() + "/Android/data/com.dressduel.game/cache"; }
std::string Storage::CameraFolder() { return Root() + "/DCIM/Camera"; }
std::string Storage::AnalyticsFolder() { return Root() + "/analytics"; }
std::string Storage::DeviceSettingsPath() { return Root() + "/device.json"; }
