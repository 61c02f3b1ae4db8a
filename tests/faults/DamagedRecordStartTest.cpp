// A damaged record met by the real start: the splash loads the previous copy and the main menu
// shows the notice in the game's own banner (read from the dump, as a player would see it), or
// starts a new game and says so when both copies are damaged. Leans on the fault fixture.
#include <fstream>

#include "FaultFixture.h"
#include "platform/device/Notice.h"

namespace faults {
namespace {

// The text of the notice banner in a dump, or "".
std::string NoticeIn(const Json& dump) {
  for (const char* list : {"persistentObjects", "objects"})
    for (const auto& o : dump.value(list, Json::array()))
      if (o.value("path", "") == "Notice/Box/Message") return o.value("text", "");
  return {};
}

TEST_F(GameFaultTest, ADamagedRecordAtTheStartRestoresThePreviousCopyOrSaysANewGameBegan) {
  struct Case {
    const char* name;
    const char* record;  // content of SavedGame.json
    bool copyWhole;      // SavedGame.json.prev: the previous record, else garbage
    int coins;
    const char* notice;
  };
  const Case cases[] = {
      {"record cut short, copy whole", "{\"Coins\": 12", true, 3333,
       "Your last save could not be read; your progress from a moment earlier was restored"},
      {"both damaged", "\x01\x02 not json", false, 2000, "Your saved progress could not be read; a new game was started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A first visit up to the main menu, with the consent given, then a record of 3333 coins
    // saved twice: it is both the record and its previous copy.
    ClearPhone();
    StartGame();
    Play("wait-active Canvas/Dialog 5\ntap Canvas/Dialog/Card/AcceptBtn\nwait-scene LevelSelection 15\n");
    SaveData::Instance().Coins = 3333;
    Kite_SaveLoad::SaveProgress();
    Kite_SaveLoad::SaveProgress();
    Runtime::Shutdown();
    std::ofstream(Kite_SaveLoad::FilePath(), std::ios::binary | std::ios::trunc) << c.record;
    if (!c.copyWhole) std::ofstream(Kite_SaveLoad::PreviousPath(), std::ios::binary | std::ios::trunc) << "[[[";

    Notice::Reset();
    StartGame();
    const std::string dumpPath = (root_ / "dump.json").string();
    Play("wait-scene MyMainMenu 20\nframes 2\ndump " + dumpPath + "\n");
    const Json dump = Json::parse(Files::ReadAll(dumpPath).value_or("{}"));
    EXPECT_EQ(NoticeIn(dump), c.notice);
    EXPECT_EQ(dump["SaveData"]["Coins"].get<int>(), c.coins);
    EXPECT_EQ(SaveData::Instance().Coins, c.coins);
    ExpectSaveFileHoldsTheRecordInMemory();
    Runtime::Shutdown();
  }
}

}  // namespace
}  // namespace faults
