// Crash safety: a save killed at any moment never leaves a half-written file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>

#include "ProgressTestSupport.h"

namespace progress_test {
namespace {

using SaveStoreCrash = ProgressTest;

// A child process saves in a tight loop, changing Coins (and a lock list) each time, and is
// killed with SIGKILL at a random moment; after each kill the file must parse, be exactly the
// serialiser's text of what it holds, and carry the digest of its own content.
TEST_F(SaveStoreCrash, SigkillDuringSavesNeverLeavesABrokenFile) {
  constexpr int kKills = 250;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  FillRecord(SaveData::Instance());
  // Kill moments are drawn over a span of about four saves, measured here, so that the kills
  // land at all points of a save on a fast machine and on a slow one (or a sanitizer build).
  auto microsPerSave = [](bool durable) {
    Kite_SaveLoad::SetDurableWrites(durable);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) Kite_SaveLoad::SaveProgress();
    const auto t1 = std::chrono::steady_clock::now();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(t1 - t0).count() / 5);
  };
  // Capped, so that a disk made slow by other work does not stretch the test.
  auto span = [](int micros) { return std::min(4 * micros + 50, 3000); };
  std::uniform_int_distribution<int> delayMicros[2] = {
      std::uniform_int_distribution<int>(0, span(microsPerSave(false))),
      std::uniform_int_distribution<int>(0, span(microsPerSave(true)))};
  std::set<int> coinsSeen;
  const auto start = std::chrono::steady_clock::now();

  int kills = 0;
  for (int kill = 0; kill < kKills; ++kill, ++kills) {
    // At least 200 kills always; the last 50 only while the test is still quick.
    if (kill >= 200 && std::chrono::steady_clock::now() - start > std::chrono::seconds(8)) break;
    // Half the children write durably (fsync), half without, so both paths are cut short.
    Kite_SaveLoad::SetDurableWrites(kill % 2 == 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      Debug::SetQuiet(true);
      SaveData& s = SaveData::Instance();
      for (int i = 1;; ++i) {
        s.Coins = kill * 1000000 + i;
        s.StyleFashionModeElements.Crown.push_back(i % 2 == 0);
        if (s.StyleFashionModeElements.Crown.size() > 40) s.StyleFashionModeElements.Crown.resize(5);
        Kite_SaveLoad::SaveProgress();
        if (i == 1) {
          // Tell the parent that saving is under way, so that the kill lands among saves
          // however slow the machine (or a sanitizer build) is.
          char byte = 1;
          (void)!write(ready[1], &byte, 1);
          close(ready[1]);
        }
      }
    }
    close(ready[1]);
    char byte = 0;
    const ssize_t got = read(ready[0], &byte, 1);  // 0 if the child died before its first save
    close(ready[0]);
    if (got == 1) usleep(static_cast<useconds_t>(delayMicros[kill % 2 == 0](rng)));
    // Kill and reap before any assertion, so that a failure never leaves a child running.
    const int killed = ::kill(pid, SIGKILL);
    int status = 0;
    const pid_t reaped = waitpid(pid, &status, 0);
    ASSERT_EQ(got, 1) << "kill " << kill << ": the child never saved";
    ASSERT_EQ(killed, 0);
    ASSERT_EQ(reaped, pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill;

    const std::string text = ReadFile(SavePath());
    Json file = Json::parse(text, nullptr, false);
    ASSERT_FALSE(file.is_discarded()) << "kill " << kill << ": file does not parse:\n" << text;
    ASSERT_EQ(text, file.dump(4)) << "kill " << kill;
    ASSERT_EQ(file["hashOfSaveData"].get<std::string>(), FipsSha256Hex(StrippedText(file)))
        << "kill " << kill;
    // The file is one that this child wrote (its first save finished before the kill).
    const int coins = file["Coins"].get<int>();
    ASSERT_EQ(coins / 1000000, kill) << "coins " << coins;
    coinsSeen.insert(coins % 1000000);
  }
  Kite_SaveLoad::SetDurableWrites(true);

  // Kills landed at different points of the children's runs, not only after their first save.
  EXPECT_GT(coinsSeen.size(), 1u);
  RecordProperty("interrupted_saves_left_temporaries",
                 std::to_string(FilesStartingWith("SavedGame.json.tmp-").size()));
  RecordProperty("kills", std::to_string(kills));
  RecordProperty("distinct_saves_seen", std::to_string(coinsSeen.size()));
  // The next load cleans up the temporaries of the interrupted saves and loads the last file.
  Kite_SaveLoad::LoadProgress();
  EXPECT_TRUE(FilesStartingWith("SavedGame.json.tmp-").empty());
  EXPECT_TRUE(FilesStartingWith("SavedGame.json.damaged").empty());
  EXPECT_EQ(SaveData::Instance().Coins, ReadSaveJson()["Coins"].get<int>());
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 20.0);
  RecordProperty("crash_test_seconds", std::to_string(seconds));
}

}  // namespace
}  // namespace progress_test
