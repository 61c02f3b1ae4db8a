// Storage wrong at the start or changed under the game: a read-only root (empty, or holding an
// earlier installation) and a save file that is a folder. Nothing the player had is touched and
// the game says why. Leans on RunDressDuel in-process and on the fault fixture's real scenes.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "FaultFixture.h"
#include "app/App.h"
#include "dressup/DressUpContent.h"
#include "dressup/DressUpVariant.h"
#include "platform/ui/Sprite.h"

namespace faults {
namespace {

// Runs the program as `dressduel ARGS` would in a fresh process, with its output kept.
int RunProgram(const std::vector<std::string>& args, std::string* err) {
  // State kept in memory outlives a run, and several tests call this more than once in one
  // process. Without the four resets a second start would go on with the first one's records
  // instead of reading what is on disk.
  GameManager::ResetForTesting();
  SaveData::ResetForTesting();
  AdNetworkSettings::ResetForTesting();
  PromoSettings::ResetForTesting();
  std::ostringstream out, errs;
  // An empty stream, so a run that reads its input meets the end at once instead of waiting on the
  // test's terminal.
  std::istringstream in;
  AppEnvironment env;
  env.out = &out;
  env.err = &errs;
  env.in = &in;
  // The tests below expect 0 for a start that played its script, 1 for a script refused by its
  // check, and 2 for an unusable data folder, log file or catalogue.
  int code = RunDressDuel(args, env);
  *err = errs.str();
  return code;
}

std::string Script(const std::string& name) { return std::string(DD_SOURCE_DIR) + "/tests/scripts/" + name; }

// A storage root that even root cannot write: a read-only tmpfs (as root) or a folder without
// write permission (as anyone else).
class ReadOnlyRoot : public GameFaultTest {
 protected:
  // Leaves the root writable: a test calls MakeReadOnly itself, so that it can put an installation
  // there first. The folder has to exist before the mount, which needs a mount point.
  void SetUp() override {
    GameFaultTest::SetUp();
    fs::create_directories(PhoneRoot());
    // Permission bits do not hold back uid 0, so a chmod would prove nothing there; a read-only
    // mount refuses root's writes too.
    if (::geteuid() == 0) {
      // Mounting needs a privilege that root in a container may lack. A skip in SetUp keeps the
      // test body from running, while TearDown still runs.
      if (::mount("tmpfs", PhoneRoot().c_str(), "tmpfs", 0, "size=2m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs to make read-only (" << std::strerror(errno) << ")";
      // Set after the mount succeeded, so TearDown does not unmount something that was never
      // mounted.
      mounted_ = true;
    }
  }
  // Undoes the read-only state before the base class tears down. On a read-only mount the chmod
  // fails and its result is ignored, since the unmount takes that file system away; without a
  // mount it gives the folder its write permission back. MNT_DETACH lets the unmount succeed even
  // if something below is still in use.
  void TearDown() override {
    ::chmod(PhoneRoot().c_str(), 0755);
    if (mounted_) ::umount2(PhoneRoot().c_str(), MNT_DETACH);
    GameFaultTest::TearDown();
  }
  // A remount changes the flags of the mounted tmpfs and keeps the files in it, so an installation
  // made earlier stays readable; it needs neither source nor type, hence the null arguments. In
  // the other branch 0555 still allows listing and entering the folder, which Snapshot relies on.
  void MakeReadOnly() {
    if (mounted_)
      ASSERT_EQ(::mount(nullptr, PhoneRoot().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    else
      ASSERT_EQ(::chmod(PhoneRoot().c_str(), 0555), 0);
  }
  // Every file below the root with its content.
  std::map<std::string, std::string> Snapshot() {
    // Keyed by path, so two snapshots compare equal whatever order the folder is walked in. A file
    // that cannot be read stays in the map as "?" rather than dropping out.
    std::map<std::string, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(PhoneRoot()))
      if (e.is_regular_file()) out[e.path().string()] = Files::ReadAll(e.path().string()).value_or("?");
    return out;
  }
  bool mounted_ = false;
};

TEST_F(ReadOnlyRoot, AnEmptyReadOnlyRootStopsTheStartWithAClearMessage) {
  MakeReadOnly();
  std::string err;
  EXPECT_EQ(RunProgram({"--headless", "--seed", "1", "--data-dir", PhoneRoot(), "--script", Script("first-launch.dds")}, &err), 2);
  EXPECT_NE(err.find("cannot use the data folder " + PhoneRoot()), std::string::npos) << err;
  EXPECT_TRUE(FilesIn(PhoneRoot()).empty());
}

TEST_F(ReadOnlyRoot, AnEarlierInstallationOnAReadOnlyRootIsLeftExactlyAsItWas) {
  std::string err;
  ASSERT_EQ(RunProgram({"--headless", "--seed", "1", "--data-dir", PhoneRoot(), "--script", Script("first-launch.dds")}, &err), 0) << err;
  const auto before = Snapshot();
  // Guards the comparison at the end: two snapshots without a save file would be equal and show
  // nothing.
  ASSERT_TRUE(before.count(Kite_SaveLoad::FilePath())) << "the first start wrote no save";
  MakeReadOnly();
  EXPECT_EQ(RunProgram({"--headless", "--seed", "1", "--data-dir", PhoneRoot(), "--script", Script("second-launch.dds")}, &err), 2);
  EXPECT_NE(err.find("cannot use the data folder"), std::string::npos) << err;
  EXPECT_EQ(Snapshot(), before);
}

// Every entry below `root` (folders too) with its content and modification time.
std::map<std::string, std::string> Entries(const fs::path& root) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  // A missing root gives an empty map, so a root that appears between two calls shows up as a
  // difference.
  if (!fs::exists(root, ec)) return out;
  // The iterator yields what is below the root, not the root itself. Its time matters because
  // making or deleting an entry changes the time of the folder around it: a probe file written and
  // removed again still leaves a trace.
  out[root.string()] = std::to_string(fs::last_write_time(root, ec).time_since_epoch().count());
  for (auto& e : fs::recursive_directory_iterator(root)) {
    std::string stamp = std::to_string(fs::last_write_time(e.path(), ec).time_since_epoch().count());
    out[e.path().string()] = stamp + (e.is_regular_file() ? " " + Files::ReadAll(e.path().string()).value_or("?") : "");
  }
  return out;
}

TEST_F(GameFaultTest, AnUnusableDataFolderCreatesNothingNotEvenTheLogFile) {
  const std::string plainFile = (root_ / "plain-file").string();
  std::ofstream(plainFile) << "x";
  // Roots that exist but hold a file where a folder of the layout goes: whatever could be made
  // is not made either.
  fs::create_directories(root_ / "blocked");
  std::ofstream(root_ / "blocked/Android") << "not a folder";
  const std::string log = (root_ / "run.log").string();
  // Three ways to be unusable: the data folder is itself a file, a file named Android sits where
  // the layout needs a folder, or the path leads through a file.
  for (const std::string& dataDir :
       {plainFile, (root_ / "blocked").string(), plainFile + "/below"}) {
    SCOPED_TRACE(dataDir);
    const auto before = Entries(root_);
    std::string err;
    EXPECT_EQ(RunProgram({"--headless", "--data-dir", dataDir, "--log", log, "--script", Script("first-launch.dds")}, &err),
              2);
    // rfind with position 0 matches at the start of the text or not at all, so nothing may be
    // printed before this message.
    EXPECT_EQ(err.rfind("dressduel: cannot use the data folder " + dataDir, 0), 0u) << err;
    // The log's path lies directly in root_, so even a log made and deleted again would change the
    // time recorded for root_.
    EXPECT_EQ(Entries(root_), before);
    EXPECT_FALSE(fs::exists(log));
  }
}

TEST_F(GameFaultTest, ACameraFolderThatIsAFileFailsOnlyTheGallerySaveWithItsToast) {
  // The file blocks the path at either level: as DCIM itself, or as Camera inside a real DCIM
  // folder.
  for (const char* blocker : {"DCIM", "DCIM/Camera"}) {
    SCOPED_TRACE(blocker);
    ClearPhone();
    // For "DCIM" the parent is the phone root, for "DCIM/Camera" it is the DCIM folder. ClearPhone
    // ran just before, so the parent is made here for the stream below to open its file.
    fs::create_directories(fs::path(PhoneRoot() + "/" + blocker).parent_path());
    std::ofstream(PhoneRoot() + "/" + blocker) << "not a folder";
    // The game plays; the picture alone cannot be kept, and the player is told so.
    StartGame();
    Play(kFirstStartToDressing);
    ScriptResult r = Play(kBuyPlayKeepAndGoHome);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MyMainMenu");
    EXPECT_TRUE(Logged("Toast: Screenshot could not be saved")) << Log();
    EXPECT_FALSE(Logged("Toast: Screenshot Saved in Gallery"));
    // A first start has 2000 coins; the dress is paid from them, then a win adds 1000 and a loss
    // 200. The script's printed result picks the amount, so the check holds for either outcome.
    EXPECT_EQ(SaveData::Instance().Coins,
              2000 - kDressPrice + (Printed(r, "DressUpMode.uIElements.Winner") == "true" ? 1000 : 200));
    ExpectSaveFileHoldsTheRecordInMemory();
    // The game started by StartGame has to end before RunProgram starts another in the same
    // process.
    Runtime::Shutdown();
    // And the program starts on such a folder, saying what will not work.
    std::string err;
    EXPECT_EQ(RunProgram({"--headless", "--seed", "1", "--data-dir", PhoneRoot(), "--script", Script("second-launch.dds")}, &err), 0)
        << err;
    EXPECT_TRUE(Logged("pictures cannot be saved to the gallery")) << Log();
    EXPECT_TRUE(Files::IsRegularFile(PhoneRoot() + "/" + blocker));
  }
}

TEST_F(GameFaultTest, ALogFileThatCannotBeOpenedLeavesNoDataFolderBehind) {
  std::string err;
  EXPECT_EQ(RunProgram({"--headless", "--data-dir", PhoneRoot(), "--log", (root_ / "no/such/folder/run.log").string(),
                        "--script", Script("first-launch.dds")},
                       &err),
            2);
  EXPECT_EQ(err.rfind("dressduel: cannot open the log file ", 0), 0u) << err;
  EXPECT_NE(err.find("does not exist"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(PhoneRoot()));
  // An earlier installation: not one entry changes, not even the time of the data folder, which
  // the start's write probe would touch.
  ASSERT_EQ(RunProgram({"--headless", "--seed", "1", "--data-dir", PhoneRoot(), "--script", Script("first-launch.dds")}, &err), 0)
      << err;
  const auto before = Entries(PhoneRoot());
  // Two logs that cannot be opened: one in a folder that does not exist, and one whose path is
  // itself a folder.
  for (const std::string& log : {(root_ / "no/such/folder/run.log").string(), root_.string()}) {
    SCOPED_TRACE(log);
    EXPECT_EQ(RunProgram({"--headless", "--data-dir", PhoneRoot(), "--log", log, "--script", Script("second-launch.dds")},
                         &err),
              2);
    EXPECT_EQ(err.rfind("dressduel: cannot open the log file ", 0), 0u) << err;
    EXPECT_EQ(Entries(PhoneRoot()), before);
  }
  // A log in a folder that the start makes itself is still taken.
  const std::string fresh = (root_ / "fresh").string();
  // The log's folder does not exist when the program is called, just as in the first case of this
  // test. The difference is that Android belongs to the layout below the data folder, so a check
  // of the log path has to allow for folders the start is about to make.
  EXPECT_EQ(RunProgram({"--headless", "--seed", "1", "--data-dir", fresh, "--log", fresh + "/Android/run.log", "--script",
                        Script("first-launch.dds")},
                       &err),
            0)
      << err;
  EXPECT_TRUE(Files::IsRegularFile(fresh + "/Android/run.log"));
}

TEST_F(GameFaultTest, AScriptThatFailsItsCheckTouchesNothingNewOrOld) {
  const std::string bad = (root_ / "bad.dds").string();
  std::ofstream(bad) << "wait-scene Consent\nframes 99999999999999999999\ntap\n";
  std::string err;
  // A fresh installation: no folder appears.
  EXPECT_EQ(RunProgram({"--headless", "--data-dir", PhoneRoot(), "--script", bad}, &err), 1);
  EXPECT_EQ(err,
            "script:2: frames: expected a number of frames (a whole number from 0 to 10000000), got "
            "\"99999999999999999999\"; usage: frames N\n"
            "script:3: wrong number of words; usage: tap PATH\n");
  EXPECT_FALSE(fs::exists(PhoneRoot()));
  // An earlier installation: not one entry changes, not even a folder's time.
  ASSERT_EQ(RunProgram({"--headless", "--seed", "1", "--data-dir", PhoneRoot(), "--script", Script("first-launch.dds")}, &err),
            0)
      << err;
  const auto before = Entries(PhoneRoot());
  // This log path could be opened, unlike those in the test above; that no run.log appears shows
  // the script is checked before the log is created.
  EXPECT_EQ(RunProgram({"--headless", "--data-dir", PhoneRoot(), "--log", (root_ / "run.log").string(), "--script", bad},
                       &err),
            1);
  EXPECT_EQ(Entries(PhoneRoot()), before);
  EXPECT_FALSE(fs::exists(root_ / "run.log"));
}

TEST_F(GameFaultTest, AScriptThatCannotRunIsRefusedBeforeTheDataFolderIsMade) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // "wait-scene " is 11 characters and the name 1 << 20 = 1048576, which gives the 1048587 in the
  // message; the newline is not counted.
  const std::vector<Case> cases = {
      {"one line of 1 MB", "wait-scene " + std::string(1 << 20, 'A') + "\n",
       "script:1: the line is 1048587 characters long; a script line may have at most 4096\n"},
      {"a scene that no layout builds", "wait-scene Consent\nwait-scene Nowhere 5\n",
       "script:2: no scene named \"Nowhere\" (scenes: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = (root_ / "bad.dds").string();
    std::ofstream(script, std::ios::trunc) << c.text;
    std::string err;
    EXPECT_EQ(RunProgram({"--headless", "--data-dir", PhoneRoot(), "--script", script}, &err), 1);
    // Compared by its beginning, because the second message goes on with the list of scenes.
    EXPECT_EQ(err.rfind(c.message, 0), 0u) << err.substr(0, 300);
    // Far less than the 1 MB line, so the message cannot be quoting it whole.
    EXPECT_LT(err.size(), 4096u);
    EXPECT_FALSE(fs::exists(PhoneRoot()));
  }
}

TEST_F(GameFaultTest, ACatalogueTooShortForItsLayoutStopsTheStartNamingTheFile) {
  const std::string saved = Sprite::AssetDir();
  const std::string assets = (root_ / "assets").string();
  fs::create_directories(assets);
  // Without the recursive option this copies the files directly inside the folder. The damage
  // below is done to the copies, so the game's own catalogues stay whole.
  fs::copy(saved + "/catalogues", assets + "/catalogues");
  Sprite::SetAssetDir(assets);
  // Asked for after the switch of asset folder, so that it names the copy; asked before, it would
  // lead to the real catalogue.
  const std::string path = DressUpContentPath("SummerFashion");
  Json cut = Json::parse(Files::ReadAll(path).value());
  auto& items = cut["categories"][1]["items"];
  // Keeps items 0 to 2, the "3 item(s)" of the expected message, against the 8 the layout needs.
  // The category must hold at least three items for begin() + 3 to be valid.
  items.erase(items.begin() + 3, items.end());
  ASSERT_TRUE(Files::WriteAll(path, cut.dump(2)));
  const std::string category = cut["categories"][1]["name"].get<std::string>();
  std::string err;
  const int code = RunProgram({"--headless", "--data-dir", PhoneRoot(), "--autoplay"}, &err);
  // The asset folder is a setting of the whole process, so it is put back as soon as the run is
  // over, ahead of the checks.
  Sprite::SetAssetDir(saved);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(err, "dressduel: the catalogue " + path + " has 3 item(s) in category \"" + category +
                     "\"; SummerFashion is laid out for at least 8\nthe game's files are damaged; reinstall them\n");
  EXPECT_FALSE(fs::exists(PhoneRoot()));
}

// The modes are read side by side at the start; with every catalogue damaged, each start names
// the same one, the first mode's.
TEST_F(GameFaultTest, WithEveryCatalogueDamagedTheStartNamesTheFirstModesEveryTime) {
  const std::string saved = Sprite::AssetDir();
  const std::string assets = (root_ / "assets").string();
  fs::create_directories(assets);
  fs::copy(saved + "/catalogues", assets + "/catalogues");
  Sprite::SetAssetDir(assets);
  const std::vector<const DressUpVariant*> modes = AllDressUpVariants();
  // With a single mode there would be no other catalogue to name, and the test would show nothing.
  ASSERT_GE(modes.size(), 2u);
  // JSON that breaks off inside an array, so no catalogue parses.
  for (const DressUpVariant* v : modes) ASSERT_TRUE(Files::WriteAll(DressUpContentPath(v->sceneName), "{\"categories\": ["));
  const std::string first = DressUpContentPath(modes[0]->sceneName);
  std::vector<std::string> messages;
  // Repeated because an answer that depended on which reader finished first could come out right
  // once by chance.
  for (int start = 0; start < 5; ++start) {
    std::string err;
    EXPECT_EQ(RunProgram({"--headless", "--data-dir", PhoneRoot(), "--autoplay"}, &err), 2);
    messages.push_back(err);
  }
  Sprite::SetAssetDir(saved);
  EXPECT_NE(messages[0].find(first), std::string::npos) << messages[0];
  for (const std::string& m : messages) EXPECT_EQ(m, messages[0]);
  EXPECT_FALSE(fs::exists(PhoneRoot()));
}

TEST_F(GameFaultTest, ANewFolderThatCannotBeFlushedIntoItsParentStopsTheStartAndIsTakenBack) {
  // A first install makes root_/new and everything below it; the entry of "phone" lives in
  // root_/new, whose fsync fails.
  const std::string parent = (root_ / "new").string();
  // The fault matches this one path exactly, so writes and flushes elsewhere, including deeper in
  // the new tree, go through.
  Files::SetWriteFault([parent](const std::string& path) { return path == parent; });
  std::string err;
  EXPECT_EQ(RunProgram({"--headless", "--data-dir", parent + "/phone", "--script", Script("first-launch.dds")}, &err), 2);
  // Has to come before the second start below, which uses the same folders and must succeed.
  WritesWork();
  EXPECT_NE(err.find("fsync of folder " + parent + " failed"), std::string::npos) << err;
  // The topmost folder the start made is gone too, not just "phone" and what lies below it.
  EXPECT_FALSE(fs::exists(parent));
  // Without the fault the same start makes the folders and plays.
  EXPECT_EQ(RunProgram({"--headless", "--data-dir", parent + "/phone", "--script", Script("first-launch.dds")}, &err), 0)
      << err;
  EXPECT_TRUE(Files::IsRegularFile(parent + "/phone/Android/data/com.dressduel.game/files/SavedGame.json"));
}

TEST_F(GameFaultTest, ASaveFileThatIsAFolderIsKeptWithItsContentAndTheGameGoesOn) {
  fs::create_directories(PhoneRoot() + "/Android/data/com.dressduel.game/files/SavedGame.json");
  // A folder with something in it can be neither replaced by a rename nor removed by a plain
  // rmdir, and the text shows later whether its content survived.
  std::ofstream(PhoneRoot() + "/Android/data/com.dressduel.game/files/SavedGame.json/keep.txt") << "mine";
  StartGame();
  Play(kFirstStartToDressing);
  ScriptResult r = Play(kBuyPlayKeepAndGoHome);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyMainMenu");
  // The total is checked in memory, as the folder in the save's place leaves no file to read it
  // from.
  EXPECT_EQ(SaveData::Instance().Coins, 2000 - kDressPrice + (Printed(r, "DressUpMode.uIElements.Winner") == "true" ? 1000 : 200));
  EXPECT_TRUE(Logged("is not a regular file")) << Log();
  EXPECT_TRUE(fs::is_directory(Kite_SaveLoad::FilePath()));
  EXPECT_EQ(Files::ReadAll(Kite_SaveLoad::FilePath() + "/keep.txt").value_or(""), "mine");
  // A save that fails must not leave its temporary file behind, or each further attempt could add
  // another.
  for (const auto& name : FilesIn(Storage::PersistentDataPath()))
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(GameFaultTest, ASaveFileTurnedIntoAFolderMidVisitFailsSavesUntilItIsGoneThenEverythingIsWritten) {
  StartGame();
  Play(kFirstStartToDressing);
  // The save from the start is swapped for an empty folder while the game runs, so the saves of
  // the coming visit meet a path that worked a moment ago.
  fs::remove(Kite_SaveLoad::FilePath());
  fs::create_directories(Kite_SaveLoad::FilePath());
  ScriptResult r = Play(kBuyPlayKeepAndGoHome);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyMainMenu");
  EXPECT_TRUE(fs::is_directory(Kite_SaveLoad::FilePath()));
  EXPECT_TRUE(Logged("could not save progress")) << Log();
  // Works because the folder is still empty: fs::remove does not delete a folder with content.
  fs::remove(Kite_SaveLoad::FilePath());
  // Going on to the mode selection gives the game its chance to save again. The file must then
  // hold the whole record, including the purchase and payout from the visit whose saves failed.
  Play(kMenuToModeSelection);
  ExpectSaveFileHoldsTheRecordInMemory();
  EXPECT_EQ(SaveData::Instance().Coins, 2000 - kDressPrice + (Printed(r, "DressUpMode.uIElements.Winner") == "true" ? 1000 : 200));
}

}  // namespace
}  // namespace faults
