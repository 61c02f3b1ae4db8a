// What the player hears, through --audio-out on whole runs of the real game: a contest from the
// first screen to its result is never silent (and two runs record the same bytes), the sound is
// paused exactly while a full-screen advert is up and back once it closes, and the challenges
// menu's sound and music switches silence what they name. Moments come from the scripts' dumps,
// whose real clock is the recording's: sample n sounds at n / 44100 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/storage/Files.h"
#include "progress/GameManager.h"
#include "progress/SaveData.h"
#include "support/TestFolder.h"
#include "support/WavFile.h"

namespace fs = std::filesystem;

namespace {

constexpr double kAudible = 0.004;  // RMS of full scale; the quietest music bar is several times this

// Samples at full scale: where the mix was cut off, heard as a crackle.
size_t ClippedSamples(const WavFile& w) {
  return std::count_if(w.samples.begin(), w.samples.end(), [](int16_t s) { return s >= 32767 || s <= -32767; });
}

class AudioOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    dir_ = FreshTestFolder("dd-audio-out");
    fs::create_directories(dir_);
    Reset();
  }
  void TearDown() override {
    AdNetworkSettings::ResetForTesting();
    fs::remove_all(dir_);
  }
  static void Reset() {
    GameManager::ResetForTesting();
    SaveData::ResetForTesting();
    AdNetworkSettings::ResetForTesting();
  }
  std::string Data() const { return (dir_ / "phone").string(); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void DeviceJson(const std::string& text) {
    fs::create_directories(Data());
    ASSERT_TRUE(Files::WriteAll(Data() + "/device.json", text));
  }
  // Runs the game headless on the script (with DIR standing for the test's folder); returns the code.
  int Play(std::string script, const std::string& wav = {}, const std::vector<std::string>& extra = {}) {
    for (size_t at; (at = script.find("DIR")) != std::string::npos;) script.replace(at, 3, dir_.string());
    std::string file = Path("script.dds");
    EXPECT_TRUE(Files::WriteAll(file, script));
    std::vector<std::string> args = {"--headless", "--seed", "4", "--data-dir", Data(), "--script", file};
    if (!wav.empty()) args.insert(args.end(), {"--audio-out", wav});
    args.insert(args.end(), extra.begin(), extra.end());
    Reset();
    std::ostringstream out;
    err_.str("");
    AppEnvironment env;
    env.hasDisplay = false;
    env.out = &out;
    env.err = &err_;
    return RunDressDuel(args, env);
  }
  // The real-clock time of each named dump of the last run.
  std::map<std::string, double> Moments(std::initializer_list<const char*> names) const {
    std::map<std::string, double> at;
    for (const char* n : names) {
      auto text = Files::ReadAll(Path(std::string(n) + ".json"));
      EXPECT_TRUE(text) << n;
      if (text) at[n] = nlohmann::json::parse(*text)["clocks"]["realtimeSinceStartup"].get<double>();
    }
    return at;
  }
  // First launch up to matchmaking, so that later runs start at the main menu.
  void Install() {
    ASSERT_EQ(Play("wait-active Canvas/Dialog/Card/AcceptBtn 5\n"
                   "tap Canvas/Dialog/Card/AcceptBtn\n"
                   "wait-scene LevelSelection 20\n"),
              0)
        << err_.str();
  }

  fs::path dir_;
  std::ostringstream err_;
};

