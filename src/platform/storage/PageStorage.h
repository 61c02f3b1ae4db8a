// The page's storage: the emulated phone storage lives under /persist, which the page mounts on
// the browser's IndexedDB (web/storage.js) and loads before the program starts. Every file the
// game writes there is copied to the database at once, one copy after the other; a copy that
// fails is logged as a full disk is, the player gets a notice, and it is tried again with
// back-off (and by every later write) until it lands, which gets a notice too. Where the browser
// has no IndexedDB, /persist is memory and nothing is kept. Built only for the page.
#pragma once
#include <functional>
#include <string>

class PageStorage {
 public:
  // Where the page mounts the database-backed folder (XDG_DATA_HOME points here).
  static constexpr const char* kMount = "/persist";
  // Starts copying writes under kMount to the database (Files' written hook).
  static void Install();
  // Whether progress outlives the tab: the folder is backed by IndexedDB.
  static bool Persistent();
  // No copy is running or waiting.
  static bool Idle();
  // Called when a database that answered late brought an earlier game into /persist: the save
  // store reads its record again.
  static void SetArrivedListener(std::function<void()> listener);
};
