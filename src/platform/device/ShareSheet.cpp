// Share sheet overlay: one at a time, modal while up until the first tap (beside the sheet it
// dismisses, on a target it "sends") or, untouched, for `seconds` of real time (none when 0). Where
// the system shows its own sharing (the page), the file goes there and no stand-in comes up.
#include "platform/device/ShareSheet.h"

#include "platform/codecs/Codecs.h"
#include "platform/device/Overlay.h"
#include "platform/device/SystemServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/Files.h"
#include "platform/ui/Sprite.h"

namespace {
GameObject* g_sheet = nullptr;
std::string g_path;

// The shared picture as a sprite for the sheet's preview; null when it is not a picture we read.
SpritePtr Preview(const std::string& path) {
  auto bytes = Files::ReadAll(path);
  RgbImage rgb;
  if (!bytes || !DecodeRGB(*bytes, rgb) || rgb.width <= 0 || rgb.height <= 0) return nullptr;
  auto px = std::make_shared<ImageBuffer>();
  px->width = rgb.width;
  px->height = rgb.height;
  px->rgba.resize(static_cast<size_t>(rgb.width) * rgb.height * 4);
  for (size_t i = 0, n = static_cast<size_t>(rgb.width) * rgb.height; i < n; ++i) {
    px->rgba[i * 4] = rgb.rgb[i * 3];
    px->rgba[i * 4 + 1] = rgb.rgb[i * 3 + 1];
    px->rgba[i * 4 + 2] = rgb.rgb[i * 3 + 2];
    px->rgba[i * 4 + 3] = 255;
  }
  return Sprite::FromPixels("share-preview", px);
}

std::string FileName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

bool ShareSheet::ShareFile(const std::string& path) {
  if (!Files::IsRegularFile(path)) {
    Debug::LogWarning("share sheet: " + path + " does not exist; nothing to share");
    return false;
  }
  Debug::Log("share sheet: sharing " + path);
  if (g_sheet) GameObject::Destroy(g_sheet);
  g_sheet = nullptr;
  if (SystemServices::SharesItself()) {
    // The browser's sheet (or its download) is the one the player sees; a second one drawn by the
    // game would sit over it and take the taps meant for it.
    g_path.clear();
    SystemServices::ShareFile(path);
    return true;
  }
  Overlay::ShareSheetActions actions;
  actions.dismiss = [] {
    Debug::Log("share sheet: dismissed");
    Close();
  };
  actions.pick = [name = FileName(path)](const std::string& app) {
    Debug::Log("share sheet: " + name + " sent to " + app);
    Close();
  };
  g_sheet = Overlay::MakeShareSheet(FileName(path), Preview(path), seconds, sortingOrder, actions);
  Overlay::TimerOf(g_sheet)->slot = &g_sheet;
  g_path = path;
  SystemServices::ShareFile(path);
  return true;
}

void ShareSheet::Close() {
  if (g_sheet) GameObject::Destroy(g_sheet);
  g_sheet = nullptr;
}

std::string ShareSheet::Current() {
  OverlayTimer* timer = Overlay::TimerOf(g_sheet);
  if (!g_sheet || g_sheet->destroyed() || !timer || timer->expired()) return {};
  return g_path;
}
