// Shared set-up of the screen tests: a fresh storage root and fresh shared records per test, a
// runtime ticked by hand on the virtual clock, the design events sent so far, taps by object
// path as a player would do them, and a "restart" that starts the app again on the same storage.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestFolder.h"
#include "platform/audio/AudioSource.h"
#include "platform/automation/SceneQuery.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"
#include "promo/PromoSettings.h"

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    root_ = FreshTestFolder("dd-screens");
    Storage::SetRoot(root_.string());
    // No downloads: the catalogue address leads nowhere, so no icon arrives during a test.
    PromoSettings::SetBaseAddress("file:///nonexistent-dress-duel-promo/");
    StartApp();
  }

  void TearDown() override {
    Random::SetOverrideForTesting(nullptr);
    SceneManager::loadSeconds = 0.1;
    Runtime::Shutdown();
    AnalyticsSdk::Flush();
    std::filesystem::remove_all(root_);
  }

  // A new start of the app on the same storage: fresh runtime, run state, record and events;
  // preferences are read again from prefs.json.
  void StartApp() {
    Runtime::Init({});
    GameManager::ResetForTesting();
    SaveData::ResetForTesting();
    PlayerPrefs::Reload();
    Kite_SaveLoad::ForgetFilePath();
    AnalyticsSdk::ResetForTesting();
    AudioSource::ClearHistory();
  }

  static std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsSdk::SentEvents()) out.push_back(e.event);
    return out;
  }

  static GameObject* Find(const std::string& path) { return SceneQuery::FindObject(path); }

  // A player's tap: fails the test when the button is missing, hidden or not interactable.
  static void Tap(const std::string& path) {
    GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
    Button* b = o->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << path << " has no Button";
    ASSERT_TRUE(b->Click()) << path << " did not take the tap";
  }

  static bool Active(const std::string& path) {
    GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }

  // Runs frames until the scene is active; returns the game time at which it became active.
  static double RunUntilScene(const std::string& name, double timeout = 20) {
    bool ok = Runtime::RunUntil([&] { return SceneManager::ActiveSceneName() == name; }, timeout);
    EXPECT_TRUE(ok) << "scene " << name << " never came; active: " << SceneManager::ActiveSceneName();
    return Time::time;
  }

  template <class T>
  static T* FindComponent() {
    return FindObjectOfType<T>();
  }

  // prefs.json as it is on storage.
  static nlohmann::json StoredPrefs() {
    std::ifstream in(PlayerPrefs::FilePath());
    if (!in) return nlohmann::json::object();
    return nlohmann::json::parse(in, nullptr, false);
  }

  static nlohmann::json StoredSave() {
    std::ifstream in(Kite_SaveLoad::FilePath());
    if (!in) return nlohmann::json::object();
    return nlohmann::json::parse(in, nullptr, false);
  }

  std::filesystem::path root_;
};

// A scripted random sequence: answers for draws of the range [10, 25) come from `bounds` in
// order (the last repeats), other draws give `other(min, max)`.
struct ScriptedRandom {
  std::vector<int> bounds;
  std::function<int(int, int)> other = [](int min, int) { return min; };
  size_t next = 0;
  std::vector<std::pair<int, int>> draws;  // every range drawn, in order

  void Install() {
    Random::SetOverrideForTesting([this](int min, int max) {
      draws.emplace_back(min, max);
      if (min == 10 && max == 25) {
        int b = bounds.empty() ? 10 : bounds[std::min(next, bounds.size() - 1)];
        ++next;
        return b;
      }
      return other(min, max);
    });
  }
};
