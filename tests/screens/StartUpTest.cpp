// First and later starts through the real Consent and SplashScreen scenes: the consent panel once
// per installation, the events in order, the first start going straight to matchmaking, the
// preferences afterwards, and the splash bar that fills twice per frame.
#include "ScreensFixture.h"
#include "platform/ui/Image.h"
#include "promo/CrossPromotionManager.h"
#include "promo/OpenAddress.h"
#include "platform/storage/Files.h"
#include "platform/ui/Text.h"
#include "screens/FindOpponentPlayer.h"
#include "screens/Kite_SplashScreen.h"
#include "screens/ModeSelection.h"

namespace {

const char* kAccept = "Canvas/Dialog/Card/AcceptBtn";
const char* kDecline = "Canvas/Dialog/Card/DeclineBtn";

class StartUpTest : public ScreensTest {
 protected:
  void OpenConsent() {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Consent"));
    Runtime::Tick();  // the consent screen's first frame
  }
};

TEST_F(StartUpTest, FirstStartAsksOnceThenGoesStraightToMatchmakingInTheFirstMode) {
  OpenConsent();
  EXPECT_TRUE(Active("Canvas/Dialog"));
  EXPECT_EQ(Events(), std::vector<std::string>{"ConsentPanel:Show"});
  Tap(kAccept);
  RunUntilScene("LevelSelection");
  Runtime::Tick();  // the matchmaking screen's first frame
  EXPECT_EQ(Events(), (std::vector<std::string>{"ConsentPanel:Show", "ConsentPanel:Accept", "Splash:Start",
                                                "Splash:DirectLoadGamePlay", "FindOpponent:Show"}));
  EXPECT_EQ(GameManager::Instance().selectedLevel, 0);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  ASSERT_TRUE(Runtime::RunUntil([] { return Active("Canvas/LetsStartBtn"); }, 10));
  auto* matchmaking = FindComponent<FindOpponentPlayer>();
  EXPECT_EQ(matchmaking->modeCard->sprite, matchmaking->cardSprites[0]);

  // In memory and on storage alike.
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("DirectLoadGamePlay"), 0);
  nlohmann::json stored = StoredPrefs();
  EXPECT_EQ(stored.value("IsFirstTime", -1), 1);
  EXPECT_EQ(stored.value("DirectLoadGamePlay", -1), 0);
}

TEST_F(StartUpTest, SecondStartPassesConsentAndTheSplashLeadsToTheMainMenu) {
  OpenConsent();
  Tap(kAccept);
  RunUntilScene("LevelSelection");

  StartApp();
  OpenConsent();
  EXPECT_FALSE(Active("Canvas/Dialog"));
  RunUntilScene("MyMainMenu");
  Runtime::Tick();  // the main menu's first frame
  EXPECT_EQ(Events(), (std::vector<std::string>{"Splash:Start", "Splash:MainMenu", "MainMenu:Show"}));
}

TEST_F(StartUpTest, ProgressIsReadOnceARunByTheSplash) {
  // A save file from an earlier run with a balance of its own.
  SaveData::Instance().Coins = 4321;
  Kite_SaveLoad::SaveProgress();
  PlayerPrefs::SetInt("IsFirstTime", 1);
  PlayerPrefs::SetInt("DirectLoadGamePlay", 0);
  PlayerPrefs::Save();
  StartApp();
  OpenConsent();
  RunUntilScene("MyMainMenu");
  EXPECT_EQ(SaveData::Instance().Coins, 4321);
  // Later screens do not read the file again: an edit made now stays unseen in this run.
  std::string text = Files::ReadAll(Kite_SaveLoad::FilePath()).value();
  text.replace(text.find("4321"), 4, "9999");
  ASSERT_TRUE(Files::WriteAll(Kite_SaveLoad::FilePath(), text));
  Tap("Canvas/PlayBtn");
  RunUntilScene("ModeSelection");
  Runtime::Tick();
  EXPECT_EQ(SaveData::Instance().Coins, 4321);
  EXPECT_EQ(FindComponent<ModeSelection>()->totalCoins->text, "4321");
}

TEST_F(StartUpTest, DecliningLoadsTheSplashButAsksAgainAtTheNextStart) {
  OpenConsent();
  Tap(kDecline);
  Runtime::Tick();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "SplashScreen");
  EXPECT_FALSE(StoredPrefs().contains("IsFirstTime") && StoredPrefs()["IsFirstTime"] == 1);

  StartApp();
  OpenConsent();
  EXPECT_TRUE(Active("Canvas/Dialog"));
  EXPECT_EQ(Events(), std::vector<std::string>{"ConsentPanel:Show"});
}