const char* kContest =
    "wait-active Canvas/Dialog/Card/AcceptBtn 5\n"
    "tap Canvas/Dialog/Card/AcceptBtn\n"
    "wait-scene SplashScreen 10\n"
    "frames 2\n"
    "dump DIR/splash.json\n"
    "wait-active Canvas/LetsStartBtn 30\n"
    "tap Canvas/LetsStartBtn\n"
    "wait-active Canvas/GamePanel 30\n"
    "dump DIR/dressing.json\n"
    "tap Canvas/AllScroller/CategoryScroller/Content/CategoryDress\n"
    "frames 10\n"
    "tap Canvas/AllScroller/ItemsScroller/DressScroller/Content/Item3\n"
    "frames 10\n"
    "tap Canvas/AllScroller/BackBtn\n"
    "tap Canvas/AllScroller/CategoryScroller/Content/CategoryHair\n"
    "frames 10\n"
    "tap Canvas/AllScroller/ItemsScroller/HairScroller/Content/Item3\n"
    "frames 10\n"
    "tap Canvas/AllScroller/BackBtn\n"
    "tap Canvas/AllScroller/CategoryScroller/Content/CategoryShoes\n"
    "frames 10\n"
    "tap Canvas/AllScroller/ItemsScroller/ShoesScroller/Content/Item3\n"
    "frames 10\n"
    "tap Canvas/AllScroller/BackBtn\n"
    "tap Canvas/GamePanel/AllButtons/SubmitButton\n"
    "wait-active Canvas/GamePanel/ScorePanel 30\n"
    "dump DIR/judging.json\n"
    "wait-active Canvas/GamePanel/LevelCompletePanel 60\n"
    "dump DIR/result.json\n"
    "wait 3\n"
    "quit\n";

TEST_F(AudioOutTest, AContestIsNeverSilentFromTheSplashToItsResultAndRecordsTheSameEveryRun) {
  DeviceJson(R"({"ads": {"mode": "nofill"}})");  // no advert pauses the sound in this run
  ASSERT_EQ(Play(kContest, Path("a.wav")), 0) << err_.str();
  auto at = Moments({"splash", "dressing", "judging", "result"});
  WavFile w = ReadWav(Path("a.wav"));
  ASSERT_EQ(w.rate, 44100);
  ASSERT_EQ(w.channels, 2);
  ASSERT_GT(w.seconds(), at["result"] + 2.9);
  for (double t = at["splash"]; t + 0.5 <= w.seconds(); t += 0.5)
    ASSERT_GT(w.Rms(t, t + 0.5), kAudible) << "silent from " << t << " s (dressing at " << at["dressing"]
                                           << " s, result at " << at["result"] << " s)";
  // The result's jingle or sting and the coin count sound well above the music they play over.
  EXPECT_GT(w.Peak(at["judging"], at["result"]), 1.5 * w.Peak(at["splash"] + 1, at["splash"] + 4));
  EXPECT_EQ(ClippedSamples(w), 0u);

  fs::remove_all(Data());
  DeviceJson(R"({"ads": {"mode": "nofill"}})");
  ASSERT_EQ(Play(kContest, Path("b.wav")), 0) << err_.str();
  EXPECT_TRUE(*Files::ReadAll(Path("a.wav")) == *Files::ReadAll(Path("b.wav"))) << "two runs recorded differently";
}

TEST_F(AudioOutTest, ABuyWhileTheMusicPlaysIsHeardWhole) {
  // Buying an item rings the purchase jingle and the item's own sound at once, over the music:
  // the three together must stay below full scale.
  DeviceJson(R"({"ads": {"mode": "nofill"}})");
  std::string script = *Files::ReadAll(std::string(DD_SOURCE_DIR) + "/tests/scripts/dressup_summer_contest.dds");
  ASSERT_EQ(Play(script + "dump DIR/end.json\nquit\n", Path("buy.wav"), {"--scene", "SummerFashion"}), 0) << err_.str();
  WavFile w = ReadWav(Path("buy.wav"));
  ASSERT_GT(w.seconds(), 20);
  EXPECT_EQ(ClippedSamples(w), 0u);
  EXPECT_GT(w.Peak(0, w.seconds()), 20000) << "the jingles are too quiet to hear over the music";
}

