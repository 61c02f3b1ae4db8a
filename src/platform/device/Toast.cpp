// Toast: one overlay at a time, in the scene that survives loads.
#include "platform/device/Toast.h"

#include "platform/device/Overlay.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace {
GameObject* g_toast = nullptr;
Text* g_label = nullptr;
}  // namespace

void Toast::Show(const std::string& msg, float seconds) {
  Debug::Log("Toast: " + msg);
  // Destroy just flags the old toast and queues it, so for the rest of the frame both objects
  // exist.
  if (g_toast) GameObject::Destroy(g_toast);
  g_toast = Overlay::MakeToast(msg, seconds, sortingOrder, &g_label);
  Overlay::TimerOf(g_toast)->slot = &g_toast;
}

std::string Toast::Current() {
  OverlayTimer* timer = Overlay::TimerOf(g_toast);
  // A toast that is flagged for destruction or whose timer has run out reads as empty, even while
  // its object still exists.
  if (!g_toast || g_toast->destroyed() || !timer || timer->expired()) return {};
  return g_label ? g_label->text : std::string();
}
