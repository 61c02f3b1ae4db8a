// The challenges' own menu through its real scene: settings saved on every change and applied to
// the audio sources, the profile name rule, reset, the timed play bar, the way in and out, and the
// profile card showing the saved profile when the menu opens again.
#include "challenges/ChallengesFixture.h"
#include "challenges/Kite_MainMenu.h"
#include "kit/BgSoundController.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/Button.h"

namespace {

class MainMenuTest : public ChallengesTest {
 protected:
  // Finds the menu of the scene now open. A test that starts the scene a second time has to call
  // this again, since the earlier pointer belongs to the scene that was replaced.
  Kite_MainMenu* Menu() { return FindObjectOfType<Kite_MainMenu>(); }
};

TEST_F(MainMenuTest, ANewPlayerSees2000CoinsAllSettingsOnAndRightHandControls) {
  AlreadyLoaded();
  // Counting begins before Start, so saves_ includes whatever the menu writes while it starts.
  CountSaves();
  Start("KiteMainMenu");
  Kite_MainMenu* m = Menu();
  EXPECT_EQ(m->menu_UI.totalCoins->text, "2000");
  const Settings_Props& s = m->settingsProps;
  // One setting drives both control pairs, which mirror each other: right-hand controls show
  // rightControlOn together with leftControlOff, and the other two objects stay hidden.
  for (GameObject* on : {s.soundOn, s.musicOn, s.vibrationOn, s.rightControlOn, s.leftControlOff})
    EXPECT_TRUE(Active(on)) << on->Path();
  for (GameObject* off : {s.soundOff, s.musicOff, s.vibrationOff, s.rightControlOff, s.leftControlOn})
    EXPECT_FALSE(Active(off)) << off->Path();
  EXPECT_TRUE(m->bgMusic->isPlaying());
  EXPECT_EQ(saves_, 1) << "starting the menu writes the save file once";
  EXPECT_FALSE(Active(m->menu_UI.HelpScreen));
  EXPECT_FALSE(Active(m->menu_UI.ExitDialogue));
}

TEST_F(MainMenuTest, TheGameMusicGivesWayToEachChallengeScreensOwnAndComesBackInTheGamesMenu) {
  AlreadyLoaded();
  // The music the splash leaves playing across scene loads.
  GameObject* keeper = GameObject::Create("BgMusic");
  AudioSource* gameMusic = keeper->AddComponent<AudioSource>();
  gameMusic->clip = "music_menu";
  gameMusic->loop = true;
  keeper->AddComponent<BgSoundController>();
  gameMusic->Play();
  Runtime::Tick();
  // The game's music object is made once, before the loop, and has to survive every scene change
  // in it; gameMusic is read again after each one and once more in the game's menu.
  for (const char* scene : {"KiteMainMenu", "MyPlayerSelection", "MyLevelSelection", "MyGamePlay"}) {
    SCOPED_TRACE(scene);
    Start(scene);
    EXPECT_FALSE(gameMusic->isPlaying()) << "two songs at once";
    int playing = 0;
    // Each source that passes adds one. Asking for loop keeps short click sounds out of the count,
    // and the game's own source is left out because it was checked just above.
    for (auto* s : FindObjectsOfType<AudioSource>()) playing += s != gameMusic && s->loop && s->isPlaying();
    EXPECT_EQ(playing, 1) << "the screen's own music";
  }
  Start("MyMainMenu");
  Runtime::Tick();
  EXPECT_TRUE(gameMusic->isPlaying()) << "the game's music did not come back";
}

TEST_F(MainMenuTest, TheFirstScreenOfARunLoadsTheSaveFile) {
  // Unlike the tests that call AlreadyLoaded, this one lets the menu do the first load itself. The
  // file must exist afterwards even though no button was tapped.
  Start("KiteMainMenu");
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_TRUE(std::filesystem::exists(Kite_SaveLoad::FilePath()));
}

TEST_F(MainMenuTest, ABalanceOfZeroOrLessShows000) {
  // The negative value shows that the label is not just the number padded with zeros: -5 must give
  // "000" as well.
  for (int coins : {0, -5}) {
    SaveData::Instance().Coins = coins;
    Start("KiteMainMenu");
    EXPECT_EQ(Menu()->menu_UI.totalCoins->text, "000") << coins;
  }
}

// One row per settings button. The member pointer lets a single loop read a different SaveData
// field for each row, and after is the value expected once the button has been tapped.
struct ToggleCase {
  const char* button;
  bool SaveData::*member;
  bool after;
};

TEST_F(MainMenuTest, EachSettingsButtonChangesItsSettingShowsItAndSaves) {
  // Every setting starts on, so each tap must turn its own off. LeftBtn fits the same pattern
  // because choosing the left hand sets isRightControls to false.
  const ToggleCase cases[] = {
      {"Canvas/MenuPanel/Settings/SoundBtn", &SaveData::isSound, false},
      {"Canvas/MenuPanel/Settings/MusicBtn", &SaveData::isMusic, false},
      {"Canvas/MenuPanel/Settings/VibrationBtn", &SaveData::isVibration, false},
      {"Canvas/MenuPanel/Settings/LeftBtn", &SaveData::isRightControls, false},
  };
  // Matched to cases by index. A new case needs its key at the same position here, or the loop
  // reads past the end of this array.
  const char* keys[] = {"isSound", "isMusic", "isVibration", "isRightControls"};
  Start("KiteMainMenu");
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Counting starts afresh for each button, so the expected 1 covers this tap alone and not the
    // save made at the start or by earlier buttons.
    CountSaves();
    Tap(cases[i].button);
    EXPECT_EQ(SaveData::Instance().*cases[i].member, cases[i].after) << cases[i].button;
    EXPECT_EQ(saves_, 1) << cases[i].button;
    EXPECT_EQ(StoredSave()[keys[i]], cases[i].after) << cases[i].button;
  }
  const Settings_Props& s = Menu()->settingsProps;
  EXPECT_TRUE(Active(s.soundOff) && !Active(s.soundOn));
  EXPECT_TRUE(Active(s.musicOff) && !Active(s.musicOn));
  EXPECT_TRUE(Active(s.vibrationOff) && !Active(s.vibrationOn));
  EXPECT_TRUE(Active(s.leftControlOn) && Active(s.rightControlOff));
  EXPECT_FALSE(Active(s.rightControlOn) || Active(s.leftControlOff));
  // The left button was tapped in the loop, so this tap is a real change back and both mirrored
  // pairs must swap again.
  Tap("Canvas/MenuPanel/Settings/RightBtn");
  EXPECT_TRUE(SaveData::Instance().isRightControls);
  EXPECT_TRUE(Active(s.rightControlOn) && Active(s.leftControlOff));
}

