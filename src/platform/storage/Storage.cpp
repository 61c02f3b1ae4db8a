// Storage layout of the emulated phone.
#include "platform/storage/Storage.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"

namespace fs = std::filesystem;

namespace {
std::string g_root;
bool g_rootSet = false;
std::vector<std::string> g_created;  // by the last Prepare, outermost first

void UseRoot(const std::string& root) {
  std::error_code ec;
  fs::path p = fs::absolute(root, ec);
  g_root = ec ? root : p.lexically_normal().string();
  while (g_root.size() > 1 && g_root.back() == '/') g_root.pop_back();
  g_rootSet = true;
}

// Empty when the folder exists or can be made: the nearest existing one of it and its parents is
// a folder. Otherwise what is in the way.
std::string FolderBlocked(const std::string& folder) {
  for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (st.type() == fs::file_type::not_found) {
      if (p == p.parent_path()) break;
      continue;
    }
    if (ec) return "cannot look at " + p.string() + ": " + ec.message();
    return fs::is_directory(st) ? std::string() : p.string() + " is not a folder";
  }
  return {};
}

std::vector<std::string> LayoutFolders() {
  return {Storage::PersistentDataPath(), Storage::TemporaryCachePath(), Storage::CameraFolder(),
          Storage::AnalyticsFolder()};
}

// Only saving a picture to the gallery needs the camera folder; the game plays without it.
bool Optional(const std::string& folder) { return folder == Storage::CameraFolder(); }
}  // namespace

void Storage::SetRoot(const std::string& root) {
  UseRoot(root);
  for (const std::string& folder : LayoutFolders()) {
    std::string why;
    if (!Files::MakeFolders(folder, nullptr, &why)) Debug::LogWarning("cannot create folder " + folder + ": " + why);
  }
}

bool Storage::Prepare(const std::string& root, std::string* why) {
  UseRoot(root);
  g_created.clear();
  // Everything in the way is found before the first folder is made.
  std::vector<std::string> folders;
  for (const std::string& folder : LayoutFolders()) {
    if (std::string blocked = FolderBlocked(folder); !blocked.empty()) {
      if (Optional(folder)) {
        Debug::LogWarning("the camera folder " + folder + " cannot be made (" + blocked +
                          "); pictures cannot be saved to the gallery, everything else works");
        continue;
      }
      if (why) *why = blocked;
      return false;
    }
    folders.push_back(folder);
  }
  // Every folder first, then each parent that gained one is flushed once (a fresh data folder
  // gets one flush per parent, not one per new folder).
  bool ok = true;
  std::vector<std::string> parents;
  for (const std::string& folder : folders) {
    if (!Files::MakeFolders(folder, &g_created, why, &parents)) {
      ok = false;
      break;
    }
  }
  if (ok) ok = Files::SyncFolders(parents, why);
  // The data folder must take a file; a read-only or foreign folder would lose every save.
  // The probe is removed at once and never renamed; no flush is owed for it.
  if (ok) {
    const std::string probe = PersistentDataPath() + "/.write-test";
    ok = Files::WriteAll(probe, "ok", why);
    ::unlink(probe.c_str());
  }
  if (!ok) UndoPrepare();
  return ok;
}

void Storage::UndoPrepare() {
  for (auto it = g_created.rbegin(); it != g_created.rend(); ++it) ::rmdir(it->c_str());
  g_created.clear();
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
