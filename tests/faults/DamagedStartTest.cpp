// Hostile and damaged files met by the real start: nesting thousands of levels deep, files of
// many megabytes, damaged twice in a row, temporaries of a killed write, a folder that cannot
// be flushed. Each time the file is handled as damaged, the player's earlier copies survive and
// the game starts. Leans on the fault fixture's real scenes and on Files' fault injection.
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <set>

#include "dressup/DressUpContent.h"
#include "FaultFixture.h"
#include "platform/codecs/JsonInput.h"
#include "platform/ui/Sprite.h"
#include "promo/PromoAddress.h"
#include "web/TinyPng.h"

namespace faults {
namespace {

// Reaches the menu without a consent step, so it suits only starts whose prefs.json already holds
// the consent, as kLaterStartPrefs does.
constexpr const char* kLaterStartToMenu = "wait-scene MyMainMenu 20\nframes 2\n";
// IsFirstTime 1 records that consent was given. Without a readable copy of it the start stops at
// the consent dialog, and kLaterStartToMenu would time out.
constexpr const char* kLaterStartPrefs = R"({"DirectLoadGamePlay": 0, "IsFirstTime": 1})";

// A member nested `levels` deep in a JSON object that is otherwise of the right form.
std::string DeeplyNested(const std::string& before, int levels) {
  // `before` must be empty or end with a comma. The brackets are balanced, so depth is the only
  // thing to object to: levels = 2 after "Coins":5, gives {"Coins":5,"deep":[[]]}. The outer brace
  // is a level too, so 65 brackets make 66 levels.
  return "{" + before + "\"deep\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

// Valid JSON of more than 8 MiB: one unknown member holding a long string.
std::string Huge(const std::string& before) {
  // 8 << 20 is 8388608, the limit named in the log. The 16 extra characters put the padding alone
  // over it, whatever `before` holds.
  return "{" + before + "\"padding\":\"" + std::string((size_t{8} << 20) + 16, 'x') + "\"}";
}

// Plants files in the phone's folders before StartGame(), which reloads the stores from there,
// then checks the log, the copies moved aside and the state the game ended up with.
class DamagedStart : public GameFaultTest {
 protected:
  // Built from PhoneRoot() rather than from Storage, so it is right even before StartGame() has
  // set the storage root.
  std::string FilesDir() const { return PhoneRoot() + "/Android/data/com.dressduel.game/files"; }
  void Put(const std::string& path, const std::string& text) {
    // On a cleared phone no folder exists yet, so the parents are made first.
    fs::create_directories(fs::path(path).parent_path());
    // A failed ASSERT returns from this helper only; the test is marked as failed but goes on.
    ASSERT_TRUE(Files::WriteAll(path, text));
  }
  // The files of a folder whose names start with `prefix`, with their content.
  std::map<std::string, std::string> Starting(const std::string& dir, const std::string& prefix) {
    std::map<std::string, std::string> out;
    // A missing folder yields an empty map, since FilesIn() ignores the error. An unreadable file
    // is kept with the text "?", so it still counts towards the size and then fails the comparison
    // of content.
    for (const auto& name : FilesIn(dir))
      if (name.rfind(prefix, 0) == 0) out[name] = Files::ReadAll(dir + "/" + name).value_or("?");
    return out;
  }
};

TEST_F(DamagedStart, ASaveFileNestedTooDeepOrTooLargeIsMovedAsideAndAFreshOneWritten) {
  struct Case {
    const char* what;
    std::string save;
    const char* logged;
  };
  // 87,000 levels once overflowed the stack of every start; 100 MB once cost half a gigabyte.
  const Case cases[] = {
      {"a member nested 87,000 levels deep", DeeplyNested("\"Coins\":5,", 87000), "nested deeper than 64 levels"},
      {"a member nested 65 levels deep", DeeplyNested("\"Coins\":5,", 65), "nested deeper than 64 levels"},
      {"more than 8 MiB of valid JSON", Huge("\"Coins\":5,"), "larger than the limit of 8388608 bytes"},
  };
  for (const Case& c : cases) {
    // Names the case in every failure below, which otherwise would not tell which pass of the loop
    // it came from.
    SCOPED_TRACE(c.what);
    // Each case needs an empty phone: a copy moved aside by the case before would break the count
    // of exactly one below.
    ClearPhone();
    // The preferences are whole, so the save is the only damaged file and the start goes straight
    // to the menu.
    Put(FilesDir() + "/prefs.json", kLaterStartPrefs);
    Put(FilesDir() + "/SavedGame.json", c.save);
    StartGame();
    Play(kLaterStartToMenu);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MyMainMenu");
    EXPECT_TRUE(Logged(c.logged)) << Log();
    // Not read at all: the balance is the new player's, not the file's 5.
    EXPECT_EQ(SaveData::Instance().Coins, 2000);
    auto aside = Starting(FilesDir(), "SavedGame.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on a mismatch, and the
    // largest is over 8 MiB.
    EXPECT_TRUE(aside.begin()->second == c.save) << "the damaged copy is not the file as it was";
    ExpectSaveFileHoldsTheRecordInMemory();
    // The game must be shut down before the next pass removes the folder it works in.
    Runtime::Shutdown();
  }
}

TEST_F(DamagedStart, APrefsFileNestedTooDeepOrTooLargeIsMovedAsideAndConsentIsAskedAgain) {
  const std::pair<const char*, std::string> cases[] = {
      {"nested deeper than 64 levels", DeeplyNested("\"IsFirstTime\":1,", 87000)},
      {"larger than the limit of 8388608 bytes", Huge("\"IsFirstTime\":1,")},
  };
  // The expected log text also serves as the name of the case.
  for (const auto& [logged, text] : cases) {
    SCOPED_TRACE(logged);
    ClearPhone();
    Put(FilesDir() + "/prefs.json", text);
    StartGame();
    // The dialog is itself the check: the file says IsFirstTime 1, so consent is asked again only
    // if that value was not used. Play() fails the test if the dialog does not appear.
    Play("wait-active Canvas/Dialog 5\n");
    EXPECT_TRUE(Logged(logged)) << Log();
    auto aside = Starting(FilesDir(), "prefs.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(aside.begin()->second == text);
    Runtime::Shutdown();
  }
}

TEST_F(DamagedStart, DeviceSettingsAndAPromoCatalogueNestedTooDeepKeepTheBuiltInSettings) {
  // The link stands before the deep member and is well-formed by itself, so a reader that kept
  // what it had met before giving up would change the setting. The check on privacyPolicyLink
  // below rules that out.
  Put(PhoneRoot() + "/device.json", DeeplyNested("\"privacyPolicyLink\":\"https://evil.example/\",", 87000));
  const std::string promo = (root_ / "promo").string();
  Put(promo + "/" + PromoAddress::kCataloguePath,
      "{\"adsData\":[{\"canShowCP\":true}],\"gamesData\":" + std::string(87000, '[') + std::string(87000, ']') + "}");
  // Must be set before StartGame(), which hands it to PromoSettings or, when it is empty, uses an
  // address that does not exist.
  promoBase_ = PromoAddress::FileAddress(promo) + "/";
  StartGame();
  Play(kFirstStartToDressing);
  EXPECT_TRUE(Logged("device.json is nested deeper than 64 levels")) << Log();
  EXPECT_TRUE(Logged("was not read: it is nested deeper than 64 levels")) << Log();
  EXPECT_TRUE(GamesInfo::Instance().gamesData.empty());
  EXPECT_EQ(PromoSettings::Current().privacyPolicyLink, PromoSettings::Defaults().privacyPolicyLink);
  // device.json is the player's own settings file: it is left where it is.
  EXPECT_TRUE(Files::IsRegularFile(PhoneRoot() + "/device.json"));
}

TEST_F(DamagedStart, AStoreLinkOverTheLengthLimitIsRefusedAsTooLong) {
  const std::string promo = (root_ / "promo").string();
  // The prefix has 22 characters, so the link has 9022, over the limit of 8192.
  const std::string longLink = "https://store.example/" + std::string(9000, 'a');
  Put(promo + "/" + PromoAddress::kCataloguePath,
      R"({"adsData":[{"canShowCP":true}],"gamesData":[{"appVersion":"1","appName":"One","appLink":")" + longLink +
          R"("},{"appVersion":"1","appName":"Two","appLink":"https://store.example/two"}]})");
  // Both games get an icon, and the second has a short, valid link: tapping it after the first
  // shows that one refused address does not stop the next.
  Put(promo + "/" + PromoAddress::kIconFolder + "One.png", tinypng::Solid(8, 8, 1, 2, 3));
  Put(promo + "/" + PromoAddress::kIconFolder + "Two.png", tinypng::Solid(8, 8, 1, 2, 3));
  promoBase_ = PromoAddress::FileAddress(promo) + "/";
  StartGame();
  Play("wait-active Canvas/Dialog/Card/AcceptBtn 5\ntap Canvas/Dialog/Card/AcceptBtn\nwait-scene SplashScreen 10\n"
       "wait-active Canvas/CPIcons/Icon0/IconBtn 5\ntap Canvas/CPIcons/Icon0/IconBtn\n"
       "tap Canvas/CPIcons/Icon1/IconBtn\n");
  EXPECT_TRUE(Logged("the address is too long (" + std::to_string(longLink.size()) + " characters, at most 8192)"))
      << Log();
  // The long link starts with https, so it must be refused for its length and not reported as a
  // wrong scheme.
  EXPECT_FALSE(Logged("only http and https")) << Log();
  EXPECT_TRUE(Logged("would open https://store.example/two")) << Log();
}

TEST_F(DamagedStart, AModeCatalogueNestedTooDeepIsRefusedNamingTheFile) {
  const std::string assets = (root_ / "assets").string();
  fs::create_directories(assets + "/catalogues");
  // The asset folder is a static setting that outlives this test, so the old value is kept and put
  // back at the end.
  const std::string saved = Sprite::AssetDir();
  Sprite::SetAssetDir(assets);
  // The deep arrays sit inside the item list of an otherwise closed and balanced catalogue, so a
  // syntax error cannot be the reason for the refusal.
  ASSERT_TRUE(Files::WriteAll(DressUpContentPath("DeepMode"),
                              R"({"body":"b.svg","layerOrder":["Dress"],"categories":[{"name":"Dress","items":[)" +
                                  std::string(87000, '[') + std::string(87000, ']') + "]}],\"backgrounds\":{}}"));
  DressUpContent content;
  std::string error;
  EXPECT_FALSE(LoadDressUpContent("DeepMode", content, error));
  // rfind with position 0 matches only at the start, so the message has to open with the file's
  // path and the reason; text may follow.
  EXPECT_EQ(error.rfind("the catalogue " + DressUpContentPath("DeepMode") + " is nested deeper than 64 levels", 0), 0u)
      << error;
  Sprite::SetAssetDir(saved);
}

TEST_F(DamagedStart, APrefsFileOrSaveDamagedTwiceInOneSecondKeepsBothDamagedCopies) {
  Put(FilesDir() + "/prefs.json", "{\"IsFirstTime\": \"first\"");
  Put(FilesDir() + "/SavedGame.json", "first damaged save");
  StartGame();
  Play(kFirstStartToDressing);
  // The phone is not cleared between the two starts, because the copies from the first must still
  // be there after the second.
  Runtime::Shutdown();
  Put(FilesDir() + "/prefs.json", "{\"IsFirstTime\": \"second\"");
  Put(FilesDir() + "/SavedGame.json", "second damaged save");
  StartGame();
  // The second prefs file is damaged as well, so the consent dialog comes up again.
  Play("wait-active Canvas/Dialog 5\ntap Canvas/Dialog/Card/AcceptBtn\nwait-scene LevelSelection 15\n");
  auto prefs = Starting(FilesDir(), "prefs.json.damaged-");
  auto saves = Starting(FilesDir(), "SavedGame.json.damaged-");
  // The names of the copies vary from run to run, so only the texts are compared. A multiset also
  // notices a copy too many, even one with a text already seen.
  std::multiset<std::string> prefsTexts, saveTexts;
  for (const auto& [name, text] : prefs) prefsTexts.insert(text);
  for (const auto& [name, text] : saves) saveTexts.insert(text);
  EXPECT_EQ(prefsTexts, (std::multiset<std::string>{"{\"IsFirstTime\": \"first\"", "{\"IsFirstTime\": \"second\""}));
  EXPECT_EQ(saveTexts, (std::multiset<std::string>{"first damaged save", "second damaged save"}));
}

TEST_F(DamagedStart, TemporariesOfKilledWritesAreRemovedAtTheStartAndNothingElse) {
  Put(FilesDir() + "/prefs.json", kLaterStartPrefs);
  // The first two temporaries carry the name of a file the game writes, followed by .tmp-.
  // notes.tmp-1 has the same ending but belongs to neither file, so it has to stay.
  Put(FilesDir() + "/prefs.json.tmp-4242-0", "{\"IsFirstTime\": 1, \"Direc");
  Put(FilesDir() + "/SavedGame.json.tmp-4242-1", "{\"RemoveAds\": fal");
  Put(FilesDir() + "/prefs.json.damaged-20250101T000000.000000Z", "kept");
  Put(FilesDir() + "/notes.tmp-1", "kept");
  StartGame();
  Play(kLaterStartToMenu);
  const auto names = FilesIn(FilesDir());
  const std::set<std::string> left(names.begin(), names.end());
  // The whole folder is compared, so a file too many fails as well as one missing. SavedGame.json
  // was never planted here: the start wrote it.
  EXPECT_EQ(left, (std::set<std::string>{"prefs.json", "SavedGame.json", "prefs.json.damaged-20250101T000000.000000Z",
                                         "notes.tmp-1"}));
}

TEST_F(DamagedStart, PipesWhereTheFilesBelongDoNotHoldTheStart) {
  // Opening a FIFO for reading waits for a writer that never comes.
  fs::create_directories(FilesDir());
  ASSERT_EQ(::mkfifo((FilesDir() + "/prefs.json").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((PhoneRoot() + "/device.json").c_str(), 0644), 0);
  StartGame();
  Play(kFirstStartToDressing);
  // The two pipes are reported differently: the preferences count as damaged and are replaced,
  // while device.json is only reported as not being a regular file.
  EXPECT_TRUE(Logged("preferences file " + FilesDir() + "/prefs.json is damaged")) << Log();
  EXPECT_TRUE(Logged("device.json is not a regular file")) << Log();
  EXPECT_TRUE(Files::IsRegularFile(FilesDir() + "/prefs.json"));  // written afresh at the consent
}

TEST_F(DamagedStart, AFolderFsyncThatFailsIsAFailedSaveAndTheNextOneWritesEverything) {
  StartGame();
  Play(kFirstStartToDressing);
  const std::string folder = Storage::PersistentDataPath();
  // Only the folder's own path matches, so the files inside it can still be written and just the
  // flush of the folder fails. FailEveryWrite() matches by prefix and would stop the writes
  // themselves.
  Files::SetWriteFault([folder](const std::string& path) { return path == folder; });
  ScriptResult r = Play(kBuyPlayKeepAndGoHome);
  EXPECT_TRUE(Logged("could not save progress to " + Kite_SaveLoad::FilePath() + " (fsync of folder " + folder))
      << Log();
  WritesWork();
  Play(kMenuToModeSelection);
  ExpectSaveFileHoldsTheRecordInMemory();
  // 2000 - 950 leaves 1050, so the balance is 2050 after a win and 1250 otherwise.
  EXPECT_EQ(SaveData::Instance().Coins, 2000 - kDressPrice + (Printed(r, "DressUpMode.uIElements.Winner") == "true" ? 1000 : 200));
}

TEST(DamagedCopies, ManyMovedAsideInAFewMicrosecondsAllSurviveUnderTheirOwnNames) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("dd-damaged-copies-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.json").string();
  std::set<std::string> names;
  // Each round writes a new text to the same path and moves it aside at once, so the names must
  // differ even when the moves fall within the same instant.
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(Files::WriteAll(path, "copy " + std::to_string(i)));
    std::string aside, error;
    ASSERT_TRUE(Files::MoveAside(path, &aside, &error)) << error;
    EXPECT_EQ(aside.rfind(path + ".damaged-", 0), 0u) << aside;
    names.insert(aside);
  }
  EXPECT_EQ(names.size(), 50u);
  // Read back only after the last move: 50 different texts show that no later copy replaced an
  // earlier one.
  std::set<std::string> texts;
  for (const auto& name : names) texts.insert(Files::ReadAll(name).value_or("?"));
  EXPECT_EQ(texts.size(), 50u);
  EXPECT_FALSE(Files::Exists(path));
  fs::remove_all(dir);
}

