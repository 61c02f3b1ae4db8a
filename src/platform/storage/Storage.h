// The emulated phone storage: a root folder (--data-dir) holding the app's private data folder,
// its cache folder, the camera folder and the analytics log, laid out like a phone's storage so
// that path rules written for a phone ("cut before Android", "/DCIM/Camera/") work unchanged.
#pragma once
#include <string>

class Storage {
 public:
  // Sets the root and creates the folders of the layout (errors are logged, not thrown).
  static void SetRoot(const std::string& root);
  // Sets the root, creates the missing folders of the layout and checks that the data folder
  // takes files. False with *why when it does not; then every folder this call created is
  // removed again, so that a refused start leaves nothing behind. A camera folder that cannot
  // be made (a file in its place) is only a warning: saving to the gallery fails on its own.
  static bool Prepare(const std::string& root, std::string* why);
  // Removes the folders that the last Prepare created (only while they are still empty), for a
  // start that is refused after storage was set up.
  static void UndoPrepare();
  // The root in use; SetRoot(DefaultRoot()) happens on first use if nothing was set.
  static const std::string& Root();
  // $XDG_DATA_HOME/dress-duel/device, else ~/.local/share/dress-duel/device.
  static std::string DefaultRoot();

  // Root/Android/data/com.dressduel.game/files: SavedGame.json, prefs.json.
  static std::string PersistentDataPath();
  // Root/Android/data/com.dressduel.game/cache.
  static std::string TemporaryCachePath();
  // Root/DCIM/Camera.
  static std::string CameraFolder();
  // Root/analytics.
  static std::string AnalyticsFolder();
  // Root/device.json: settings of the simulated phone (ads, promo server, ...).
  static std::string DeviceSettingsPath();
};
