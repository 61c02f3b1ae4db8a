// The promo server misbehaving during the real first start (refusing, stalling, garbage text,
// icons that are no image or ask for gigabytes of pixels): the game goes on, no icon appears.
// Leans on a cpp-httplib server on 127.0.0.1 (tests/web/LoopbackServer.h).
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "FaultFixture.h"
#include "platform/engine/Time.h"
#include "web/LoopbackServer.h"
#include "web/TinyPng.h"

namespace faults {
namespace {

using namespace std::chrono_literals;

constexpr const char* kCatalogue =
    R"({"gamesData":[{"appVersion":"1","appName":"One","appLink":"https://store.example/one"},)"
    R"({"appVersion":"1","appName":"Two","appLink":"https://store.example/two"}],"adsData":[{"canShowCP":true}]})";

struct ServerFault {
  const char* name;
  bool refuse = false;        // nothing listens on the port
  bool stall = false;         // the catalogue request is held until the test ends
  int status = 200;
  std::string catalogue = kCatalogue;
  std::string icon = tinypng::Solid(8, 8, 200, 40, 90);
  bool iconsArrive = false;   // the control case: a server that works
  const char* logged = "";    // part of a log line that says what went wrong ("" for icons,
                              // whose failed decodes the manager drops without a line)
  bool bomb = false;          // the icon's header asks for gigabytes of pixels
};

void PrintTo(const ServerFault& f, std::ostream* os) { *os << f.name; }

// The process's peak resident memory so far (VmHWM).
long PeakResidentMegabytes() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  return -1;
}

class PromoServer : public GameFaultTest, public ::testing::WithParamInterface<ServerFault> {
 protected:
  void SetUp() override {
    GameFaultTest::SetUp();
    const ServerFault& f = GetParam();
    server_.server.Get("/crosspromotion-links/main/JsonFile/Zenquill.json",
                       [this, &f](const httplib::Request&, httplib::Response& res) {
                         if (f.stall) server_.Stall();
                         res.status = f.status;
                         res.set_content(f.catalogue, "application/json");
                       });
    server_.server.Get(R"(/crosspromotion-links/main/Icons/(.*))",
                       [this, &f](const httplib::Request&, httplib::Response& res) {
                         std::lock_guard<std::mutex> lock(mutex_);
                         ++iconRequests_;
                         res.set_content(f.icon, "image/png");
                       });
    server_.Start();
    promoBase_ = f.refuse ? "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/"
                          : server_.Url("/");
    // A stalled download must not hold a headless frame: frames run on as in a window.
    lockstep_ = !f.stall;
    Web::SetTimeoutsForTesting(1000ms, 1500ms);
  }
  void TearDown() override {
    server_.Release();
    Runtime::Shutdown();
    Web::Shutdown();
    server_.Stop();
    GameFaultTest::TearDown();
  }
  int IconRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return iconRequests_;
  }
  static int IconsStored() {
    int n = 0;
    for (const auto& g : GamesInfo::Instance().gamesData) n += g.appIcon != nullptr;
    return n;
  }

  LoopbackServer server_;
  std::mutex mutex_;
  int iconRequests_ = 0;
};

TEST_P(PromoServer, TheFirstStartGoesOnAndOnlyAWorkingServerShowsIcons) {
  const ServerFault& f = GetParam();
  StartGame();
  const long firstFrame = Time::frameCount;
  Play(kFirstStartToDressing);
  EXPECT_GT(Time::frameCount, firstFrame + 60);
  EXPECT_EQ(Runtime::routineErrors(), 0);
  if (!f.stall && !f.refuse) Web::WaitIdleForTesting(60s);
  Play("frames 5\n");
  if (f.iconsArrive) {
    EXPECT_EQ(IconsStored(), 2);
    return;
  }
  if (f.catalogue == kCatalogue && f.status == 200 && !f.refuse && !f.stall) {
    EXPECT_EQ(IconRequests(), 2);
  }
  // A picture of that size would need gigabytes; nothing near that was ever held.
  if (f.bomb) {
    EXPECT_LT(PeakResidentMegabytes(), 1500);
  }
  if (f.stall) {
    // The game got here while the download was still held; now let it time out (bounded).
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!Logged(f.logged) && std::chrono::steady_clock::now() < until) {
      Web::WaitIdleForTesting(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
      Runtime::Tick();
    }
    EXPECT_TRUE(GamesInfo::Instance().gamesData.empty());
  }
  EXPECT_EQ(IconsStored(), 0);
  if (*f.logged) {
    EXPECT_TRUE(Logged(f.logged)) << Log();
  }
}

ServerFault Case(const char* name) {
  ServerFault f;
  f.name = name;
  return f;
}