TEST(JsonNesting, OnlyBracketsOutsideStringsCountAndTheLimitIsSixtyFourLevels) {
  struct Case {
    std::string text;
    bool refused;
  };
  // Worked sums: one [ and 63 { make 64 levels and pass, while 1 + 32 + 32 makes 65 and is
  // refused. Several texts are not valid JSON, since this check only counts depth and leaves
  // syntax to the parser.
  const Case cases[] = {
      {std::string(64, '[') + std::string(64, ']'), false},
      {std::string(65, '[') + std::string(65, ']'), true},
      {std::string(64, '{') , false},  // cut short: the parser reports it, not the depth check
      {"[" + std::string(63, '{') + "]", false},
      {"[" + std::string(32, '{') + std::string(32, '[') + "]", true},
      {"{\"a\":\"" + std::string(200, '[') + "\"}", false},           // brackets in a string
      {"[\"\\\"" + std::string(200, '[') + "\"]", false},              // after an escaped quote
      {"[\"\\\\\"," + std::string(64, '[') + std::string(64, ']') + "]", true},  // an escaped backslash ends
      {std::string(100, ']') + std::string(64, '['), false},         // closers first do not go negative
  };
  for (const Case& c : cases) {
    // Cut to 80 characters so that the long runs of brackets do not flood the report.
    SCOPED_TRACE(c.text.substr(0, 80));
    EXPECT_EQ(!JsonNestingProblem(c.text).empty(), c.refused) << JsonNestingProblem(c.text);
  }
  std::string why;
  EXPECT_FALSE(ParseJsonInput(std::string(100000, '[') + std::string(100000, ']'), &why));
  // Bytes are counted from 0, so byte 64 is the 65th bracket, the first one over the limit.
  EXPECT_EQ(why, "nested deeper than 64 levels (at byte 64)");
  // Shallow but cut short: it passes the depth check and gets the parser's message instead.
  EXPECT_FALSE(ParseJsonInput("{\"a\":", &why));
  EXPECT_EQ(why.rfind("not valid JSON (", 0), 0u) << why;
  auto ok = ParseJsonInput<Json>(R"({"b":1,"a":[[[]]]})", &why);
  ASSERT_TRUE(ok);
  // With nlohmann's default json type the keys would be sorted, and "a" would come first.
  EXPECT_EQ(ok->begin().key(), "b");  // ordered_json keeps the file's order
}

}  // namespace
}  // namespace faults
