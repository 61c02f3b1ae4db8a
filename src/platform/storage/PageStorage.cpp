// Copies to IndexedDB through the page's storage script (web/storage.js): one at a time, started
// by the first write after the last copy began; the script answers through dd_storage_synced. A
// copy that fails is tried again after 1, 2, 4 ... up to 30 s, and at once by the next write or
// when the page goes away; the player is told once when saving stops working and once when it
// works again.
#include "platform/storage/PageStorage.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <functional>
#include <set>

#include "platform/device/Notice.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

EM_JS(int, dd_js_storage_persistent, (), { return Module.page && Module.page.persistent ? 1 : 0; });
EM_JS(int, dd_js_storage_waiting, (), { return window.ddStorage && window.ddStorage.waiting ? 1 : 0; });
EM_JS(void, dd_js_storage_sync, (), { Module.page.syncStorage(); });

namespace {
constexpr const char* kCannotSave = "Progress can't be saved right now: your browser's storage is full or blocked";
constexpr const char* kSavingAgain = "Progress is being saved again";
constexpr const char* kLoadedLate = "Your saved progress has been loaded";
constexpr double kFirstRetryMs = 1000, kLastRetryMs = 30000;

bool g_syncing = false;
bool g_scheduled = false;
bool g_flushWhenDone = false;     // the page is going away: copy again as soon as this one ends
int g_races = 0;                  // copies in a row that met a file changing under them
int g_failures = 0;               // copies in a row that failed
long g_retry = 0;                 // the timer of the next try after a failure, or 0
std::set<std::string> g_dirty;    // written since the running copy began
std::set<std::string> g_copying;  // written before it began
std::set<std::string> g_reported; // files whose failure was logged since copies last worked
std::function<void()> g_arrived;

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void StartCopy(void* = nullptr) {
  g_scheduled = false;
  if (g_syncing || g_dirty.empty()) return;
  if (g_retry) {
    emscripten_clear_timeout(g_retry);
    g_retry = 0;
  }
  g_syncing = true;
  g_copying.swap(g_dirty);
  g_dirty.clear();
  dd_js_storage_sync();
}

void Retry(void*) {
  g_retry = 0;
  StartCopy();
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

// Logged as a full disk is, by the kind of file: the first failure of a run of them.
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

void Failed(const std::string& why) {
  for (const std::string& path : g_copying)
    if (g_reported.insert(path).second) ReportFailure(path, why);
  if (g_failures == 0) Notice::Show(kCannotSave);
  ++g_failures;
  // Everything of the failed copy waits for the next one, which tries again by itself.
  g_dirty.insert(g_copying.begin(), g_copying.end());
  const double wait = std::min(kLastRetryMs, kFirstRetryMs * double(1L << std::min(g_failures - 1, 5)));
  if (g_failures == 1 || g_failures % 10 == 0)
    Debug::LogWarning("saving to the browser's storage failed " + std::to_string(g_failures) +
                      " time(s) in a row (" + why + "); trying again in " + std::to_string(int(wait / 1000)) + " s");
  if (!g_retry) g_retry = emscripten_set_timeout(Retry, wait, nullptr);
}

// After the start: a database that has not answered yet means the game plays on memory for now.
void CheckStart(void*) {
  if (dd_js_storage_waiting() && g_failures == 0) {
    g_failures = 1;
    Notice::Show(kCannotSave);
  }
}
}  // namespace

void PageStorage::Install() {
  if (!Persistent()) return;
  Files::SetWrittenHook(Written);
  emscripten_set_timeout(CheckStart, 0, nullptr);
}

bool PageStorage::Persistent() { return dd_js_storage_persistent() != 0; }

bool PageStorage::Idle() { return !g_syncing && !g_scheduled && g_dirty.empty(); }

void PageStorage::SetArrivedListener(std::function<void()> listener) { g_arrived = std::move(listener); }

extern "C" {

// The copy that dd_js_storage_sync started has ended: ok 1, failed 0 (`error` says why), or 2
// when a file changed while it was being copied (that copy is simply made again).
EMSCRIPTEN_KEEPALIVE void dd_storage_synced(int ok, const char* error) {
  g_syncing = false;
  const std::string why = error && *error ? error : "unknown error";
  if (ok == 2 && ++g_races <= 5) {
    g_dirty.insert(g_copying.begin(), g_copying.end());
  } else if (ok != 1) {
    g_races = 0;
    Failed(why);
  } else {
    g_races = 0;
    if (g_failures > 0) {
      Debug::Log("progress reaches the browser's storage again, after " + std::to_string(g_failures) +
                 " failed attempt(s)");
      Notice::Show(kSavingAgain);
    }
    g_failures = 0;
    g_reported.clear();
  }
  g_copying.clear();
  if (g_dirty.empty()) return;
  if (g_flushWhenDone) {
    g_flushWhenDone = false;
    StartCopy();
  } else if (g_failures == 0) {
    ScheduleCopy();
  }
}

EMSCRIPTEN_KEEPALIVE int dd_storage_idle() { return PageStorage::Idle() ? 1 : 0; }

// The page is going away (hidden, closed, handed to another tab): what waits is copied now.
EMSCRIPTEN_KEEPALIVE void dd_storage_flush() {
  if (g_syncing) {
    g_flushWhenDone = true;
    return;
  }
  StartCopy();
}

// The database answered late and its files replaced the ones written on memory.
EMSCRIPTEN_KEEPALIVE void dd_storage_arrived() {
  PlayerPrefs::Reload();
  if (g_arrived) g_arrived();
  Notice::Show(kLoadedLate);
  g_failures = 0;
  g_reported.clear();
}

}  // extern "C"