TEST_F(MainMenuTest, SoundAndMusicSettingsReachTheAudioSources) {
  Start("KiteMainMenu");
  Kite_MainMenu* m = Menu();
  Tap("Canvas/MenuPanel/Settings/SoundBtn");
  EXPECT_FALSE(m->playBtn_SFX->enabled());
  EXPECT_FALSE(m->defaultBtn_SFX->enabled());
  // Cleared just before the tap, so an empty history can only mean that this tap played nothing.
  AudioSource::ClearHistory();
  Tap("Canvas/MenuPanel/ProfileCard/ProfileBtn");
  EXPECT_TRUE(AudioSource::History().empty()) << "a disabled click source stays silent";
  // Closes the profile panel again. The menu panel is hidden while the profile is open, and the
  // settings buttons sit on the menu panel.
  Tap("Canvas/ProfilePanel/Card/CreateBtn");
  Tap("Canvas/MenuPanel/Settings/SoundBtn");
  EXPECT_TRUE(m->defaultBtn_SFX->enabled());

  Tap("Canvas/MenuPanel/Settings/MusicBtn");
  EXPECT_FALSE(m->bgMusic->enabled());
  EXPECT_FALSE(m->bgMusic->isPlaying());
  AudioSource::ClearHistory();
  // The second tap turns music on again. Being enabled is not enough: the source stopped when it
  // was switched off, so it must also be playing again.
  Tap("Canvas/MenuPanel/Settings/MusicBtn");
  EXPECT_TRUE(m->bgMusic->enabled());
  EXPECT_TRUE(m->bgMusic->isPlaying()) << "switching music on starts it again";
}

