// The run state and the mode enumeration.
#include "ProgressTestSupport.h"

namespace progress_test {
namespace {

TEST(GameManagerRecord, FreshRecordIsAllZeroFalseAndNone) {
  // The instance is shared by the whole process, so values left by an earlier test would show here
  // without this reset.
  GameManager::ResetForTesting();
  const GameManager& g = GameManager::Instance();
  EXPECT_FALSE(g.Initialized);
  EXPECT_FALSE(g.bannerCalled);
  EXPECT_EQ(g.GameStatus, "");
  EXPECT_EQ(g.objectivesAchieved, 0);
  EXPECT_EQ(g.SessionStatus, 0);
  EXPECT_FALSE(g.SessionAd);
  EXPECT_EQ(g.selectedPlayer, 0);
  EXPECT_EQ(g.selectedLevel, 0);
  EXPECT_EQ(g.totalKills, 0);
  EXPECT_EQ(g.selectedTexture, 0);
  EXPECT_FALSE(g.stopPlaying);
  EXPECT_FALSE(g.showStats);
  EXPECT_EQ(g.PlayerBotImage, 0);
  EXPECT_EQ(g.OpponentBotImage, 0);
  EXPECT_EQ(g.PlayerFlagImage, 0);
  EXPECT_EQ(g.OpponentFlagImage, 0);
  EXPECT_EQ(g.PlayerId, "");
  EXPECT_EQ(g.OpponentId, "");
  // Before any mode was chosen, matchmaking leads to TrendyDressUp.
  EXPECT_EQ(LoadLevelName(g.selectedLevel), "TrendyDressUp");
}

TEST(GameManagerRecord, InstanceIsSharedAndKeepsItsValuesUntilReset) {
  GameManager::ResetForTesting();
  GameManager& g = GameManager::Instance();
  g.Initialized = true;
  g.selectedLevel = 2;
  g.PlayerId = "12345";
  EXPECT_EQ(&GameManager::Instance(), &g);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(GameManager::Instance().PlayerId, "12345");
  GameManager::ResetForTesting();
  // Read through Instance() again rather than through g, so the checks hold whether the reset
  // clears the object or replaces it.
  EXPECT_FALSE(GameManager::Instance().Initialized);
  EXPECT_EQ(GameManager::Instance().selectedLevel, 0);
}

TEST(LoadLevelEnum, ValuesAndNames) {
  // The numbers matter because selectedLevel is a plain int that is turned into a name by value: a
  // record reset to 0 means TrendyDressUp, and reordering the modes would change that.
  EXPECT_EQ(static_cast<int>(LoadLevel::TrendyDressUp), 0);
  EXPECT_EQ(static_cast<int>(LoadLevel::StyleAndFashionDressUp), 1);
  EXPECT_EQ(static_cast<int>(LoadLevel::SummerFashion), 2);
  EXPECT_EQ(static_cast<int>(LoadLevel::PakistanOutfits), 3);
  const std::vector<std::pair<int, std::string>> table = {
      {0, "TrendyDressUp"}, {1, "StyleAndFashionDressUp"}, {2, "SummerFashion"},
      {3, "PakistanOutfits"}, {4, "4"}, {-1, "-1"}, {17, "17"}, {2147483647, "2147483647"}};
  // An index outside 0 to 3 comes back as its decimal text, so 4 gives "4" and -1 gives "-1", up
  // to the largest int.
  for (const auto& [index, name] : table) EXPECT_EQ(LoadLevelName(index), name) << index;
  EXPECT_EQ(LoadLevelName(LoadLevel::StyleAndFashionDressUp), "StyleAndFashionDressUp");
  // The count covers exactly the named modes.
  EXPECT_EQ(LoadLevelName(kLoadLevelCount - 1), "PakistanOutfits");
  // The count is one past the last mode. As count - 1 names PakistanOutfits, which is 3, the count
  // is 4 and has no name of its own. A mode added without raising the count would fail here.
  EXPECT_EQ(LoadLevelName(kLoadLevelCount), std::to_string(kLoadLevelCount));
}

}  // namespace
}  // namespace progress_test
