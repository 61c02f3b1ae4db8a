// device.json: one read and one parse per start, then typed lookups by key name. The only log
// line here is the one warning for a file that cannot be used; the readers of the keys log the
// problems of their own keys, with what they keep instead.
#include "platform/storage/DeviceSettings.h"

#include <nlohmann/json.hpp>

#include "platform/codecs/JsonInput.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"

namespace {

using Json = nlohmann::json;

// Empty means not looked for yet. A missing or broken file still fills it, with an object that has
// no root_, so the disk is not tried again until Forget.
std::optional<DeviceSettings> g_current;
int g_reads = 0;

}  // namespace

// Walks one object level per dotted part: "ads.mode" looks up "ads" at the top, then "mode" inside
// it. The pointer leads into the tree root_ owns, so it must not outlive the last object sharing
// that tree.
const Json* DeviceSettings::Find(std::string_view key) const {
  if (!root_) return nullptr;
  const Json* at = root_.get();
  while (true) {
    size_t dot = key.find('.');
    std::string part(key.substr(0, dot));
    // With {"ads": 5}, "ads.mode" ends here and counts as absent; only ObjectProblem("ads") tells
    // that the parent has the wrong type.
    if (!at->is_object()) return nullptr;
    auto it = at->find(part);
    if (it == at->end()) return nullptr;
    at = &*it;
    if (dot == std::string_view::npos) return at;
    key.remove_prefix(dot + 1);
  }
}

DeviceSettings::Setting<std::string> DeviceSettings::String(std::string_view key) const {
  Setting<std::string> s;
  if (const Json* v = Find(key)) {
    if (v->is_string())
      s.value = v->get<std::string>();
    else
      s.problem = "is not a string";
  }
  return s;
}

DeviceSettings::Setting<bool> DeviceSettings::Bool(std::string_view key) const {
  Setting<bool> s;
  if (const Json* v = Find(key)) {
    if (v->is_boolean())
      s.value = v->get<bool>();
    else
      s.problem = "is not true or false";
  }
  return s;
}

DeviceSettings::Setting<double> DeviceSettings::Number(std::string_view key, double min, double max,
                                                       const char* outOfRange) const {
  Setting<double> s;
  if (const Json* v = Find(key)) {
    // Both bounds are included. A value that is not a number gets the same outOfRange text, which
    // must not be null because it is assigned to a std::string.
    if (v->is_number() && v->get<double>() >= min && v->get<double>() <= max)
      s.value = v->get<double>();
    else
      s.problem = outOfRange;
  }
  return s;
}

std::string DeviceSettings::ObjectProblem(std::string_view key) const {
  const Json* v = Find(key);
  return v && !v->is_object() ? "is not an object" : "";
}

DeviceSettings DeviceSettings::FromText(const std::string& text) {
  DeviceSettings d;
  std::string why;
  std::optional<Json> parsed = ParseJsonInput(text, &why);
  if (!parsed || !parsed->is_object()) {
    d.problem = "device.json is " + (parsed ? std::string("not a JSON object") : why);
    return d;
  }
  // Copies of the settings share this one const tree instead of duplicating it.
  d.root_ = std::make_shared<const Json>(std::move(*parsed));
  return d;
}

DeviceSettings DeviceSettings::Load() {
  const std::string path = Storage::DeviceSettingsPath();
  if (!Files::Exists(path)) return {};
  // Counted before reading, so a failed read counts, while a missing file has already returned and
  // does not.
  ++g_reads;
  std::string why;
  std::optional<std::string> text = Files::ReadAll(path, &why);
  if (!text) {
    DeviceSettings d;
    d.problem = "cannot read " + path + " (" + why + ")";
    return d;
  }
  return FromText(*text);
}

// The reference points into g_current, so it must not be kept across Forget or Reload.
const DeviceSettings& DeviceSettings::Current() {
  if (!g_current) {
    g_current = Load();
    if (!g_current->problem.empty())
      Debug::LogWarning(g_current->problem + "; every device setting keeps its built-in value");
  }
  return *g_current;
}

// Current loads only when g_current is empty, hence Forget first.
void DeviceSettings::Reload() {
  Forget();
  Current();
}

void DeviceSettings::Forget() { g_current.reset(); }

int DeviceSettings::ReadCount() { return g_reads; }