TEST_F(MainMenuTest, MusicSwitchedOffInTheSaveFileStaysOffAtStart) {
  // Both settings are changed before the scene starts, so the sources must take them from the save
  // record without any button being tapped.
  SaveData::Instance().isMusic = false;
  SaveData::Instance().isSound = false;
  Start("KiteMainMenu");
  EXPECT_FALSE(Menu()->bgMusic->enabled());
  EXPECT_FALSE(Menu()->defaultBtn_SFX->enabled());
  EXPECT_TRUE(Active(Menu()->settingsProps.musicOff));
}

TEST_F(MainMenuTest, ProfileNameRule) {
  // What is typed, and the name then expected in memory, on the card and in the file. The steps
  // share one save record and depend on their order: the first sets ProfileCreated, which is why
  // an empty name gives "Player Name" in step one but stays empty in step three.
  struct Step {
    const char* typed;
    const char* name;
  };
  // First an empty name, then a typed one (upper-cased), then an empty one once a profile exists.
  const Step steps[] = {{"", "Player Name"}, {"mia", "MIA"}, {"", ""}};
  Start("KiteMainMenu");
  Kite_MainMenu* m = Menu();
  for (const Step& s : steps) {
    Tap("Canvas/MenuPanel/ProfileCard/ProfileBtn");
    EXPECT_TRUE(Active(m->menu_UI.profilePanel));
    EXPECT_FALSE(Active(m->menu_UI.menuPanel));
    // Set after the panel opens, because opening fills the field with the saved name. Without this
    // line the third step would submit "MIA" again instead of an empty name.
    m->menu_UI.inputName->text = s.typed;
    Tap("Canvas/ProfilePanel/Card/CreateBtn");
    EXPECT_EQ(SaveData::Instance().ProfileName, s.name) << "typed \"" << s.typed << "\"";
    EXPECT_EQ(m->menu_UI.profileName->text, s.name);
    EXPECT_EQ(StoredSave()["ProfileName"], s.name);
    EXPECT_TRUE(SaveData::Instance().ProfileCreated);
    EXPECT_TRUE(Active(m->menu_UI.menuPanel));
    EXPECT_FALSE(Active(m->menu_UI.profilePanel));
  }
}

TEST_F(MainMenuTest, TheOnScreenKeyboardTypesTheName) {
  Start("KiteMainMenu");
  Tap("Canvas/MenuPanel/ProfileCard/ProfileBtn");
  // The four letters spell ZOEY and the erase key removes the last one, leaving ZOE.
  for (const char* key : {"KeyZ", "KeyO", "KeyE", "KeyY", "KeyErase"}) Tap(std::string("Canvas/ProfilePanel/Card/") + key);
  Tap("Canvas/ProfilePanel/Card/CreateBtn");
  EXPECT_EQ(SaveData::Instance().ProfileName, "ZOE");
}

TEST_F(MainMenuTest, ShiftTypesLowerCaseLettersAndTurnsBack) {
  Start("KiteMainMenu");
  Tap("Canvas/MenuPanel/ProfileCard/ProfileBtn");
  const std::string card = "Canvas/ProfilePanel/Card/";
  // Shift stays in force until it is tapped again: Z is typed in upper case, O and E in lower case
  // after the first shift, and Y in upper case after the second, giving "ZoeY".
  for (const char* key : {"KeyZ", "KeyShift", "KeyO", "KeyE", "KeyShift", "KeyY"}) Tap(card + key);
  EXPECT_EQ(TextOf(card + "NameField/InputName"), "ZoeY");
  EXPECT_EQ(TextOf(card + "KeyA/Label"), "A");
  Tap(card + "KeyShift");
  EXPECT_EQ(TextOf(card + "KeyA/Label"), "a") << "the keys show the case they type";
}

