// The model picker through its real scene: the player list kept in step with the laid-out
// models, paging and the name chips, buying with coins and starting play with the chosen model.
#include "challenges/ChallengesFixture.h"
#include "challenges/Kite_PlayerSelection.h"
#include "challenges/SkinnedMeshRenderer.h"
#include "kit/CoinCount.h"

namespace {

// Drives the picker from outside: a test fills SaveData, brings up the scene, taps objects by
// their path and then reads the results from SaveData, the stored JSON, GameManager and the scene
// objects. Values meant as an earlier save have to be set before the scene starts, because the
// picker merges them with its own models as it starts. The smaller fixtures further down look at
// sprites, lock icons and the child order of the models.
class PlayerSelectionTest : public ChallengesTest {
 protected:
  Kite_PlayerSelection* Picker() { return FindObjectOfType<Kite_PlayerSelection>(); }
};

TEST_F(PlayerSelectionTest, TheFirstVisitCopiesTheThreeModelsAndSaves) {
  Start("MyPlayerSelection");
  const auto& players = SaveData::Instance().Players;
  ASSERT_EQ(players.size(), 3u);
  // Name, three statistics and the lock; only the first model starts open. The first statistic is
  // health, which the bar shows as a share of 100, so Mia's 80 fills 0.8.
  const PlayerProps expected[] = {{"Mia", 80, 55, 70, false}, {"Zoe", 70, 75, 60, true}, {"Lila", 90, 85, 80, true}};
  nlohmann::json stored = StoredSave()["Players"];
  ASSERT_EQ(stored.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(players[i], expected[i]) << i;
    EXPECT_EQ(stored[i]["playerName"], expected[i].playerName);
    EXPECT_EQ(stored[i]["isLocked"], expected[i].isLocked);
  }
}

TEST_F(PlayerSelectionTest, UpdateNowRefreshesStatisticsButKeepsTheSavedLockState) {
  // Saved earlier: Zoe already bought, stale statistics everywhere, Lila without updateNow.
  SaveData::Instance().Players = {{"Old", 1, 1, 1, false}, {"Old", 2, 2, 2, false}, {"Saved", 3, 3, 3, true}};
  // Open instead of Start leaves the picker's merge for the Tick below, so updateNow can still be
  // switched off for the third model before it is read.
  Open("MyPlayerSelection");
  Picker()->playerProps[2].updateNow = false;
  Runtime::Tick();
  const auto& players = SaveData::Instance().Players;
  EXPECT_EQ(players[0], (PlayerProps{"Mia", 80, 55, 70, false}));
  EXPECT_EQ(players[1], (PlayerProps{"Zoe", 70, 75, 60, false})) << "bought stays bought";
  EXPECT_EQ(players[2], (PlayerProps{"Saved", 3, 3, 3, true})) << "no updateNow: the saved entry wins";
  Kite_PlayerSelection* p = Picker();
  // The merged result goes back into the picker too: Zoe is locked in the scene's own data, but
  // the saved purchase overrides that.
  EXPECT_FALSE(p->playerProps[1].isLocked);
  EXPECT_EQ(p->playerProps[2].playerName, "Saved");
  EXPECT_EQ(StoredSave()["Players"][1]["playerName"], "Zoe");
}

TEST_F(PlayerSelectionTest, AShortSavedListGrowsWithTheMissingModelsOnly) {
  SaveData::Instance().Players = {{"Old", 1, 1, 1, true}};
  Start("MyPlayerSelection");
  const auto& players = SaveData::Instance().Players;
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[0], (PlayerProps{"Mia", 80, 55, 70, true})) << "statistics refreshed, lock kept";
  EXPECT_EQ(players[2], (PlayerProps{"Lila", 90, 85, 80, true}));
}

