// The end-to-end script tests/scripts/screens_four_modes.dds, run through the driver's in-process
// API on the virtual clock: a fresh installation plays one whole contest in each of the four
// modes by taps alone, and afterwards the balance in memory and in the save file is exactly what
// the contests paid, the videos granted and the mode cards cost.
#include "ScreensFixture.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/AdSimulator.h"
#include "progress/Kite_SaveLoad.h"

namespace {

class FourModesScriptTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    AdNetworkSettings ads;
    ads.mode = AdNetworkSettings::Mode::Fill;
    ads.autoclose = true;
    AdNetworkSettings::SetCurrent(ads);
    AdSimulator::Reset();
    Runtime::Init({.headless = true, .fps = 60, .seed = 1});
  }
  void TearDown() override {
    AdNetworkSettings::ResetForTesting();
    ScreensTest::TearDown();
  }
};

TEST_F(FourModesScriptTest, OneContestInEachModeByTapsLeavesTheExpectedBalanceSaved) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Consent"));
  ScriptRunner runner;
  ScriptResult result = runner.RunFile(std::string(DD_SOURCE_DIR) + "/tests/scripts/screens_four_modes.dds");
  ASSERT_TRUE(result.ok()) << result.Report();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyMainMenu");

  // What the script printed: four contest outcomes and the three bought cards.
  std::vector<bool> won;
  for (const std::string& line : result.printed) {
    if (line.rfind("DressUpMode.uIElements.Winner = ", 0) == 0) won.push_back(line.ends_with("true"));
    if (line.rfind("ModeSelection.itemInfo.", 0) == 0) {
      EXPECT_TRUE(line.ends_with("= false")) << line;
    }
  }
  ASSERT_EQ(won.size(), 4u);
  int expected = 2000;
  for (int mode = 0; mode < 4; ++mode) expected += (won[mode] ? 1000 : 200) * (mode + 1);
  expected += 4 * 2000;            // rewarded videos: two before Summer Fashion, two before Pakistan Outfits
  expected -= 2000 + 3000 + 4000;  // the three cards: 1000 times each mode's payout multiplier
  EXPECT_EQ(SaveData::Instance().Coins, expected);

  nlohmann::json saved = StoredSave();
  EXPECT_EQ(saved["Coins"], expected);
  EXPECT_EQ(saved["LevelIndex"], 4);  // four opponents dressed
  for (const auto& card : saved["ModeProps"]) EXPECT_EQ(card["isLocked"], false);
  // The file's digest is the one a fresh save of the same record writes.
  std::string digest = saved["hashOfSaveData"];
  Kite_SaveLoad::SaveProgress();
  EXPECT_EQ(StoredSave()["hashOfSaveData"], digest);

  std::vector<std::string> events = Events();
  for (const char* mode : {"TrendyDressUp", "StyleAndFashionDressUp", "SummerFashion", "PakistanOutfits"})
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("LevelComplete:") + mode), 1) << mode;
}

}  // namespace
