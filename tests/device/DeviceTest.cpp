// Phone stand-ins: the toast on the clock, open-URL's address policy, the media index, the
// share sheet and the UI-thread queue.
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/device/Device.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "render/RenderFixture.h"

namespace {

class DeviceTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The process id keeps test processes running side by side apart; remove_all then clears what
    // an earlier process with the same id may have left.
    dir_ = std::filesystem::temp_directory_path() / ("dd-device-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    Storage::SetRoot(dir_.string());
  }
  void TearDown() override {
    // A handler may capture locals of the test body by reference, so it has to go before another
    // test can open an address.
    Device::SetOpenUrlHandler(nullptr);
    RenderTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(DeviceTest, ToastAppearsAboveEverythingAndGoesAwayOnTheClock) {
  Layout::Panel(Root("Game", 100), "Cover", Color(0, 0, 1));
  int clicks = 0;
  Button* b = Layout::MakeButton(Root("Buttons", 200), "Under", "", "", {0, 170}, {600, 96}, Layout::kBottom);
  b->onClick.AddListener([&clicks] { ++clicks; });
  // Centre of the button: its lower edge is 170 above the bottom and half of its height of 96 adds
  // 48, making 218. The same point serves as pixel probe and tap, so the toast must cover it and
  // still let the tap through.
  Rgb before = PixelAt(Capture(), 360, 1280 - 218);

  Toast::Show("Screenshot Saved in Gallery", 2);
  Runtime::Tick();
  EXPECT_EQ(Toast::Current(), "Screenshot Saved in Gallery");
  RgbImage shown = Capture();
  EXPECT_FALSE(Near(PixelAt(shown, 360, 1280 - 218), before, 20)) << "the toast covers the game's top layer";
  EXPECT_TRUE(Input::TapAt(360, 1280 - 218)) << "a toast never takes clicks";
  EXPECT_EQ(clicks, 1);

  Runtime::RunFor(1.5);
  EXPECT_EQ(Toast::Current(), "Screenshot Saved in Gallery");
  Runtime::RunFor(0.6);
  EXPECT_EQ(Toast::Current(), "");
  EXPECT_EQ(PixelAt(Capture(), 360, 1280 - 218), before) << "gone from the screen";
  EXPECT_EQ(SceneManager::PersistentScene().FindRoot("Toast"), nullptr);
}

TEST_F(DeviceTest, ToastSurvivesASceneLoadAndANewOneReplacesIt) {
  SceneManager::Register("Empty", [] {});
  Toast::Show("first", 2);
  SceneManager::LoadSceneNow("Empty");
  EXPECT_EQ(Toast::Current(), "first");
  // The first toast was given 2 seconds, so after 1.1 it could still be showing; an empty Current
  // proves it was replaced, not queued behind the second.
  Toast::Show("second", 1);
  Runtime::Tick();
  EXPECT_EQ(Toast::Current(), "second");
  Runtime::RunFor(1.1);
  EXPECT_EQ(Toast::Current(), "");
}

TEST_F(DeviceTest, OpenUrlHandsOnlyWebAddressesOn) {
  std::vector<std::string> opened;
  Device::SetOpenUrlHandler([&](const std::string& u) { opened.push_back(u); });
  // Accepted are http and https in upper or lower case, with a host; a blank host, a space, a line
  // break or a leading dash is enough to be refused.
  struct Case {
    const char* url;
    bool accepted;
  } cases[] = {
      {"https://play.google.com/store/apps/details?id=com.example", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/a", true},
      {"https://user@example.com:8080/x#y", true},
      {"market://details?id=com.example", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--help", false},
      {"-https://example.com", false},
      {"", false},
      {"ftp://example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Device::OpenURL(c.url), c.accepted) << c.url;
  std::vector<std::string> expected;
  for (const Case& c : cases)
    if (c.accepted) expected.push_back(c.url);
  EXPECT_EQ(opened, expected);
}

TEST_F(DeviceTest, OpenUrlHeadlessOnlyLogs) {
  std::vector<std::string> lines;
  int sink = Debug::AddSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
  // True means that the address passed the policy, not that anything was opened: without a handler
  // or window the call ends in a log line.
  EXPECT_TRUE(Device::OpenURL("https://example.com"));
  EXPECT_FALSE(Device::OpenURL("intent://evil"));
  Debug::RemoveSink(sink);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("not available headless"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("refusing"), std::string::npos) << lines[1];
}

TEST_F(DeviceTest, ARefusedAddressIsLoggedWithTheReasonThatApplies) {
  Device::SetOpenUrlHandler([](const std::string&) {});
  // 20 characters long, so 8192 - 20 = 8172 letters reach the limit exactly and one more makes the
  // 8193 of the message.
  const std::string base = "https://example.com/";
  struct Case {
    std::string url;
    bool accepted;
    const char* reason;
  } cases[] = {
      {base + std::string(Device::kMaxAddressLength - base.size(), 'a'), true, nullptr},
      {base + std::string(Device::kMaxAddressLength - base.size() + 1, 'a'), false,
       "the address is too long (8193 characters, at most 8192)"},
      {"market://details?id=\x1b[2J", false, "only http and https addresses are opened"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    int sink = Debug::AddSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(Device::OpenURL(c.url), c.accepted) << c.url.size();
    Debug::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    // The last address carries an escape character, which must not reach the log raw, where a
    // terminal would act on it.
    EXPECT_EQ(lines[0].find('\x1b'), std::string::npos);
    if (c.reason) {
      EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
  }
}

// A window backend, as far as OpenURL can tell.
class WindowLike : public Backend {
 public:
  bool IsHeadless() const override { return false; }
};

TEST_F(DeviceTest, OpenUrlPassesTheAddressToXdgOpenAsOneArgumentWithoutAShell) {
  // A stand-in xdg-open first on PATH reports its arguments through a FIFO.
  std::filesystem::create_directories(dir_ / "bin");
  std::string fifo = (dir_ / "args").string();
  // Must exist before the script runs, or its redirection would create a plain file and the read
  // below would not wait for it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string script = (dir_ / "bin" / "xdg-open").string();
  // printf repeats its format for each argument, so one address gives the count and then the
  // address, each closed by a bar: 1|address|.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " << fifo << "\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath).c_str(), 1);
  unsetenv("DD_NO_OPEN_URL");
  Runtime::SetBackend(std::make_unique<WindowLike>());

  const std::string url = "https://example.com/a;b&c=$(touch%20pwned)`id`";
  // The script blocks on the FIFO until a reader opens it, which happens only after this call;
  // OpenURL must therefore return without waiting for the program.
  EXPECT_TRUE(Device::OpenURL(url));
  std::string got;
  {
    std::ifstream in(fifo);  // blocks until the stand-in writes
    std::getline(in, got);
  }
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(got, "1|" + url + "|") << "one argument, byte for byte";
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DeviceTest, MediaScannerAppendsOneLinePerFile) {
  std::string a = Storage::CameraFolder() + "/a.jpg", b = Storage::CameraFolder() + "/b.jpg";
  std::ofstream(a) << "xyz";
  std::ofstream(b) << "12345";
  MediaScanner::ScanFile({a});
  // Three paths are scanned in all, but the missing file gets no line, which leaves 2.
  MediaScanner::ScanFile({b, Storage::CameraFolder() + "/missing.jpg"});
  std::ifstream in(MediaScanner::IndexPath());
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["path"], a);
  EXPECT_EQ(lines[0]["bytes"], 3);
  EXPECT_EQ(lines[1]["path"], b);
  EXPECT_EQ(MediaScanner::IndexPath(), Storage::Root() + "/media-index.jsonl");
}

TEST_F(DeviceTest, ShareSheetNamesTheFileUntilATap) {
  std::string path = Storage::TemporaryCachePath() + "/sharedImage.png";
  EXPECT_FALSE(ShareSheet::ShareFile(path)) << "nothing to share yet";
  std::ofstream(path) << "png";
  RgbImage before = Capture();
  EXPECT_TRUE(ShareSheet::ShareFile(path));
  Runtime::Tick();
  EXPECT_EQ(ShareSheet::Current(), path);
  EXPECT_NE(Capture().rgb, before.rgb) << "the sheet is drawn";
  // It waits for the player far longer than it takes to pick a target...
  Runtime::RunFor(20);
  EXPECT_EQ(ShareSheet::Current(), path);
  ShareSheet::Close();
  Runtime::Tick();
  EXPECT_EQ(ShareSheet::Current(), "");
  EXPECT_EQ(Capture().rgb, before.rgb);
  // ...and, untouched, goes by itself in the end.
  EXPECT_TRUE(ShareSheet::ShareFile(path));
  Runtime::RunFor(ShareSheet::seconds + 0.1);
  EXPECT_EQ(ShareSheet::Current(), "");
}

TEST_F(DeviceTest, UiThreadWorkRunsOnTheMainThreadInTheNextFrame) {
  std::vector<int> order;
  std::thread::id mainId = std::this_thread::get_id(), ranOn;
  std::thread worker([&] {
    UiThread::Post([&] {
      order.push_back(1);
      ranOn = std::this_thread::get_id();
    });
    UiThread::Post([&] { order.push_back(2); });
  });
  // Joining first makes sure both items are queued, so the empty list shows that Post itself runs
  // nothing.
  worker.join();
  EXPECT_TRUE(order.empty());
  Runtime::Tick();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(ranOn, mainId);
}

}  // namespace