TEST_F(PlayerSelectionTest, PagingShowsOneModelWithItsBarsAndHidesTheArrowsAtTheEnds) {
  Start("MyPlayerSelection");
  Kite_PlayerSelection* p = Picker();
  const PlayerSelectionUI& ui = p->uIElements;
  struct Expect {
    int index;
    bool left, right, next;
    float health;
  };
  // Reads the live scene, so the same check serves after each tap. Buy must be the exact opposite
  // of Next: a locked model offers one, an open model the other.
  auto check = [&](const Expect& e) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Active(p->playerProps[i].playerObject), i == e.index) << i;
    EXPECT_EQ(Active(ui.leftBtn), e.left) << e.index;
    EXPECT_EQ(Active(ui.rightBtn), e.right) << e.index;
    EXPECT_EQ(Active(ui.nextBtn), e.next) << e.index;
    EXPECT_EQ(Active(ui.buyBtn), !e.next) << e.index;
    EXPECT_FLOAT_EQ(p->playerStats.healthFill->fillAmount, e.health);
    EXPECT_EQ(p->playerStats.playerName->text, p->playerProps[e.index].playerName);
  };
  check({0, false, true, true, 0.8f});
  Tap("Canvas/RightBtn");
  check({1, true, true, false, 0.7f});
  EXPECT_EQ(GameManager::Instance().selectedPlayer, 1);
  EXPECT_TRUE(Active(ui.buyingCoinSlot));
  EXPECT_EQ(TextOf("Canvas/BuyingCoinSlot/Price"), "800");
  Tap("Canvas/RightBtn");
  check({2, true, false, false, 0.9f});
  EXPECT_EQ(TextOf("Canvas/BuyingCoinSlot/Price"), "1500");
  Tap("Canvas/LeftBtn");
  Tap("Canvas/LeftBtn");
  check({0, false, true, true, 0.8f});
  EXPECT_EQ(GameManager::Instance().selectedPlayer, 0);
  Tap("Canvas/ChipLila");
  EXPECT_EQ(GameManager::Instance().selectedPlayer, 2);
  EXPECT_EQ(p->playerCounterForTesting(), 2);
}

TEST_F(PlayerSelectionTest, BuyingWithExactlyThePriceLeaves000) {
  // The exact price is the edge case: 800 - 800 leaves 0, so a balance equal to the price has to
  // be accepted.
  SaveData::Instance().Coins = 800;
  Start("MyPlayerSelection");
  Tap("Canvas/RightBtn");
  Tap("Canvas/BuyBtn");
  EXPECT_TRUE(Active("Canvas/BuyingPopup"));
  EXPECT_EQ(TextOf("Canvas/BuyingPopup/Card/RequiredCoins"), "800");
  // Drops the sounds of the taps so far, so that the history at the end holds just those of the
  // purchase.
  AudioSource::ClearHistory();
  Tap("Canvas/BuyingPopup/Card/BuyWithCoinsBtn");
  // The balance drops at once, while the label takes CoinCount::seconds to catch up; hence the
  // wait with a small margin before its text is read.
  EXPECT_EQ(SaveData::Instance().Coins, 0);
  Runtime::RunFor(CoinCount::seconds + 0.05);  // the label counts down to the new balance
  EXPECT_EQ(TextOf("Canvas/CoinBadge/Amount"), "000");
  EXPECT_FALSE(Active("Canvas/BuyingPopup"));
  EXPECT_TRUE(Active("Canvas/NextBtn"));
  EXPECT_FALSE(Active("Canvas/BuyBtn"));
  EXPECT_FALSE(Active("Canvas/BuyingCoinSlot"));
  EXPECT_FALSE(SaveData::Instance().Players[1].isLocked);
  EXPECT_EQ(StoredSave()["Players"][1]["isLocked"], false);
  EXPECT_EQ(StoredSave()["Coins"], 0);
  EXPECT_EQ(AudioSource::History(), (std::vector<std::string>{"click", "purchase"}));
}