TEST_F(MainMenuTest, ChoosingAnAvatarShowsItAndIsSavedWithTheProfile) {
  Start("KiteMainMenu");
  Kite_MainMenu* m = Menu();
  Tap("Canvas/MenuPanel/ProfileCard/ProfileBtn");
  Tap("Canvas/ProfilePanel/Card/Avatar3");
  EXPECT_EQ(SaveData::Instance().SelectedAvatar, 3);
  EXPECT_EQ(m->menu_UI.profileImg->sprite, m->playerAvatars[3]);
  EXPECT_EQ(m->menu_UI.ReplaceableAvatar->sprite, m->playerAvatars[3]);
  // Choosing changes memory and pictures only. The file keeps the old number until CreateBtn saves
  // the profile.
  EXPECT_EQ(StoredSave()["SelectedAvatar"], 0) << "kept with the next save";
  Tap("Canvas/ProfilePanel/Card/CreateBtn");
  EXPECT_EQ(StoredSave()["SelectedAvatar"], 3);
  // Called directly, since the point is an index that has no picture. The earlier choice of 3 must
  // survive the refused call.
  m->SelectAvatar(99);
  EXPECT_EQ(SaveData::Instance().SelectedAvatar, 3) << "an avatar with no picture is refused";
}

TEST_F(MainMenuTest, ResetRewritesTheFileFromMemoryAndResetsNothing) {
  Start("KiteMainMenu");
  SaveData::Instance().Coins = 777;  // changed in memory, not saved yet
  SaveData::Instance().ProfileName = "KEPT";
  // Makes sure file and memory differ before the reset. If the file already held 777, the checks
  // at the end could not tell whether the reset had written it.
  ASSERT_EQ(StoredSave()["Coins"], 2000);
  // The button asks first; cancelling erases nothing.
  Tap("Canvas/MenuPanel/ResetBtn");
  EXPECT_TRUE(Active("Canvas/ResetDialogue"));
  Tap("Canvas/ResetDialogue/Card/CloseBtn");
  EXPECT_FALSE(Active("Canvas/ResetDialogue"));
  EXPECT_EQ(StoredSave()["Coins"], 2000);
  Tap("Canvas/MenuPanel/ResetBtn");
  Tap("Canvas/ResetDialogue/Card/ResetBtn");
  // Then it tells what the file holds now.
  EXPECT_FALSE(Active("Canvas/ResetDialogue"));
  EXPECT_TRUE(Active("Canvas/ResetResult"));
  EXPECT_EQ(TextOf("Canvas/ResetResult/Card/Message"),
            "The save file was erased and written again from the game in play: 777 coins, 1 level open.");
  // Memory is checked as well as the file: the reset must leave the running game as it was and
  // copy it to disk, so both end up with 777 coins and the name KEPT.
  EXPECT_EQ(SaveData::Instance().Coins, 777);
  EXPECT_EQ(SaveData::Instance().ProfileName, "KEPT");
  EXPECT_EQ(StoredSave()["Coins"], 777);
  EXPECT_EQ(StoredSave()["ProfileName"], "KEPT");
  EXPECT_TRUE(Logged("New Game Creation Successful --> " + Kite_SaveLoad::FilePath()));
}

TEST_F(MainMenuTest, PlayFillsTheBarInFourSecondsOfGameTimeThenLoadsPlayerSelection) {
  Start("KiteMainMenu");
  Kite_MainMenu* m = Menu();
  Tap("Canvas/MenuPanel/PlayBtn");
  EXPECT_TRUE(Active(m->menu_UI.loadingPanel));
  double pressed = Time::time;
  // Stops just short of the end. At 3.9 of 4 seconds an evenly filling bar stands near 0.975,
  // above the 0.95 asked for, and the menu must still be the active scene.
  Runtime::RunUntil([&] { return Time::time - pressed >= 3.9; }, 10);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "KiteMainMenu");
  EXPECT_GT(m->menu_UI.fillBar->fillAmount, 0.95f);
  // The label drops the fraction instead of rounding, so a fill of 0.978 reads 97%. The expected
  // text is worked out from the bar itself, so the two can't drift apart.
  EXPECT_EQ(m->menu_UI.loadProgressText->text, std::to_string(static_cast<int>(m->menu_UI.fillBar->fillAmount * 100)) + "%");
  ASSERT_TRUE(RunUntilScene("MyPlayerSelection", 1));
  EXPECT_NEAR(Time::time - pressed, 4.0, 0.05);
}

