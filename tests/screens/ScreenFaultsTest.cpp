// Faults once seen on the consent, main menu, mode selection and matchmaking screens, read from
// the rectangles the screens are drawn at (the same ones `dump` reports): touch targets of at
// least 82 layout units (44 CSS px on a phone 390 px wide), the spent-coins figure kept off the
// balance, the captions inside the matchmaking card, locked mode titles drawn light over their
// veil, and the rival never given the player's flag.
#include "ScreensFixture.h"
#include "platform/render/ScreenRect.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/AdSimulator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/CollectionBook.h"
#include "screens/DailyGift.h"
#include "screens/FindOpponentPlayer.h"
#include "screens/ModeSelection.h"
#include "kit/SoundSettings.h"

namespace {

constexpr float kFinger = 82;  // 44 CSS px at 390 CSS px across a 720-unit screen

bool Overlap(const ScreenRectF& a, const ScreenRectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct TargetCase {
  const char* name;
  const char* scene;
  std::function<void()> open;  // brings the controls on screen
  std::vector<std::string> paths;
};

class TouchTargetTest : public ScreensTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TouchTargetTest, EveryControlIsAFingerWideAndTall) {
  ASSERT_TRUE(SceneManager::LoadSceneNow(GetParam().scene));
  Runtime::RunFor(0.5);
  if (GetParam().open) GetParam().open();
  Runtime::RunFrames(2);
  for (const std::string& path : GetParam().paths) {
    GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    const ScreenRectF r = ScreenRectOf(o);
    EXPECT_GE(r.w, kFinger) << path;
    EXPECT_GE(r.h, kFinger) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TouchTargetTest,
    ::testing::Values(
        TargetCase{"ConsentPanel",
                   "Consent",
                   nullptr,
                   {"Canvas/Dialog/Card/PrivacyBtn", "Canvas/Dialog/Card/TermsBtn", "Canvas/Dialog/Card/AcceptBtn",
                    "Canvas/Dialog/Card/DeclineBtn"}},
        TargetCase{"MainMenuSound",
                   "MyMainMenu",
                   [] { FindObjectOfType<SoundSettings>()->OpenSettings(); },
                   {"Canvas/SpeakerBtn", "Canvas/SettingsBtn", "Canvas/SoundPanel/Card/SoundToggle",
                    "Canvas/SoundPanel/Card/MusicToggle", "Canvas/SoundPanel/Card/CloseBtn"}},
        TargetCase{"MainMenuDailyGift",
                   "MyMainMenu",
                   [] { FindObjectOfType<DailyGift>()->OpenDaily(); },
                   {"Canvas/GiftBtn", "Canvas/BookBtn", "Canvas/DailyPanel/Card/ClaimBtn",
                    "Canvas/DailyPanel/Card/CloseBtn"}},
        TargetCase{"MainMenuCollectionBook",
                   "MyMainMenu",
                   [] { FindObjectOfType<CollectionBook>()->OpenBook(); },
                   {"Canvas/BookPanel/Card/PrevBtn", "Canvas/BookPanel/Card/NextBtn",
                    "Canvas/BookPanel/Card/CloseBtn"}},
        TargetCase{"AdvertClose",
                   "MyMainMenu",
                   [] {
                     FullScreenAdvert advert;
                     advert.kind = FullScreenAdvert::Kind::Rewarded;  // closable at once
                     advert.network = "test";
                     AdSimulator::Overlay().ShowFullScreen(std::move(advert));
                   },
                   {"AdOverlay/Close"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, TheSpentCoinsFigureNeverCoversTheBalance) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("ModeSelection"));
  Runtime::RunFor(0.5);
  FindComponent<ModeSelection>()->SelectItem(1);  // 1500 of a new player's 2000
  const ScreenRectF balance = ScreenRectOf(Find("Canvas/CoinBadge/Amount"));
  int seen = 0;
  for (double t = 0; t < 1.3; t += 1.0 / 60) {
    if (GameObject* spent = Find("Effects/CoinSpent")) {
      ++seen;
      EXPECT_FALSE(Overlap(ScreenRectOf(spent), balance)) << "at " << t << " s";
    }
    Runtime::Tick();
  }
  EXPECT_GT(seen, 30) << "the figure did not show";
}

TEST_F(ScreensTest, MatchmakingCaptionsSitInsideTheCardClearOfItsBorder) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("LevelSelection"));
  ASSERT_TRUE(Runtime::RunUntil([] { return Active("Canvas/LetsStartBtn"); }, 10));
  const ScreenRectF card = ScreenRectOf(Find("Canvas/VsPanel"));
  for (const char* side : {"Player", "Opponent"}) {
    for (const char* part : {"Id", "Caption"}) {
      const std::string path = std::string("Canvas/VsPanel/") + side + "/" + part;
      const ScreenRectF r = ScreenRectOf(Find(path));
      EXPECT_GE(card.y + card.h - (r.y + r.h), 24) << path << " reaches the card's border";
      EXPECT_GE(r.x, card.x + 24) << path;
      EXPECT_LE(r.x + r.w, card.x + card.w - 24) << path;
    }
  }
}

TEST_F(ScreensTest, LockedModeTitlesAreLightOverTheirVeilAndGoWithIt) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("ModeSelection"));
  Runtime::RunFor(0.5);
  auto lightTitle = [](int card) {
    return Find("Canvas/Cards/Card" + std::to_string(card) + "/LockIcon/Title");
  };
  for (int card : {1, 2, 3}) {
    GameObject* title = lightTitle(card);
    ASSERT_NE(title, nullptr) << card;
    EXPECT_TRUE(title->activeInHierarchy()) << card;
    const Color c = title->GetComponent<Text>()->color;
    EXPECT_GT(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b, 0.8f) << "dark title on the dark veil, card " << card;
  }
  FindComponent<ModeSelection>()->SelectItem(1);
  EXPECT_FALSE(lightTitle(1)->activeInHierarchy()) << "an unlocked card shows its own title";
}

TEST_F(ScreensTest, TheRivalNeverGetsThePlayersFlag) {
  // Every draw answers its lowest value, so both flag draws would pick the same picture.
  ScriptedRandom random;
  random.Install();
  ASSERT_TRUE(SceneManager::LoadSceneNow("LevelSelection"));
  ASSERT_TRUE(Runtime::RunUntil([] { return Active("Canvas/LetsStartBtn"); }, 10));
  auto* screen = FindComponent<FindOpponentPlayer>();
  const GameManager& run = GameManager::Instance();
  EXPECT_EQ(run.PlayerFlagImage, 0);
  EXPECT_NE(run.OpponentFlagImage, run.PlayerFlagImage);
  EXPECT_NE(screen->oppoFlagInVsPanel->sprite, screen->playerFlagInVsPanel->sprite);
  // Still one draw for the rival's flag per pass (over the seven others), so the rest of the
  // shared sequence is not shifted.
  size_t rivalDraws = 0;
  for (const auto& d : random.draws) rivalDraws += d == std::make_pair(0, 7);
  EXPECT_EQ(rivalDraws, static_cast<size_t>(screen->flagPasses()));
}

}  // namespace
