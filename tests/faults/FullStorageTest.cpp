// A full disk under the real scenes: every write failing for a whole first session, a disk that
// fills up in the middle of a visit, and a real full tmpfs. The game keeps running, the record
// in memory stays whole, the old file is never damaged, and the next save writes everything.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "FaultFixture.h"
#include "platform/device/Notice.h"

namespace faults {
namespace {

int Payout(const ScriptResult& r) { return Printed(r, "DressUpMode.uIElements.Winner") == "true" ? 1000 : 200; }

// Every line of the analytics log is one whole JSON object.
void ExpectWholeEventLines(const std::string& path) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_TRUE(!j.is_discarded() && j.is_object() && j.contains("event")) << "broken line: " << line;
  }
}

TEST_F(GameFaultTest, AFirstSessionOnAFullDiskKeepsEverythingInMemoryAndTheNextSaveWritesItAll) {
  Notice::Reset();
  FailEveryWrite();
  StartGame();
  Play(kFirstStartToDressing);
  ScriptResult r = Play(kBuyPlayKeepAndGoHome);

  // The game went on: bought, dressed, judged, paid, back in the menu.
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyMainMenu");
  EXPECT_EQ(Runtime::routineErrors(), 0);
  EXPECT_EQ(Printed(r, "TrendyDressUp.DressList.5"), "unlocked");
  const int coins = 2000 - kDressPrice + Payout(r);
  EXPECT_EQ(SaveData::Instance().Coins, coins);
  EXPECT_FALSE(SaveData::Instance().TrendyDressUpModeElements.Dress.at(3));
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime"), 1);
  // Nothing reached the disk, and nothing half-written was left: no save, prefs, picture or log.
  EXPECT_FALSE(Files::Exists(Kite_SaveLoad::FilePath()));
  EXPECT_FALSE(Files::Exists(PlayerPrefs::FilePath()));
  EXPECT_TRUE(FilesIn(Storage::CameraFolder()).empty());
  EXPECT_FALSE(Files::Exists(Storage::TemporaryCachePath() + "/sharedImage.png"));
  AnalyticsSdk::Flush();
  EXPECT_FALSE(Files::Exists(AnalyticsSdk::EventsPath()));
  EXPECT_TRUE(Logged("could not save progress")) << Log();
  EXPECT_TRUE(Logged("gallery picture not saved")) << Log();
  // Told once, however many saves failed.
  const std::vector<std::string> told = {"Progress can't be saved right now: the device's storage is full or blocked"};
  EXPECT_EQ(Notice::History(), told);

  // Space again: the next save the game makes writes the whole record, and says so.
  WritesWork();
  Play(kMenuToModeSelection);
  ExpectSaveFileHoldsTheRecordInMemory();
  EXPECT_EQ(Notice::History().back(), "Progress is being saved again");
  EXPECT_EQ(Notice::History().size(), 2u);
  auto saved = nlohmann::json::parse(SaveText());
  EXPECT_EQ(saved["Coins"], coins);
  EXPECT_EQ(saved["TrendyDressUpModeElements"]["Dress"][3], false);
  AnalyticsSdk::Flush();
  ExpectWholeEventLines(AnalyticsSdk::EventsPath());
  // The preferences are whole in memory too; the game saves them only at the first start, so
  // here the store is saved by hand: it writes both keys of that start.
  ASSERT_TRUE(PlayerPrefs::Save());
  auto prefs = nlohmann::json::parse(Files::ReadAll(PlayerPrefs::FilePath()).value_or("{}"));
  EXPECT_EQ(prefs["IsFirstTime"], 1);
  EXPECT_EQ(prefs["DirectLoadGamePlay"], 0);
}

TEST_F(GameFaultTest, ADiskFillingUpMidVisitKeepsTheOldFileWholeAndALaterStartLosesNothing) {
  StartGame();
  Play(kFirstStartToDressing);
  const std::string before = SaveText();
  ASSERT_FALSE(before.empty());

  FailEveryWrite();
  ScriptResult r = Play(kBuyPlayKeepAndGoHome);
  // The file on disk is still the last good save, byte for byte, and a valid one.
  EXPECT_EQ(SaveText(), before);
  SaveData old;
  std::string problems;
  EXPECT_TRUE(OverwriteFromJson(old, Json::parse(before), &problems)) << problems;
  EXPECT_EQ(old.hashOfSaveData, Kite_SaveLoad::HashGenerator(JsonText(ToDigestJson(old))));

  WritesWork();
  Play(kMenuToModeSelection);
  ExpectSaveFileHoldsTheRecordInMemory();
  const SaveData inMemory = SaveData::Instance();
  EXPECT_EQ(inMemory.Coins, 2000 - kDressPrice + Payout(r));

  // A later start of the app reads back exactly that record.
  Runtime::Shutdown();
  AnalyticsSdk::Flush();
  StartGame();
  Play("wait-scene MyMainMenu 20\nframes 2\n");
  EXPECT_EQ(SaveData::Instance(), inMemory);
}