TEST_F(MainMenuTest, ExitQuitsAndHomeReturnsToTheGamesMainMenu) {
  Start("KiteMainMenu");
  Tap("Canvas/MenuPanel/ExitBtn");
  EXPECT_TRUE(Active("Canvas/ExitDialogue"));
  Tap("Canvas/ExitDialogue/Card/CloseBtn");
  EXPECT_FALSE(Active("Canvas/ExitDialogue"));
  // Checked after cancelling and before the second visit to the dialogue, so the request seen at
  // the end must come from QuitBtn.
  EXPECT_FALSE(Runtime::quitRequested());
  Tap("Canvas/MenuPanel/ExitBtn");
  Tap("Canvas/ExitDialogue/Card/QuitBtn");
  EXPECT_TRUE(Runtime::quitRequested());
}

TEST_F(MainMenuTest, TheGamesMainMenuLeadsHereAndHomeLeadsBack) {
  // The way in starts in a scene that may be left out of a build, so the test is skipped there
  // instead of failing.
  if (!SceneManager::IsRegistered("MyMainMenu")) GTEST_SKIP() << "the game's main menu is not built in";
  Start("MyMainMenu");
  ASSERT_TRUE(Interactable("Canvas/ChallengesBtn"));
  Tap("Canvas/ChallengesBtn");
  ASSERT_TRUE(RunUntilScene("KiteMainMenu", 6));
  Runtime::Tick();
  Tap("Canvas/MenuPanel/HomeBtn");
  EXPECT_TRUE(RunUntilScene("MyMainMenu", 1));
}

}  // namespace

namespace {

class ProfileCardTest : public ChallengesTest {};

TEST_F(ProfileCardTest, TheCardShowsTheSavedProfileWhenTheMenuOpensAgain) {
  Start("KiteMainMenu");
  auto* menu = FindObjectOfType<Kite_MainMenu>();
  Runtime::Tick();
  EXPECT_EQ(menu->menu_UI.profileName->text, "") << "no profile yet";
  // With nothing chosen yet the card falls back to the first avatar picture, index 0.
  EXPECT_EQ(menu->menu_UI.ReplaceableAvatar->sprite->name, menu->playerAvatars[0]->name);
  Tap("Canvas/MenuPanel/ProfileCard/ProfileBtn");
  Tap("Canvas/ProfilePanel/Card/Avatar3");
  for (const char* key : {"KeyA", "KeyV", "KeyA"}) Tap(std::string("Canvas/ProfilePanel/Card/") + key);
  Tap("Canvas/ProfilePanel/Card/CreateBtn");

  // A later start of the app opens the menu on the saved record.
  GameManager::ResetForTesting();
  // Both singletons are dropped, so the name and avatar checked below can only have come from the
  // save file. Resetting just one would leave part of the old run in memory.
  SaveData::ResetForTesting();
  Start("KiteMainMenu");
  Runtime::Tick();
  // The scene was started again, so the component has to be looked up anew; the old pointer must
  // not be used from here on.
  menu = FindObjectOfType<Kite_MainMenu>();
  EXPECT_EQ(menu->menu_UI.profileName->text, "AVA");
  EXPECT_EQ(menu->menu_UI.ReplaceableAvatar->sprite->name, menu->playerAvatars[3]->name);
  EXPECT_EQ(menu->menu_UI.profileImg->sprite->name, menu->playerAvatars[3]->name);
}

}  // namespace