std::vector<ServerFault> Cases() {
  std::vector<ServerFault> v;
  ServerFault f = Case("Works");
  f.iconsArrive = true;
  v.push_back(f);
  f = Case("Refuses");
  f.refuse = true;
  f.logged = "Couldn't connect to server";
  v.push_back(f);
  f = Case("Stalls");
  f.stall = true;
  f.logged = "imed out";  // curl: "Operation timed out after ..."
  v.push_back(f);
  f = Case("AnswersNotFound");
  f.status = 404;
  f.logged = "404";
  v.push_back(f);
  f = Case("SendsBytesThatAreNoJson");
  f.catalogue = std::string("\x89\x00garbage{{[", 12);
  f.logged = "was not read: it is not valid JSON";
  v.push_back(f);
  f = Case("SendsACatalogueOfTheWrongShape");
  f.catalogue = R"({"gamesData":"One, Two","adsData":[{"canShowCP":true}]})";
  f.logged = "was not read: gamesData is string";
  v.push_back(f);
  f = Case("SendsIconsThatAreAnErrorPage");
  f.icon = "<html><body>Service Unavailable</body></html>";
  v.push_back(f);
  f = Case("SendsAnSvgIconOfThirtyThousandPixelsASide");
  f.icon = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000"><rect width="30000" height="30000"/></svg>)";
  f.bomb = true;
  v.push_back(f);
  f = Case("SendsAPngIconOfTwentyThousandPixelsASide");
  std::string ihdr;
  tinypng::Be32(ihdr, 20000);
  tinypng::Be32(ihdr, 20000);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  f.icon = std::string("\x89PNG\r\n\x1a\n", 8);
  tinypng::Chunk(f.icon, "IHDR", ihdr);
  tinypng::Chunk(f.icon, "IEND", "");
  f.bomb = true;
  v.push_back(f);
  return v;
}

INSTANTIATE_TEST_SUITE_P(Faults, PromoServer, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Headless starts against a slow or stalled promo server, in lockstep as the program runs them:
// the downloads of a run share one allowance of wall time, and what is not done when it is spent
// fails in the same frame on every run.
class HeadlessDownloads : public GameFaultTest {
 protected:
  void SetUp() override {
    GameFaultTest::SetUp();
    server_.server.Get("/crosspromotion-links/main/JsonFile/Zenquill.json",
                       [this](const httplib::Request&, httplib::Response& res) {
                         if (stallCatalogue_) server_.Stall();
                         std::this_thread::sleep_for(catalogueDelay_);
                         res.set_content(kCatalogue, "application/json");
                       });
    server_.server.Get(R"(/crosspromotion-links/main/Icons/(.*))",
                       [this](const httplib::Request&, httplib::Response& res) {
                         ++iconRequests_;
                         server_.Stall();
                         res.set_content(tinypng::Solid(8, 8, 1, 2, 3), "image/png");
                       });
    server_.Start();
    promoBase_ = server_.Url("/");
    // Only the allowance may end these waits.
    Web::SetTimeoutsForTesting(20s, 30s);
    lockstepAllowance_ = 600ms;
    failedAt_ = Debug::AddSink([this](LogLevel, std::string_view line) {
      if (line.find("did not finish within the 600 ms") != std::string::npos) failedFrames_.push_back(Time::frameCount);
    });
  }
  void TearDown() override {
    Debug::RemoveSink(failedAt_);
    server_.Release();
    Runtime::Shutdown();
    Web::Shutdown();
    server_.Stop();
    GameFaultTest::TearDown();
  }

  LoopbackServer server_;
  bool stallCatalogue_ = false;
  std::chrono::milliseconds catalogueDelay_{0};
  std::atomic<int> iconRequests_{0};
  std::vector<long> failedFrames_;  // frame of each "did not finish" line
  int failedAt_ = 0;
};

TEST_F(HeadlessDownloads, ASlowCatalogueAndStalledIconsCostOneAllowanceInAllAndFailInTheSameFrameEachRun) {
  catalogueDelay_ = 200ms;
  std::vector<long> frames[2];
  for (auto& run : frames) {
    failedFrames_.clear();
    ClearPhone();  // each run is a first start
    StartGame();
    Play(kFirstStartToDressing);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TrendyDressUp");
    // The catalogue arrived; both icons were asked for, and neither was waited for past the
    // allowance (the waits stop at it; the margin is the scheduler's).
    EXPECT_EQ(GamesInfo::Instance().gamesData.size(), 2u);
    EXPECT_LE(Web::LockstepWaited(), 600ms + 150ms);
    EXPECT_GE(Web::LockstepWaited(), 600ms - 5ms);
    run = failedFrames_;
    Runtime::Shutdown();
  }
  EXPECT_EQ(iconRequests_, 4);
  ASSERT_EQ(frames[0].size(), 2u) << Log();
  EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(HeadlessDownloads, AStalledCatalogueFailsAtTheAllowanceAndNoIconIsAskedFor) {
  stallCatalogue_ = true;
  StartGame();
  Play(kFirstStartToDressing);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TrendyDressUp");
  EXPECT_EQ(failedFrames_.size(), 1u) << Log();
  EXPECT_LE(Web::LockstepWaited(), 600ms + 150ms);
  EXPECT_TRUE(GamesInfo::Instance().gamesData.empty());
  EXPECT_EQ(iconRequests_, 0);
}

}  // namespace
}  // namespace faults
