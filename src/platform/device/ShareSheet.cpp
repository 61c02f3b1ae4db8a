// Share sheet overlay.
#include "platform/device/ShareSheet.h"

#include "platform/device/Overlay.h"
#include "platform/device/SystemServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/Files.h"

namespace {
GameObject* g_sheet = nullptr;
std::string g_path;
}  // namespace

bool ShareSheet::ShareFile(const std::string& path) {
  if (!Files::IsRegularFile(path)) {
    Debug::LogWarning("share sheet: " + path + " does not exist; nothing to share");
    return false;
  }
  Debug::Log("share sheet: sharing " + path);
  if (g_sheet) GameObject::Destroy(g_sheet);
  size_t slash = path.find_last_of('/');
  g_sheet = Overlay::MakeShareSheet(slash == std::string::npos ? path : path.substr(slash + 1), seconds, sortingOrder);
  Overlay::TimerOf(g_sheet)->slot = &g_sheet;
  g_path = path;
  SystemServices::ShareFile(path);
  return true;
}

std::string ShareSheet::Current() {
  OverlayTimer* timer = Overlay::TimerOf(g_sheet);
  if (!g_sheet || g_sheet->destroyed() || !timer || timer->expired()) return {};
  return g_path;
}