namespace {

TEST_F(ProfileCardTest, TheNameFieldOpensWithTheSavedNameSoANewAvatarKeepsIt) {
  Start("KiteMainMenu");
  Tap("Canvas/MenuPanel/ProfileCard/ProfileBtn");
  EXPECT_EQ(TextOf("Canvas/ProfilePanel/Card/NameField/InputName"), "") << "no profile yet";
  for (const char* key : {"KeyZ", "KeyO", "KeyE"}) Tap(std::string("Canvas/ProfilePanel/Card/") + key);
  Tap("Canvas/ProfilePanel/Card/CreateBtn");
  // A later start of the app.
  GameManager::ResetForTesting();
  SaveData::ResetForTesting();
  Start("KiteMainMenu");
  Tap("Canvas/MenuPanel/ProfileCard/ProfileBtn");
  EXPECT_EQ(TextOf("Canvas/ProfilePanel/Card/NameField/InputName"), "ZOE");
  // Only the avatar is changed here. CreateBtn saves whatever the name field holds, and once a
  // profile exists an empty field is saved as an empty name, so the field must open with ZOE for
  // the name to survive.
  Tap("Canvas/ProfilePanel/Card/Avatar5");
  Tap("Canvas/ProfilePanel/Card/CreateBtn");
  EXPECT_EQ(SaveData::Instance().ProfileName, "ZOE");
  EXPECT_EQ(SaveData::Instance().SelectedAvatar, 5);
  EXPECT_EQ(TextOf("Canvas/MenuPanel/ProfileCard/ProfileName"), "ZOE");
}

}  // namespace

