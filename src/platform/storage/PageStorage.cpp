// Copies to IndexedDB with FS.syncfs: one at a time, started by the first write after the last
// copy began; the page's JavaScript answers through dd_storage_synced.
#include "platform/storage/PageStorage.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <set>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"

EM_JS(int, dd_js_storage_persistent, (), { return Module.page && Module.page.persistent ? 1 : 0; });
EM_JS(void, dd_js_storage_sync, (), { Module.page.syncStorage(); });

namespace {
bool g_syncing = false;
bool g_scheduled = false;
int g_races = 0;  // copies in a row that met a file changing under them
std::set<std::string> g_dirty;    // written since the running copy began
std::set<std::string> g_copying;  // written before it began

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void StartCopy(void* = nullptr) {
  g_scheduled = false;
  if (g_syncing || g_dirty.empty()) return;
  g_syncing = true;
  g_copying.swap(g_dirty);
  g_dirty.clear();
  dd_js_storage_sync();
}

// The copy starts once the current frame (or page event) is over, so that a file written and
// removed again in one go (a temporary file, a probe) is never copied half-way.
void ScheduleCopy() {
  if (g_scheduled || g_syncing) return;
  g_scheduled = true;
  emscripten_set_timeout(StartCopy, 0, nullptr);
}

void Written(const std::string& path) {
  const std::string mount = std::string(PageStorage::kMount) + "/";
  if (path.rfind(mount, 0) != 0) return;
  g_dirty.insert(path);
  ScheduleCopy();
}

// Logged as a full disk is, by the kind of file.
void ReportFailure(const std::string& path, const std::string& why) {
  const std::string name = BaseName(path);
  const std::string reason = "the browser's storage refused it: " + why;
  if (name == "SavedGame.json")
    Debug::LogError("could not save progress to " + path + " (" + reason +
                    "); the progress stays in memory and the next save tries again");
  else if (name == "prefs.json")
    Debug::LogWarning("could not write preferences to " + path + ": " + reason + "; they stay in memory");
  else
    Debug::LogWarning("could not keep " + path + " (" + reason + "); it stays in memory and the next write tries again");
}
}  // namespace

void PageStorage::Install() {
  if (!Persistent()) return;
  Files::SetWrittenHook(Written);
}

bool PageStorage::Persistent() { return dd_js_storage_persistent() != 0; }

bool PageStorage::Idle() { return !g_syncing && !g_scheduled && g_dirty.empty(); }

extern "C" {

// The copy that dd_js_storage_sync started has ended: ok 1, failed 0 (`error` says why), or 2
// when a file changed while it was being copied (that copy is simply made again).
EMSCRIPTEN_KEEPALIVE void dd_storage_synced(int ok, const char* error) {
  g_syncing = false;
  if (ok == 2 && ++g_races <= 5) {
    g_dirty.insert(g_copying.begin(), g_copying.end());
  } else if (ok != 1) {
    // A failed copy leaves the database as it was; the next copy compares every file again, so
    // what failed now goes with the next write.
    for (const std::string& path : g_copying) ReportFailure(path, error && *error ? error : "unknown error");
    g_races = 0;
  } else {
    g_races = 0;
  }
  g_copying.clear();
  if (!g_dirty.empty()) ScheduleCopy();
}

EMSCRIPTEN_KEEPALIVE int dd_storage_idle() { return PageStorage::Idle() ? 1 : 0; }

}  // extern "C"
