// Notice: one banner at a time, in the scene that survives loads, made during a frame.
#include "platform/device/Notice.h"

#include "platform/device/Overlay.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"

namespace {
GameObject* g_notice = nullptr;
Text* g_label = nullptr;
std::string g_pending;  // raised, not yet on screen
float g_pendingSeconds = 0;
unsigned g_generation = 0;
std::vector<std::string> g_history;
}  // namespace

void Notice::Show(const std::string& msg, float seconds) {
  Debug::Log("Notice: " + msg);
  g_history.push_back(msg);
  if (g_history.size() > 100) g_history.erase(g_history.begin());
  g_pending = msg;
  g_pendingSeconds = seconds;
  // Notices come from loads and from storage callbacks, which may run outside a frame's walk of
  // the tree; the banner is made in the next frame instead. Without a scene there are no frames
  // to ask (tools, tests of the stores): the notice is only logged and kept in History.
  if (SceneManager::ActiveSceneName().empty()) return;
  const unsigned generation = g_generation;
  Runtime::Post([generation] {
    if (generation != g_generation) return;  // forgotten by Reset
    if (g_pending.empty()) return;
    const std::string msg = g_pending;
    g_pending.clear();
    if (g_notice) GameObject::Destroy(g_notice);
    g_notice = Overlay::MakeNotice(msg, g_pendingSeconds, sortingOrder, &g_label);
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
