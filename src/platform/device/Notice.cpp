// Notice: one banner at a time, in the scene that survives loads, made during a frame.
#include "platform/device/Notice.h"

#include "platform/device/Overlay.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"

namespace {
GameObject* g_notice = nullptr;
Text* g_label = nullptr;
std::string g_pending;  // raised, not yet on screen
unsigned g_generation = 0;
std::vector<std::string> g_history;
}  // namespace

void Notice::Show(const std::string& msg, float seconds) {
  Debug::Log("Notice: " + msg);
  g_history.push_back(msg);
  g_pending = msg;
  const unsigned generation = ++g_generation;
  // Notices come from loads and from storage callbacks, which may run outside a frame's walk of
  // the tree; the banner is made in the next frame instead.
  Runtime::Post([msg, seconds, generation] {
    if (generation != g_generation) return;  // a later notice replaced it
    g_pending.clear();
    if (g_notice) GameObject::Destroy(g_notice);
    g_notice = Overlay::MakeNotice(msg, seconds, sortingOrder, &g_label);
    Overlay::TimerOf(g_notice)->slot = &g_notice;
  });
}

std::string Notice::Current() {
  if (!g_pending.empty()) return g_pending;
  OverlayTimer* timer = Overlay::TimerOf(g_notice);
  if (!g_notice || g_notice->destroyed() || !timer || timer->expired()) return {};
  return g_label ? g_label->text : std::string();
}

const std::vector<std::string>& Notice::History() { return g_history; }

void Notice::Reset() {
  g_history.clear();
  g_pending.clear();
  ++g_generation;
  g_notice = nullptr;
  g_label = nullptr;
}