TEST_F(AudioOutTest, TheSoundPausesWhileAFullScreenAdvertIsUpAndComesBackWhenItCloses) {
  // The interstitial that follows the matchmaking screen, closed by a tap after its count-down.
  DeviceJson(R"({"ads": {"mode": "fill", "autoclose": false, "interstitialSeconds": 3}})");
  ASSERT_EQ(Play("wait-active Canvas/Dialog/Card/AcceptBtn 5\n"
                 "tap Canvas/Dialog/Card/AcceptBtn\n"
                 "wait-active Canvas/LetsStartBtn 30\n"
                 "tap Canvas/LetsStartBtn\n"
                 "wait-active AdOverlay/Backdrop 5\n"
                 "dump DIR/up.json\n"
                 "wait-active AdOverlay/Close 10\n"
                 "wait 1\n"
                 "dump DIR/closing.json\n"
                 "tap AdOverlay/Close\n"
                 "dump DIR/closed.json\n"
                 "wait 3\n"
                 "quit\n",
                 Path("ad.wav")),
            0)
      << err_.str();
  auto at = Moments({"up", "closing", "closed"});
  WavFile w = ReadWav(Path("ad.wav"));
  EXPECT_GT(w.Rms(at["up"] - 1.5, at["up"] - 0.05), kAudible) << "nothing played before the advert";
  EXPECT_EQ(w.Peak(at["up"] + 0.02, at["closing"]), 0) << "sound while the advert was up";
  EXPECT_GT(at["closing"] - at["up"], 3.5);
  EXPECT_EQ(w.Peak(at["closing"], at["closed"]), 0);
  EXPECT_GT(w.Rms(at["closed"] + 0.1, at["closed"] + 2.9), kAudible) << "the sound did not come back";
}

TEST_F(AudioOutTest, TheChallengesMenuSwitchesSilenceTheMusicAndTheButtonSounds) {
  Install();
  ASSERT_EQ(Play("wait-scene MyMainMenu 15\n"
                 "wait 1\n"
                 "tap Canvas/ChallengesBtn\n"
                 "wait-scene KiteMainMenu 15\n"
                 "wait 1\n"
                 "dump DIR/music.json\n"
                 "wait 1\n"
                 "tap Canvas/MenuPanel/Settings/MusicBtn\n"
                 "dump DIR/musicOff.json\n"
                 "wait 1\n"
                 "tap Canvas/MenuPanel/ProfileCard/ProfileBtn\n"
                 "dump DIR/click.json\n"
                 "wait 1\n"
                 "tap Canvas/ProfilePanel/Card/CreateBtn\n"
                 "wait 1\n"
                 "tap Canvas/MenuPanel/Settings/SoundBtn\n"
                 "dump DIR/soundOff.json\n"
                 "wait 1\n"
                 "tap Canvas/MenuPanel/ProfileCard/ProfileBtn\n"
                 "dump DIR/noClick.json\n"
                 "wait 1\n"
                 "tap Canvas/ProfilePanel/Card/CreateBtn\n"
                 "tap Canvas/MenuPanel/Settings/MusicBtn\n"
                 "dump DIR/musicOn.json\n"
                 "wait 2\n"
                 "quit\n",
                 Path("menu.wav")),
            0)
      << err_.str();
  auto at = Moments({"music", "musicOff", "click", "soundOff", "noClick", "musicOn"});
  WavFile w = ReadWav(Path("menu.wav"));
  EXPECT_GT(w.Rms(at["music"], at["musicOff"]), kAudible) << "no music in the menu";
  EXPECT_EQ(w.Peak(at["musicOff"] + 0.02, at["click"]), 0) << "music off still plays music";
  EXPECT_GT(w.Peak(at["click"], at["click"] + 0.1), 3000) << "a button made no sound";
  EXPECT_EQ(w.Peak(at["soundOff"] + 0.02, at["musicOn"]), 0) << "sound off still plays the button sound";
  EXPECT_GT(w.Rms(at["musicOn"] + 0.05, at["musicOn"] + 1.9), kAudible) << "music on brought no music back";
}

// A look of three taps and its judging, in a mode's scene entered directly.
const char* kDressAndJudge =
    "wait-active Canvas/GamePanel 30\n"
    "tap Canvas/AllScroller/CategoryScroller/Content/CategoryDress\n"
    "frames 10\n"
    "tap Canvas/AllScroller/ItemsScroller/DressScroller/Content/Item3\n"
    "frames 10\n"
    "tap Canvas/AllScroller/BackBtn\n"
    "tap Canvas/AllScroller/CategoryScroller/Content/CategoryHair\n"
    "frames 10\n"
    "tap Canvas/AllScroller/ItemsScroller/HairScroller/Content/Item3\n"
    "frames 10\n"
    "tap Canvas/AllScroller/BackBtn\n"
    "tap Canvas/AllScroller/CategoryScroller/Content/CategoryShoes\n"
    "frames 10\n"
    "tap Canvas/AllScroller/ItemsScroller/ShoesScroller/Content/Item3\n"
    "frames 10\n"
    "tap Canvas/AllScroller/BackBtn\n"
    "tap Canvas/GamePanel/AllButtons/SubmitButton\n"
    "wait-active Canvas/GamePanel/LevelCompletePanel 60\n"
    "wait 3\n";