// A real file system that runs out of space: writes stop part-way, not before they start.
class RealFullDisk : public GameFaultTest {
 protected:
  void SetUp() override {
    GameFaultTest::SetUp();
    fs::create_directories(PhoneRoot());
    if (::mount("tmpfs", PhoneRoot().c_str(), "tmpfs", 0, "size=1m") != 0)
      GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
    mounted_ = true;
  }
  void TearDown() override {
    Runtime::Shutdown();  // the game lets go of its files before the disk goes
    AnalyticsSdk::Flush();
    if (mounted_) ::umount2(PhoneRoot().c_str(), MNT_DETACH);
    GameFaultTest::TearDown();
  }
  // Fills the disk, then frees `keep` bytes: a save fits, a picture does not.
  void FillDisk(size_t keep) {
    std::ofstream ballast(PhoneRoot() + "/ballast", std::ios::binary);
    std::string block(4096, 'x');
    while (ballast.write(block.data(), block.size())) ballast.flush();
    ballast.close();
    fs::resize_file(PhoneRoot() + "/ballast", fs::file_size(PhoneRoot() + "/ballast") - keep);
  }
  bool mounted_ = false;
};

TEST_F(RealFullDisk, WritesCutShortLeaveNoBrokenPictureLogLineOrTemporaryFile) {
  StartGame();
  Play(kFirstStartToDressing);
  FillDisk(4096);
  ScriptResult r = Play(kBuyPlayKeepAndGoHome);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MyMainMenu");
  EXPECT_EQ(SaveData::Instance().Coins, 2000 - kDressPrice + Payout(r));

  // Whatever is on the disk is whole: pictures end with their end marker (a decoder accepts a
  // JPEG cut short), log lines parse, no temporaries remain.
  for (const auto& name : FilesIn(Storage::CameraFolder()))
    EXPECT_TRUE(Files::ReadAll(Storage::CameraFolder() + "/" + name).value_or("").ends_with("\xFF\xD9"))
        << "a broken picture was left in the gallery: " << name;
  const std::string shared = Storage::TemporaryCachePath() + "/sharedImage.png";
  if (Files::Exists(shared)) {
    EXPECT_TRUE(Files::ReadAll(shared).value_or("").ends_with(std::string("IEND\xAE\x42\x60\x82", 8)))
        << "a broken shared picture was left";
  }
  AnalyticsSdk::Flush();
  ExpectWholeEventLines(AnalyticsSdk::EventsPath());
  for (const auto& name : FilesIn(Storage::PersistentDataPath()))
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
  auto onDisk = Json::parse(SaveText(), nullptr, false);
  ASSERT_FALSE(onDisk.is_discarded()) << "the save file is broken";

  // Space again: the next save writes the whole record, and a later start reads it back.
  fs::remove(PhoneRoot() + "/ballast");
  Play(kMenuToModeSelection);
  ExpectSaveFileHoldsTheRecordInMemory();
  AnalyticsSdk::Flush();
  ExpectWholeEventLines(AnalyticsSdk::EventsPath());
  const SaveData inMemory = SaveData::Instance();
  Runtime::Shutdown();
  AnalyticsSdk::Flush();
  StartGame();
  Play("wait-scene MyMainMenu 20\nframes 2\n");
  EXPECT_EQ(SaveData::Instance(), inMemory);
}

TEST_F(RealFullDisk, AnAnalyticsLineCutShortByAFullDiskDoesNotBreakTheLog) {
  StartGame();
  Play(kFirstStartToDressing);
  AnalyticsSdk::Flush();
  FillDisk(0);
  // Long names, so that the log's last page fills part-way and the write stops inside a line.
  std::string script;
  for (int i = 0; i < 40; ++i) script += "call GAManager.LogDesignEvent Fault:" + std::string(300, 'a' + i % 26) + "\nframes 1\n";
  Play(script);
  AnalyticsSdk::Flush();
  ExpectWholeEventLines(AnalyticsSdk::EventsPath());
  fs::remove(PhoneRoot() + "/ballast");
  Play("call GAManager.LogDesignEvent Fault:AfterSpace\nframes 2\n");
  AnalyticsSdk::Flush();
  ExpectWholeEventLines(AnalyticsSdk::EventsPath());
  EXPECT_TRUE(Files::ReadAll(AnalyticsSdk::EventsPath()).value_or("").ends_with("\"Fault:AfterSpace\"}\n"));
}

}  // namespace
}  // namespace faults