TEST_F(PlayerSelectionTest, TooFewCoinsShowNotEnoughAndChangeNothing) {
  // One coin below the price of 800, which also calls for the singular in the message: 800 - 799 =
  // 1 coin.
  SaveData::Instance().Coins = 799;
  Start("MyPlayerSelection");
  Tap("Canvas/RightBtn");
  Tap("Canvas/BuyBtn");
  Tap("Canvas/BuyingPopup/Card/BuyWithCoinsBtn");
  EXPECT_TRUE(Active("Canvas/BuyingPopup/Card/NotEnoughCoins"));
  EXPECT_EQ(TextOf("Canvas/BuyingPopup/Card/NotEnoughCoins"), "You need 1 more coin!");
  EXPECT_EQ(SaveData::Instance().Coins, 799);
  EXPECT_TRUE(SaveData::Instance().Players[1].isLocked);
  Tap("Canvas/BuyingPopup/Card/CancelBtn");
  EXPECT_FALSE(Active("Canvas/BuyingPopup"));
  Tap("Canvas/BuyBtn");
  EXPECT_FALSE(Active("Canvas/BuyingPopup/Card/NotEnoughCoins")) << "cancel hid the warning";
}

TEST_F(PlayerSelectionTest, PlayHandsTheModelToTheLevelControllerAndLoadsTheLevelList) {
  SaveData::Instance().Players = {{"Mia", 0, 0, 0, false}, {"Zoe", 0, 0, 0, false}, {"Lila", 0, 0, 0, true}};
  Start("MyPlayerSelection");
  Kite_PlayerSelection* p = Picker();
  Tap("Canvas/RightBtn");
  Tap("Canvas/NextBtn");
  const GameManager& run = GameManager::Instance();
  EXPECT_EQ(run.SessionStatus, 1);
  EXPECT_EQ(run.selectedPlayer, 1);
  EXPECT_EQ(run.selectedTexture, 1);
  EXPECT_TRUE(Active(p->uIElements.loadingPanel));
  std::vector<std::string> shown;
  Runtime::RunUntil(
      [&] {
        // Must come first: p belongs to the picker scene, so its text and bar may be read only
        // while that scene is still the active one.
        if (SceneManager::ActiveSceneName() != "MyPlayerSelection") return true;
        shown.push_back(p->uIElements.loadProgressText->text);
        // stoi stops at the first character that is not a digit, so 45% gives 0.45. The tolerance
        // of just over one percent leaves room for the text showing whole numbers.
        EXPECT_NEAR(p->uIElements.loadingFillBar->fillAmount, std::stoi(shown.back()) / 100.0f, 0.011f)
            << "bar and text show one progress";
        return false;
      },
      2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyLevelSelection");
  ExpectRisingPercentages(shown);
}

TEST_F(PlayerSelectionTest, ProfileAndSoundSettingsFromTheSaveFileShow) {
  SaveData::Instance().ProfileName = "ZOE";
  SaveData::Instance().SelectedAvatar = 4;
  SaveData::Instance().isSound = false;
  SaveData::Instance().isMusic = false;
  Start("MyPlayerSelection");
  Kite_PlayerSelection* p = Picker();
  EXPECT_EQ(p->uIElements.profileName->text, "ZOE");
  EXPECT_EQ(p->uIElements.profileImg->sprite, p->playerAvatars[4]);
  EXPECT_FALSE(p->soundProps.bgMusic->enabled());
  // The effect sources are disabled, not just quiet: Play on a disabled source starts nothing.
  for (AudioSource* s : {p->soundProps.defaultBtnSFX, p->soundProps.nextBtnSFX, p->soundProps.backBtnSFX,
                         p->soundProps.selectionBtnSFX, p->soundProps.purchasingSFX})
    EXPECT_FALSE(s->enabled());
}

TEST_F(PlayerSelectionTest, BackLeadsToTheGamesMainMenu) {
  if (!SceneManager::IsRegistered("MyMainMenu")) GTEST_SKIP() << "the game's main menu is not built in";
  Start("MyPlayerSelection");
  Tap("Canvas/BackBtn");
  EXPECT_TRUE(RunUntilScene("MyMainMenu", 1));
}

}  // namespace