namespace {

class MainMenuLook : public ChallengesTest {};

// The profile card marks the chosen avatar, and its close button brings the menu back without
// saving anything.
TEST_F(MainMenuLook, TheProfileMarksTheChosenAvatarAndClosesWithoutSaving) {
  Start("KiteMainMenu");
  Tap("Canvas/MenuPanel/ProfileCard/ProfileBtn");
  Runtime::Tick();
  // Gives an empty rectangle when the ring is missing or hidden, so the checks below fail with a
  // message instead of dereferencing null.
  auto ringAt = [] {
    GameObject* ring = Find("Canvas/ProfilePanel/Card/ChosenAvatar");
    return ring && ring->activeInHierarchy() ? ScreenRectOf(ring) : ScreenRectF{};
  };
  for (int avatar : {0, 5, 2}) {
    // Avatar 0 is not tapped: it is the choice a new profile starts with, so the ring must already
    // be on it when the panel opens.
    if (avatar) Tap("Canvas/ProfilePanel/Card/Avatar" + std::to_string(avatar));
    Runtime::Tick();
    ScreenRectF ring = ringAt(), pick = ScreenRectOf(Find("Canvas/ProfilePanel/Card/Avatar" + std::to_string(avatar)));
    // Centres are compared, not corners, because the ring is larger than the picture it frames.
    // One pixel of rounding is allowed.
    EXPECT_NEAR(ring.x + ring.w / 2, pick.x + pick.w / 2, 1) << avatar;
    EXPECT_NEAR(ring.y + ring.h / 2, pick.y + pick.h / 2, 1) << avatar;
    EXPECT_GT(ring.w, pick.w) << "the ring frames the avatar";
  }
  // The whole file is kept as text, so a change to any field would show. Avatar 2 is chosen in
  // memory by now but not saved, which would be visible if closing wrote the file.
  std::string saved = StoredSave().dump();
  Tap("Canvas/ProfilePanel/Card/CloseBtn");
  EXPECT_FALSE(Active("Canvas/ProfilePanel"));
  EXPECT_TRUE(Active("Canvas/MenuPanel"));
  EXPECT_EQ(StoredSave().dump(), saved);
}

TEST_F(MainMenuLook, TheTitleStandsAboveTheProfileCard) {
  Start("KiteMainMenu");
  Runtime::Tick();
  const ScreenRectF title = ScreenRectOf(Find("Canvas/MenuPanel/Title"));
  const ScreenRectF card = ScreenRectOf(Find("Canvas/MenuPanel/ProfileCard"));
  const ScreenRectF coins = ScreenRectOf(Find("Canvas/MenuPanel/CoinBadge"));
  // Screen y grows downwards, so the order from the top is coin badge, title, card. Edges may
  // touch but not cross.
  EXPECT_LE(title.y + title.h, card.y);
  EXPECT_GE(title.y, coins.y + coins.h) << "and below the coin badge";
}

// Every key is at least 44 CSS px on a 390 CSS px wide phone (82 of the 720 logical px), no two
// controls of the card overlap, and the close button keeps clear of the title.
TEST_F(MainMenuLook, TheProfileCardsControlsAreFingerSizedAndKeepApart) {
  Start("KiteMainMenu");
  Tap("Canvas/MenuPanel/ProfileCard/ProfileBtn");
  Runtime::Tick();
  GameObject* card = Find("Canvas/ProfilePanel/Card");
  ASSERT_NE(card, nullptr);
  const ScreenRectF bounds = ScreenRectOf(card);
  std::vector<std::pair<std::string, ScreenRectF>> controls;
  for (const auto& owned : card->children()) {
    GameObject* child = owned.get();
    // Only direct children of the card that carry a Button count as controls; the title and other
    // plain objects are passed over.
    if (!child->GetComponent<Button>()) continue;
    ScreenRectF r = ScreenRectOf(child);
    controls.emplace_back(child->name, r);
    // True when the name begins with "Key". The size rule holds for the keyboard alone; avatars
    // and the other buttons are only held to the card's edges and to the overlap check.
    if (child->name.rfind("Key", 0) == 0) {
      EXPECT_GE(r.w, 82) << child->name;
      EXPECT_GE(r.h, 82) << child->name;
    }
    EXPECT_GE(r.x, bounds.x) << child->name;
    EXPECT_LE(r.x + r.w, bounds.x + bounds.w) << child->name;
    EXPECT_LE(r.y + r.h, bounds.y + bounds.h) << child->name;
  }
  // A guard against an empty pass: if the children were moved or renamed and the loop collected
  // too few, the overlap check would have little or nothing to compare. At least 39 controls are
  // needed.
  EXPECT_GE(controls.size(), 26u + 3 + 8 + 2);
  // The comparisons are strict, so neighbours that share an edge are fine: a key from 0 to 82 and
  // the next starting at 82 do not overlap.
  auto overlap = [](const ScreenRectF& a, const ScreenRectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  // Starting j after i compares each pair once and never a control with itself.
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(overlap(controls[i].second, controls[j].second)) << controls[i].first << " / " << controls[j].first;
  EXPECT_FALSE(overlap(ScreenRectOf(Find("Canvas/ProfilePanel/Card/CloseBtn")),
                       ScreenRectOf(Find("Canvas/ProfilePanel/Card/Title"))));
}

}  // namespace

namespace {

class SparkleLook : public ChallengesTest {};

// The background's sparkles keep clear of every button, so none seems to sit on a back button.
TEST_F(SparkleLook, BackgroundSparklesKeepClearOfButtons) {
  for (const char* scene : {"KiteMainMenu", "MyPlayerSelection", "MyLevelSelection"}) {
    SCOPED_TRACE(scene);
    Start(scene);
    Runtime::Tick();
    GameObject* background = Find("Canvas/Background");
    ASSERT_NE(background, nullptr);
    std::vector<ScreenRectF> sparkles;
    for (const auto& child : background->children())
      if (child->name.rfind("Sparkle", 0) == 0) sparkles.push_back(ScreenRectOf(child.get()));
    // Without a sparkle the loops below would check nothing and pass, so an empty list ends the
    // test here.
    ASSERT_FALSE(sparkles.empty());
    int buttons = 0;
    for (const Button* b : FindObjectsOfType<Button>()) {
      GameObject* o = b->gameObject();
      // Buttons on closed panels and dialogues are skipped, since they are not on screen when the
      // scene opens.
      if (!o->activeInHierarchy()) continue;
      ++buttons;
      const ScreenRectF r = ScreenRectOf(o);
      for (const ScreenRectF& s : sparkles)
        EXPECT_FALSE(s.x < r.x + r.w && r.x < s.x + s.w && s.y < r.y + r.h && r.y < s.y + s.h)
            << o->name << " at " << r.x << "," << r.y << ", sparkle at " << s.x << "," << s.y;
    }
    // Proves that enough visible buttons were compared for the result to mean something.
    EXPECT_GT(buttons, 2);
  }
}

}  // namespace
