// No frame shows a picture that has not loaded: from the first frame of every scene, and through
// the whole matchmaking search, no image on the screen is drawn as the white box of a missing
// sprite.
#include "ScreensFixture.h"
#include "support/Placeholders.h"

namespace {

class PlaceholderTest : public ScreensTest {
 protected:
  // Opens a scene as the game's screens do, through a background load: the new scene is then
  // drawn in the frame that activates it, before any of its objects has had its first frame.
  static void Open(const std::string& name) {
    auto load = SceneManager::LoadSceneAsync(name);
    ASSERT_TRUE(Runtime::RunUntil([&] { return load->isDone; }, 5)) << name;
  }

  // Runs `frames` frames and returns the placeholders of the first drawn frame that has any.
  static std::vector<std::string> FirstPlaceholders(int frames, int* at) {
    for (int i = 0; i < frames; ++i) {
      Runtime::Tick();
      auto found = PlaceholderPictures();
      if (!found.empty()) {
        *at = i;
        return found;
      }
    }
    return {};
  }
};

TEST_F(PlaceholderTest, MatchmakingShowsNoPlaceholderFromItsFirstFrameToTheMatch) {
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    GameManager::Instance().selectedLevel = mode;
    Open("LevelSelection");
    int at = -1;
    auto first = PlaceholderPictures();
    EXPECT_EQ(first, std::vector<std::string>{}) << "in the frame that opened it";
    // The search lasts at most about 6.6 s.
    EXPECT_EQ(FirstPlaceholders(60 * 8, &at), std::vector<std::string>{}) << "at frame " << at;
    EXPECT_TRUE(Active("Canvas/LetsStartBtn"));
  }
}

TEST_F(PlaceholderTest, NoSceneShowsAPlaceholderInItsFirstSeconds) {
  for (const std::string& name : SceneManager::RegisteredNames()) {
    SCOPED_TRACE(name);
    Open(name);
    int at = -1;
    EXPECT_EQ(PlaceholderPictures(), std::vector<std::string>{}) << "in the frame that opened it";
    EXPECT_EQ(FirstPlaceholders(60 * 6, &at), std::vector<std::string>{}) << "at frame " << at;
  }
}

}  // namespace