TEST_F(StartUpTest, PolicyButtonsOpenTheConfiguredAddresses) {
  std::vector<std::string> opened;
  PromoLinks::SetOpenerForTesting([&](const std::string& url) { opened.push_back(url); });
  OpenConsent();
  Tap("Canvas/Dialog/Card/PrivacyBtn");
  Tap("Canvas/Dialog/Card/TermsBtn");
  PromoLinks::SetOpenerForTesting(nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[0].find("privacy"), std::string::npos);
  EXPECT_NE(opened[1].find("terms"), std::string::npos);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ConsentPanel:Show", "ConsentPanel:PrivacyPolicy"}));
}

// Later starts, so that the splash loads its configured next scene.
class SplashTest : public ScreensTest {
 protected:
  Kite_SplashScreen* OpenSplash() {
    PlayerPrefs::SetInt("IsFirstTime", 1);
    PlayerPrefs::SetInt("DirectLoadGamePlay", 0);
    EXPECT_TRUE(SceneManager::LoadSceneNow("SplashScreen"));
    return FindComponent<Kite_SplashScreen>();
  }
};

TEST_F(SplashTest, BarWithWaitTimeFourIsFullAfterAboutTwoSecondsAndTheSceneSwitchesThen) {
  Kite_SplashScreen* splash = OpenSplash();
  ASSERT_NE(splash, nullptr);
  ASSERT_FLOAT_EQ(splash->splashProps.waitTime, 4);
  double start = Time::time;
  double switched = RunUntilScene("MyMainMenu");
  EXPECT_NEAR(switched - start, 2.0, 2.5 / 60);
}

TEST_F(SplashTest, FullBarWaitsForASlowLoad) {
  SceneManager::loadSeconds = 3.0;
  Kite_SplashScreen* splash = OpenSplash();
  Image* bar = splash->splashProps.fillBar;
  double start = Time::time;
  ASSERT_TRUE(Runtime::RunUntil([&] { return bar->fillAmount >= 1; }, 2.5));
  EXPECT_NEAR(Time::time - start, 2.0, 2.5 / 60);
  EXPECT_FALSE(splash->loadNow);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "SplashScreen");
  double switched = RunUntilScene("MyMainMenu");
  EXPECT_NEAR(switched - start, 3.0, 2.5 / 60);
}

TEST_F(SplashTest, BlinkTimingsComeFromTheBlinkSpeed) {
  Kite_SplashScreen* splash = OpenSplash();
  Runtime::Tick();
  EXPECT_NEAR(splash->splashDelay, 0.045f, 1e-6);
  EXPECT_NEAR(splash->blinkPause, 3.42f, 1e-5);
  // One blink step per 0.045 s (each wait ends at the first frame after it): after 1 s some
  // 20 steps of 0.015 have faded the logo.
  Runtime::RunFor(1.0);
  EXPECT_LE(splash->maxAlpha, 1 - 0.015f * 19);
  EXPECT_GE(splash->maxAlpha, 1 - 0.015f * 24);
  EXPECT_NEAR(splash->splashProps.splashImage->color.a, splash->maxAlpha, 1e-6);
}

TEST_F(SplashTest, MusicPlaysAndSurvivesTheSceneChange) {
  OpenSplash();
  RunUntilScene("MyMainMenu");
  GameObject* music = SceneManager::PersistentScene().FindRoot("BgMusic");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(SplashTest, IconSlotsAppearForReportedIndicesAndOthersAreIgnored) {
  Kite_SplashScreen* splash = OpenSplash();
  Runtime::Tick();
  ASSERT_EQ(splash->cpIcons.size(), 2u);
  EXPECT_FALSE(splash->cpIcons[1]->activeSelf());
  CrossPromotionManager::onCpLoadedEvent.Raise(1);
  CrossPromotionManager::onCpLoadedEvent.Raise(7);  // no slot: nothing happens
  EXPECT_FALSE(splash->cpIcons[0]->activeSelf());
  EXPECT_TRUE(splash->cpIcons[1]->activeSelf());
  RunUntilScene("MyMainMenu");
  EXPECT_FALSE(CrossPromotionManager::onCpLoadedEvent.HasListeners());
}

}  // namespace