// From the main menu through mode selection and matchmaking to a Trendy contest's result.
std::string MenuToResult() {
  return std::string("wait-scene MyMainMenu 15\n"
                     "wait 1\n"
                     "tap Canvas/PlayBtn\n"
                     "wait-scene ModeSelection 15\n"
                     "wait 1\n"
                     "tap Canvas/Cards/Card0\n"
                     "wait-active Canvas/LetsStartBtn 30\n"
                     "tap Canvas/LetsStartBtn\n") +
         kDressAndJudge + "quit\n";
}

TEST_F(AudioOutTest, WithSoundAndMusicOffEveryScreenIsSilentAndOnAgainItIsHeard) {
  DeviceJson(R"({"ads": {"mode": "nofill"}})");
  Install();
  // Both off with the main menu's speaker, as a player would.
  ASSERT_EQ(Play("wait-scene MyMainMenu 15\n"
                 "tap Canvas/SpeakerBtn\n"
                 "frames 2\n"
                 "quit\n"),
            0)
      << err_.str();

  struct Run {
    const char* name;
    std::string script;
    std::vector<std::string> extra;
  };
  const std::vector<Run> runs = {
      {"menus-matchmaking-trendy", MenuToResult(), {}},
      {"style", std::string(kDressAndJudge) + "quit\n", {"--scene", "StyleAndFashionDressUp"}},
      {"summer", std::string(kDressAndJudge) + "quit\n", {"--scene", "SummerFashion"}},
      {"pakistan", std::string(kDressAndJudge) + "quit\n", {"--scene", "PakistanOutfits"}},
      {"challenge-level", "wait 2\ntap Canvas/InstructionPanel/Card/StartBtn\nwait 20\nquit\n", {"--scene", "MyGamePlay"}},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    const std::string wav = Path(std::string(r.name) + ".wav");
    ASSERT_EQ(Play(r.script, wav, r.extra), 0) << err_.str();
    WavFile w = ReadWav(wav);
    ASSERT_GT(w.seconds(), 5);
    EXPECT_EQ(w.Peak(0, w.seconds()), 0) << "not digital silence with sound and music off";
  }

  // Back on, each switch apart in the settings panel: the same screens are heard again.
  ASSERT_EQ(Play("wait-scene MyMainMenu 15\n"
                 "tap Canvas/SettingsBtn\n"
                 "tap Canvas/SoundPanel/Card/SoundToggle\n"
                 "tap Canvas/SoundPanel/Card/MusicToggle\n"
                 "tap Canvas/SoundPanel/Card/CloseBtn\n"
                 "frames 2\n"
                 "quit\n"),
            0)
      << err_.str();
  for (const Run& r : runs) {
    SCOPED_TRACE(std::string(r.name) + " on again");
    const std::string wav = Path(std::string(r.name) + "-on.wav");
    ASSERT_EQ(Play(r.script, wav, r.extra), 0) << err_.str();
    WavFile w = ReadWav(wav);
    EXPECT_GT(w.Rms(1, w.seconds()), kAudible);
  }
}

TEST_F(AudioOutTest, AnUnwritableRecordingExitsTwoAndChangesNothing) {
  fs::create_directories(dir_ / "a-folder");
  for (const std::string& wav : {Path("no-such-folder/out.wav"), Path("a-folder")}) {
    SCOPED_TRACE(wav);
    EXPECT_EQ(Play("frames 1\n", wav), 2);
    EXPECT_NE(err_.str().find("dressduel: --audio-out cannot write " + wav + ": "), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(Data())) << "the data folder was created";
  }
  EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
  EXPECT_TRUE(fs::is_empty(dir_ / "a-folder"));
}

}  // namespace
