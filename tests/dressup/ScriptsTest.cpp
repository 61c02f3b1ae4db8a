// The dress-up end-to-end scripts of tests/scripts, run through the driver in-process on the
// virtual clock, each entering its mode's scene directly as `dressduel --scene` does.
#include <filesystem>

#include "DressUpFixture.h"
#include "platform/automation/ScriptRunner.h"

using namespace dressup_test;

namespace {

class Scripts : public DressUpTest {
 protected:
  // Loads the scene synchronously, then runs the script in it and hands back its result for the
  // caller to check. A failed load is recorded but does not stop the run: ASSERT_TRUE needs a
  // function returning void.
  ScriptResult Run(const std::string& scene, const std::string& file) {
    EXPECT_TRUE(SceneManager::LoadSceneNow(scene));
    ScriptRunner runner;
    return runner.RunFile(std::string(DD_SOURCE_DIR) + "/tests/scripts/" + file);
  }
};

TEST_F(Scripts, SummerContestByTapsBuysJudgesPaysSavesAndShares) {
  ScriptResult r = Run("SummerFashion", "dressup_summer_contest.dds");
  ASSERT_TRUE(r.ok()) << r.Report();
  // Guards the indexing below, which reaches entry 8. Entries 5 and 6 count towards the nine but
  // are not compared.
  ASSERT_EQ(r.printed.size(), 9u);
  EXPECT_EQ(r.printed[0], "SummerFashion.DressRank = 1");
  EXPECT_EQ(r.printed[1], "SummerFashion.DressRank = 6");
  EXPECT_EQ(r.printed[2], "SummerFashion.TotalCoins = 600");  // 2000 and 1000 paid in, less the dress's 2400
  EXPECT_EQ(r.printed[3], "SummerFashion.DressList.5 = unlocked");
  EXPECT_EQ(r.printed[4], "SummerFashion.uIElements.Preview = true");
  EXPECT_EQ(r.printed[8], "SummerFashion.uIElements.BlueSlot = true");
  // Either outcome passes: this line picks the payout the balance must show, 600 + 1000 = 1600
  // after a win, otherwise 600 + 200 = 800.
  bool won = r.printed[7] == "SummerFashion.LevelCompleteScore = 1000";
  // Entered directly, the run state's mode index is 0: multiplier 1.
  EXPECT_EQ(SaveData::Instance().Coins, 600 + (won ? 1000 : 200));
  // Checked apart from the live balance, so a payout credited in memory but not saved fails.
  EXPECT_EQ(StoredSave()["Coins"], 600 + (won ? 1000 : 200));
  int jpgs = 0;
  // Each comparison adds 0 or 1, so files with other extensions are ignored.
  for (auto& e : std::filesystem::directory_iterator(Storage::CameraFolder())) jpgs += e.path().extension() == ".jpg";
  EXPECT_EQ(jpgs, 1);
  EXPECT_TRUE(std::filesystem::exists(Storage::TemporaryCachePath() + "/sharedImage.png"));
}

TEST_F(Scripts, BackDuringTheCountDownThenOneJudging) {
  ScriptResult r = Run("TrendyDressUp", "dressup_back_during_countdown.dds");
  ASSERT_TRUE(r.ok()) << r.Report();
  // Comparing whole vectors fixes the number and order of the prints, so no size check is needed
  // first.
  EXPECT_EQ(r.printed, (std::vector<std::string>{"TrendyDressUp.uIElements.WarningPanel = true",
                                                 "TrendyDressUp.uIElements.ScorePanel = false",
                                                 "TrendyDressUp.oppoDressRank = 0",
                                                 "TrendyDressUp.DressTotalRank = 10",
                                                 "TrendyDressUp.uIElements.BlueSlot = true"}));
  EXPECT_EQ(SaveData::Instance().LevelIndex, 1);
}

}  // namespace
