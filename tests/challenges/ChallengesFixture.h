// Shared set-up of the challenge screen tests: a fresh storage root and fresh shared records per
// test, the runtime ticked by hand on the virtual clock, the real scenes loaded by name, taps by
// object path as a player would do them, counted save-file writes and captured log lines.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

class ChallengesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    root_ = FreshTestFolder("dd-challenges");
    Storage::SetRoot(root_.string());
    Runtime::Init({});
    GameManager::ResetForTesting();
    SaveData::ResetForTesting();
    Kite_SaveLoad::ForgetFilePath();
    AudioListener::SetPause(false);
    AudioSource::ClearHistory();
    SceneManager::AddLoadedListener([this](const std::string&) { ++loads_; });
    sink_ = Debug::AddSink([this](LogLevel, std::string_view line) { log_.emplace_back(line); });
  }

  void TearDown() override {
    Debug::RemoveSink(sink_);
    Files::SetWriteFault(nullptr);
    Random::SetOverrideForTesting(nullptr);
    SceneManager::loadSeconds = 0.1;
    Runtime::Shutdown();
    std::filesystem::remove_all(root_);
  }

  // As if an earlier screen of this run had loaded the save file already.
  static void AlreadyLoaded() {
    Kite_SaveLoad::LoadProgress();
    GameManager::Instance().Initialized = true;
  }

  // Builds the scene; its components start at the next Tick.
  static void Open(const std::string& scene) { ASSERT_TRUE(SceneManager::LoadSceneNow(scene)) << scene; }
  static void Start(const std::string& scene) {
    Open(scene);
    Runtime::Tick();
  }

  static GameObject* Find(const std::string& path) { return SceneQuery::FindObject(path); }
  template <class T>
  static T* Get(const std::string& path) {
    GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  static bool Active(const std::string& path) {
    GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  static bool Active(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Active(const GameObject* o) { return o && o->activeInHierarchy(); }
  static std::string TextOf(const std::string& path) {
    auto* t = Get<Text>(path);
    return t ? t->text : "<no label at " + path + ">";
  }

  // A player's tap: fails the test when the button is missing, hidden or not interactable.
  static void Tap(const std::string& path) {
    GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
    Button* b = o->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << path << " has no Button";
    ASSERT_TRUE(b->Click()) << path << " did not take the tap";
  }
  static bool Interactable(const std::string& path) {
    auto* b = Get<Button>(path);
    return b && b->interactable;
  }

  static bool RunUntilScene(const std::string& name, double timeout = 10) {
    return Runtime::RunUntil([&] { return SceneManager::ActiveSceneName() == name; }, timeout);
  }

  // Runs until the next scene has been built (a reload of the same scene included).
  bool RunUntilReloaded(double timeout = 5) {
    int before = loads_;
    return Runtime::RunUntil([&] { return loads_ > before; }, timeout);
  }

  // Loading texts seen frame by frame are whole percentages that never go down.
  static void ExpectRisingPercentages(const std::vector<std::string>& shown) {
    ASSERT_GE(shown.size(), 3u);
    int last = -1;
    for (const auto& t : shown) {
      ASSERT_FALSE(t.empty());
      ASSERT_EQ(t.back(), '%') << t;
      int v = std::stoi(t.substr(0, t.size() - 1));
      EXPECT_GE(v, last) << t;
      EXPECT_LE(v, 100) << t;
      last = v;
    }
    EXPECT_GT(last, 0);
  }

  static nlohmann::json StoredSave() {
    std::ifstream in(Kite_SaveLoad::FilePath());
    if (!in) return nlohmann::json::object();
    return nlohmann::json::parse(in, nullptr, false);
  }

  // Counts writes of the save file from now on (the writes still happen).
  void CountSaves() {
    saves_ = 0;
    Files::SetWriteFault([this](const std::string& path) {
      if (path == Kite_SaveLoad::FilePath()) ++saves_;
      return false;
    });
  }

  bool Logged(const std::string& line) const {
    for (const auto& l : log_)
      if (l == line) return true;
    return false;
  }

  std::filesystem::path root_;
  int sink_ = 0;
  std::vector<std::string> log_;
  int saves_ = 0;
  int loads_ = 0;
};