namespace {

TEST_F(PlayerSelectionTest, AChipShowsItsModelLightsUpAndLeavesTheArrowsWherePagingWould) {
  struct Step {
    const char* chip;
    bool left, right;  // arrows shown afterwards
  };
  // Starting from Mia this jumps 0 to 2, 2 to 0 and 0 to 1, so both ends and the middle are
  // reached without paging.
  const Step steps[] = {{"ChipLila", true, false}, {"ChipMia", false, true}, {"ChipZoe", true, true}};
  Start("MyPlayerSelection");
  for (const auto& s : steps) {
    SCOPED_TRACE(s.chip);
    Tap(std::string("Canvas/") + s.chip);
    Runtime::Tick();
    EXPECT_EQ(Active("Canvas/LeftBtn"), s.left);
    EXPECT_EQ(Active("Canvas/RightBtn"), s.right);
    for (const char* chip : {"ChipMia", "ChipZoe", "ChipLila"}) {
      // The sprite name tells a lit chip; comparing each chip with the tapped one also proves that
      // the previous chip went dark.
      bool lit = Get<Image>(std::string("Canvas/") + chip)->sprite->name == "button_pink";
      EXPECT_EQ(lit, std::string(chip) == s.chip) << chip;
    }
  }
  // Paging from there goes on as usual.
  Tap("Canvas/RightBtn");
  EXPECT_FALSE(Active("Canvas/RightBtn"));
  EXPECT_EQ(GameManager::Instance().selectedPlayer, 2);
}

}  // namespace

namespace {

class PlayerSelectionLook : public ChallengesTest {};

// The arrows are drawn buttons, and a locked model shows a lock on the stage and on its chip.
TEST_F(PlayerSelectionLook, ArrowsAreDrawnAndLockedModelsShowALock) {
  Start("MyPlayerSelection");
  for (const char* arrow : {"Canvas/LeftBtn", "Canvas/RightBtn"}) {
    // A button with a text caption has a child named Label; an arrow must have none and carry a
    // sprite instead.
    EXPECT_EQ(Find(std::string(arrow) + "/Label"), nullptr) << arrow << " is a text caption";
    EXPECT_NE(Get<Image>(arrow)->sprite, nullptr) << arrow;
  }
  Runtime::Tick();
  EXPECT_FALSE(Active("Canvas/Stage/Lock")) << "the first model is open";
  EXPECT_FALSE(Active("Canvas/ChipMia/Lock"));
  EXPECT_TRUE(Active("Canvas/ChipZoe/Lock"));
  Tap("Canvas/RightBtn");
  Runtime::Tick();
  EXPECT_TRUE(Active("Canvas/Stage/Lock"));
}

}  // namespace

namespace {

class ModelLayers : public ChallengesTest {};

// Every model on player selection and on the runway draws its shoes before (under) its outfit,
// so a long dress covers the sandal straps.
TEST_F(ModelLayers, ShoesAreDrawnUnderTheOutfit) {
  for (const char* scene : {"MyPlayerSelection", "MyGamePlay"}) {
    SCOPED_TRACE(scene);
    Start(scene);
    int models = 0;
    // The true argument takes in inactive objects too; the picker keeps one of its three models
    // active, so the count below could not reach 3 without it.
    for (SkinnedMeshRenderer* r : FindObjectsOfType<SkinnedMeshRenderer>(true)) {
      GameObject* root = r->gameObject();
      // -1 stands for a missing child. The two ASSERT_GE checks must precede the comparison:
      // without shoes and with the outfit at 2, -1 < 2 would pass.
      int shoes = -1, outfit = -1, at = 0;
      for (const auto& child : root->children()) {
        if (child->name == "Shoes") shoes = at;
        if (child->name == "Outfit") outfit = at;
        ++at;
      }
      ASSERT_GE(shoes, 0) << root->name;
      ASSERT_GE(outfit, 0) << root->name;
      EXPECT_LT(shoes, outfit) << root->name;
      ++models;
    }
    // Without this, a scene in which no model is found would pass, as the loop body would never
    // run.
    EXPECT_GE(models, 3);
  }
}

}  // namespace
