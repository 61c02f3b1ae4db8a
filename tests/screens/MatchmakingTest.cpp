// The matchmaking screen in the real "LevelSelection" scene with scripted random draws: both
// shuffles stop exactly at the freshly drawn bound, never below 10 or above 24 passes; the
// identifiers' range; the start button only after the sound and 0.8 s; the run state written
// only at the end; the chosen mode's picture and scene.
#include "ScreensFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/FindOpponentPlayer.h"

namespace {

class MatchmakingTest : public ScreensTest {
 protected:
  FindOpponentPlayer* Open(int selectedLevel = 0) {
    GameManager::Instance().selectedLevel = selectedLevel;
    EXPECT_TRUE(SceneManager::LoadSceneNow("LevelSelection"));
    return FindComponent<FindOpponentPlayer>();
  }
  static bool Matched() { return Active("Canvas/LetsStartBtn"); }
};

struct ShuffleCase {
  const char* name;
  std::vector<int> bounds;  // draws of [10, 25): the flag shuffle's first, then the avatar shuffle's
  int flagPasses;
  int botPasses;
};

class ShuffleBoundTest : public MatchmakingTest, public ::testing::WithParamInterface<ShuffleCase> {};

TEST_P(ShuffleBoundTest, ShuffleStopsAtThePassWhereTheFreshBoundIsReached) {
  ScriptedRandom random;
  random.bounds = GetParam().bounds;
  random.Install();
  FindOpponentPlayer* screen = Open();
  ASSERT_TRUE(Runtime::RunUntil(Matched, 10));
  EXPECT_EQ(screen->flagPasses(), GetParam().flagPasses);
  EXPECT_EQ(screen->botPasses(), GetParam().botPasses);
  // One bound per pass plus the one that ended the loop.
  EXPECT_EQ(random.next, static_cast<size_t>(GetParam().flagPasses + GetParam().botPasses + 2));
}

std::vector<int> Repeat(int value, int times, std::vector<int> tail = {}) {
  std::vector<int> v(times, value);
  v.insert(v.end(), tail.begin(), tail.end());
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, ShuffleBoundTest,
    ::testing::Values(
        // Every bound 10: ten passes each, the eleventh draw (k = 10) ends the loop.
        ShuffleCase{"AlwaysTen", Repeat(10, 11, Repeat(10, 11)), 10, 10},
        // Every bound 24: passes 0..23, then k = 24 ends it.
        ShuffleCase{"AlwaysTwentyFour", Repeat(24, 25, Repeat(24, 25)), 24, 24},
        // High bounds, then 15 drawn at k = 15 stops there; the avatars stop when 12 meets k = 12.
        ShuffleCase{"DropsToTheCurrentPass", Repeat(24, 15, Repeat(15, 1, Repeat(20, 12, {12}))), 15, 12},
        // A bound below the pass number ends the loop too (k = 17 draws 11).
        ShuffleCase{"BoundBelowThePass", Repeat(23, 17, Repeat(11, 1, Repeat(19, 19, {10}))), 17, 19}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchmakingTest, SeededShufflesStayBetweenTenAndTwentyFourPasses) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Runtime::Init({.headless = true, .fps = 60, .seed = seed});
    FindOpponentPlayer* screen = Open();
    ASSERT_TRUE(Runtime::RunUntil(Matched, 10)) << "seed " << seed;
    for (int passes : {screen->flagPasses(), screen->botPasses()}) {
      EXPECT_GE(passes, 10) << "seed " << seed;
      EXPECT_LE(passes, 24) << "seed " << seed;
    }
    int id = std::stoi(GameManager::Instance().PlayerId);
    EXPECT_GE(id, 10000);
    EXPECT_LE(id, 99998);
  }
}

TEST_F(MatchmakingTest, IdentifiersSpanTenThousandToNinetyNineNinetyEightAndReachTheRunState) {
  ScriptedRandom random;
  random.bounds = {10};
  // Player's identifier at the lowest value, the opponent's at the highest.
  bool low = true;
  random.other = [&](int min, int max) {
    if (min != 10000) return max - 1;  // last avatar, last flag
    int v = low ? min : max - 1;
    low = !low;
    return v;
  };
  random.Install();
  FindOpponentPlayer* screen = Open();
  ASSERT_TRUE(Runtime::RunUntil(Matched, 10));
  const GameManager& run = GameManager::Instance();
  EXPECT_EQ(run.PlayerId, "10000");
  EXPECT_EQ(run.OpponentId, "99998");
  EXPECT_EQ(screen->playerIdInVsPanel->text, "10000");
  EXPECT_EQ(run.PlayerBotImage, 7);
  EXPECT_EQ(run.OpponentBotImage, 7);
  EXPECT_EQ(run.PlayerFlagImage, 7);
  EXPECT_EQ(run.OpponentFlagImage, 6);  // the last of the flags the player did not get
  for (auto [min, max] : random.draws) {
    if (min == 10000) {
      EXPECT_EQ(max, 99999);
    }
  }
}

TEST_F(MatchmakingTest, StartButtonAndRunStateOnlyAfterTheSoundAndEightTenthsOfASecond) {
  ScriptedRandom random;
  random.bounds = {10};
  random.Install();
  FindOpponentPlayer* screen = Open();
  double soundAt = -1;
  double shownAt = -1;
  while (shownAt < 0 && Time::time < 10) {
    Runtime::Tick();
    if (soundAt < 0 && screen->ConnectedSound->playCount() > 0) soundAt = Time::time;
    if (Matched()) shownAt = Time::time;
    if (shownAt < 0) {
      EXPECT_EQ(GameManager::Instance().PlayerId, "") << "run state written before the end";
      EXPECT_EQ(Find("Canvas/Header")->GetComponent<Text>()->text, "Finding an opponent...");
    }
  }
  ASSERT_GT(soundAt, 0);
  ASSERT_GT(shownAt, 0);
  // The header tells the search, then the match from the frame the start button comes.
  EXPECT_EQ(Find("Canvas/Header")->GetComponent<Text>()->text, "Opponent found!");
  EXPECT_GE(shownAt - soundAt, 0.8 - 1e-6);
  EXPECT_LE(shownAt - soundAt, 0.8 + 1.5 / 60);
  // Ten flag passes, 0.5 s, ten avatar passes, 0.5 s: the sound at about 3 s.
  EXPECT_NEAR(soundAt, 3.0, 4.0 / 60 * 2);
  EXPECT_NE(GameManager::Instance().PlayerId, "");
}

TEST_F(MatchmakingTest, SecondModeShowsItsPictureAndLetsGoLeadsToItsScene) {
  ScriptedRandom random;
  random.bounds = {10};
  random.Install();
  FindOpponentPlayer* screen = Open(1);
  ASSERT_TRUE(Runtime::RunUntil(Matched, 10));
  EXPECT_EQ(screen->modeCard->sprite, screen->cardSprites[1]);
  if (screen->cardSprites[1]) {
    EXPECT_EQ(screen->modeCard->Describe(), "StyleAndFashionDressUp");
  }
  AnalyticsSdk::ResetForTesting();
  Tap("Canvas/LetsStartBtn");
  EXPECT_EQ(screen->loadLevel, LoadLevel::StyleAndFashionDressUp);
  EXPECT_TRUE(screen->uIElements.LoadingPanel->activeSelf());
  if (SceneManager::IsRegistered("StyleAndFashionDressUp")) RunUntilScene("StyleAndFashionDressUp");
}

}  // namespace
