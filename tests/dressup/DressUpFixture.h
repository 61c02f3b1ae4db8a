// Shared set-up of the dress-up tests: a fresh storage root and fresh shared records per test,
// the real mode scenes on the virtual clock with a fixed seed, optional analytics and ads
// façades over the simulated networks, taps on item buttons as a player makes them, a save
// counter, and a restart on the same storage.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/MyAdsManager.h"
#include "analytics/GAManager.h"
#include "dressup/DressUpMode.h"
#include "kit/ItemInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/MediationNetwork.h"
#include "platform/storage/Files.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"
#include "support/TestFolder.h"

namespace dressup_test {

inline constexpr const char* kInterUnit = "dressup-inter-unit";

// Positions in the shipped strips of twelve: the categories scored in every look (dress, hair,
// lips, eyebrows, shoes) have items 3 and 4 free, the others 4 and 5; 0 to 2 come with a video.
inline constexpr int kStripItems = 12;
inline constexpr int kFree = 3;          // the first free item of dress, hair, lips, eyebrows, shoes
inline constexpr int kFreeEverywhere = 4;  // free in every strip
inline constexpr const char* kRewardUnit = "dressup-reward-unit";

struct ModeCase {
  const char* scene;  // LoadLevel name
  const char* type;   // controller name
  int index;          // mode index
};
inline const ModeCase kModes[] = {{"TrendyDressUp", "TrendyDressUp", 0},
                                  {"StyleAndFashionDressUp", "StyleFashion", 1},
                                  {"SummerFashion", "SummerFashion", 2},
                                  {"PakistanOutfits", "PakistanOutfits", 3}};

class DressUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    root_ = FreshTestFolder("dd-dressup");
    Storage::SetRoot(root_.string());
    StartApp();
  }

  void TearDown() override {
    Files::SetWriteFault(nullptr);
    Random::SetOverrideForTesting(nullptr);
    Time::timeScale = 1;
    Runtime::Shutdown();
    AdSimulator::Reset();
    AdNetworkSettings::ResetForTesting();
    AnalyticsSdk::Flush();
    std::filesystem::remove_all(root_);
  }

  // A start of the app on the same storage: fresh runtime, run state and record.
  void StartApp() {
    Runtime::Init({.headless = true, .fps = 60, .seed = 20261223});
    GameManager::ResetForTesting();
    SaveData::ResetForTesting();
    Kite_SaveLoad::ForgetFilePath();
    AnalyticsSdk::ResetForTesting();
    AudioSource::ClearHistory();
    saves_ = 0;
    Files::SetWriteFault([this](const std::string& path) {
      if (path == Kite_SaveLoad::FilePath()) ++saves_;
      return fail_ && fail_(path);
    });
  }

  // The design-event façade of the first scene (it survives scene loads).
  static void MakeAnalytics() { GameObject::Create("GAManager")->AddComponent<GAManager>(); }

  // The ads façade over the simulated networks, mediation units only; `fill` decides whether
  // adverts load. Adverts close themselves after one second.
  static MyAdsManager* MakeAds(bool fill) {
    AdSimulator::Reset();
    AdNetworkSettings::ResetForTesting();
    AdNetworkSettings s;
    s.mode = fill ? AdNetworkSettings::Mode::Fill : AdNetworkSettings::Mode::NoFill;
    s.mediationLatency = s.directLatency = 0.2f;
    s.autoclose = true;
    s.interstitialSeconds = 1;
    s.rewardedSeconds = 1;
    s.interstitialMinGapSeconds = 0;  // the mode's own pacing, without the networks' cap
    AdNetworkSettings::SetCurrent(s);
    MyAdsManager* m = CreateAdsManagerObject(nullptr);
    m->adsType = AdsType::LiveAds;
    m->InterstitialAdUnitId = kInterUnit;
    m->RewardedAdUnitId = kRewardUnit;
    Runtime::RunFor(1.0);
    return m;
  }
  static int InterstitialShows() { return MediationNetwork::CountCalls("ShowInterstitial", kInterUnit); }

  // Opens the mode's scene with the run state pointing at `selectedLevel` and runs its first frame.
  DressUpMode* Enter(const std::string& scene, int selectedLevel) {
    GameManager::Instance().selectedLevel = selectedLevel;
    EXPECT_TRUE(SceneManager::LoadSceneNow(scene)) << scene;
    Runtime::Tick();
    mode_ = FindObjectOfType<DressUpMode>();
    EXPECT_NE(mode_, nullptr);
    return mode_;
  }
  DressUpMode* Enter(const ModeCase& c) { return Enter(c.scene, c.index); }
  // As Enter, and waits until the dressing screen is up.
  DressUpMode* EnterDressing(const std::string& scene, int selectedLevel) {
    DressUpMode* m = Enter(scene, selectedLevel);
    Runtime::RunFor(5.1);
    return m;
  }

  int Cat(const std::string& name) const { return mode_->variant().Index(name); }
  DressUpCategory& Slot(const std::string& name) { return mode_->Category(name); }
  DressUpVisit::Slot& LookOf(const std::string& name) { return mode_->Look(name); }
  ItemInfo* Item(const std::string& category, int i) { return Slot(category).List.at(i); }

  // Opens a category with its button and taps item i as a player would.
  void Wear(const std::string& category, int i) {
    ClickCategory(category);
    ClickItem(category, i);
  }
  // As a player: back from an open item strip to the category strip first.
  void ClickCategory(const std::string& category) {
    if (Active(mode_->uIElements.BackBtn)) {
      ASSERT_TRUE(mode_->uIElements.BackBtn->GetComponent<Button>()->Click());
    }
    Button* b = mode_->CategoryImage.at(Cat(category))->gameObject()->GetComponent<Button>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->Click()) << "category button " << category << " did not take the tap";
  }
  void ClickItem(const std::string& category, int i) {
    ItemInfo* item = Item(category, i);
    ASSERT_TRUE(item->itemBtn->Click()) << category << " item " << i << " did not take the tap";
  }
  // The standard complete look: item i of dress, hair and shoes.
  void WearBasics(int i = kFree) {
    Wear("Dress", i);
    Wear("Hair", i);
    Wear("Shoes", i);
  }

  // Submits and runs until judging has started.
  void SubmitAndWaitForJudging() {
    mode_->Review();
    ASSERT_TRUE(Runtime::RunUntil([this] { return mode_->judgingStarted(); }, 10)) << "judging never started";
  }
  // Runs until the result stage is up.
  void RunToResult() {
    ASSERT_TRUE(Runtime::RunUntil([this] { return Active(mode_->uIElements.LevelCompletePanel); }, 40))
        << "no result stage";
  }

  static bool Active(GameObject* o) { return o && o->activeInHierarchy(); }
  static bool LayerShown(Image* img) { return img && img->gameObject()->activeInHierarchy(); }
  static std::string Label(Text* t) { return t ? t->text : "<none>"; }

  static std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsSdk::SentEvents()) out.push_back(e.event);
    return out;
  }
  static int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
  }
  static nlohmann::json StoredSave() {
    std::ifstream in(Kite_SaveLoad::FilePath());
    if (!in) return nlohmann::json::object();
    return nlohmann::json::parse(in, nullptr, false);
  }

  // Random draws come from this list in order (the last repeats); other code draws too, so only
  // ranges of the form [0, n) with n == items are answered from it.
  void ScriptDraws(std::vector<int> answers, int items = kStripItems) {
    draws_ = std::move(answers);
    next_ = 0;
    Random::SetOverrideForTesting([this, items](int min, int max) {
      if (min == 0 && max == items && !draws_.empty()) {
        int v = draws_[std::min(next_, draws_.size() - 1)];
        ++next_;
        return v;
      }
      return min;
    });
  }

  int saves_ = 0;
  std::function<bool(const std::string&)> fail_;
  DressUpMode* mode_ = nullptr;
  std::filesystem::path root_;

 private:
  std::vector<int> draws_;
  size_t next_ = 0;
};

}  // namespace dressup_test
