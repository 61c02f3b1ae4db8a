// Building the dump document. Objects are listed in walk order: the active scene's, then those
// that survive loads, each under its own member.
#include "platform/automation/SceneDump.h"

#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using Json = nlohmann::ordered_json;

namespace SceneDump {
namespace {

// A local static is built on first use, so a section can be added even while other globals are
// still being initialised. The vector keeps the order of registration, which becomes the order in
// the document.
std::vector<std::pair<std::string, Section>>& Sections() {
  static std::vector<std::pair<std::string, Section>> sections;
  return sections;
}

// Appends the object and then its children to one flat list, so the nesting shows only in the
// paths.
void AddObject(GameObject* o, Json& list) {
  Json entry;
  entry["path"] = o->Path();
  Json types = Json::array();
  for (auto& c : o->components()) {
    if (!c->gameObject()) continue;
    types.push_back(c->enabled() ? c->TypeName() : c->TypeName() + " (disabled)");
  }
  entry["components"] = std::move(types);
  if (auto* t = o->GetComponent<::Text>()) entry["text"] = t->text;
  if (auto* b = o->GetComponent<Button>()) entry["button"] = b->interactable ? "interactable" : "not interactable";
  // An Image without a sprite gets no member at all, not an empty one.
  if (auto* i = o->GetComponent<Image>(); i && i->sprite) entry["sprite"] = i->sprite->name;
  ScreenRectF r = ScreenRectOf(o);
  entry["rect"] = Json{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
  list.push_back(std::move(entry));
  for (auto& ch : o->children())
    if (!ch->destroyed() && ch->activeInHierarchy()) AddObject(ch.get(), list);
}

Json ObjectsOf(Scene& scene) {
  Json list = Json::array();
  for (auto& r : scene.roots)
    if (!r->destroyed() && r->activeInHierarchy()) AddObject(r.get(), list);
  return list;
}

}  // namespace

// A replacement takes the old section's slot, so the order of members does not change.
void AddSection(const std::string& name, Section section) {
  for (auto& [n, s] : Sections())
    if (n == name) {
      s = std::move(section);
      return;
    }
  Sections().emplace_back(name, std::move(section));
}

Json Build() {
  Json doc;
  doc["scene"] = SceneManager::ActiveSceneName();
  doc["clocks"] = Json{{"frameCount", Time::frameCount},
                       {"time", Time::time},
                       {"realtimeSinceStartup", Time::realtimeSinceStartup},
                       {"timeScale", Time::timeScale},
                       {"deltaTime", Time::deltaTime},
                       {"unscaledDeltaTime", Time::unscaledDeltaTime}};
  // Sections share one level with "scene", "clocks" and the object lists, so their names must
  // differ from those. A section must not call AddSection while it runs: growing the vector would
  // invalidate this loop.
  for (auto& [name, section] : Sections()) {
    try {
      doc[name] = section();
    } catch (const std::exception& e) {
      // One broken section must not cost the rest of the dump.
      doc[name] = Json{{"error", e.what()}};
      Debug::LogError("dump: section " + name + " failed: " + e.what());
    }
  }
  doc["objects"] = ObjectsOf(SceneManager::ActiveScene());
  doc["persistentObjects"] = ObjectsOf(SceneManager::PersistentScene());
  return doc;
}

std::string Text() {
  // With `replace`, bytes that are not valid UTF-8 become the replacement character; the default
  // handler would throw and lose the dump.
  return Build().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace SceneDump
