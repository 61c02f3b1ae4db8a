// The cross-promotion loader against a loopback server: which icons are fetched, what is
// announced and logged, and how failures, switches and stalls end.
#include "promo/PromoFixture.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/web/WebRequest.h"

using namespace std::chrono_literals;

namespace {

// Drives the loader through whole downloads and compares the traces it leaves: the paths requested
// from the server, the indexes announced through onCpLoadedEvent, the icons stored in the shared
// GamesInfo and the log. A test sets up the catalogue and the server's behaviour before adding a
// manager, then waits with Settle or TickUntil. Tests that loop over cases start the runtime again
// and reset GamesInfo, because a manager or a list from the previous case would otherwise carry
// over.
TEST_F(PromoTest, OnlyEntriesBelowMaxLoadsGetTheirIcons) {
  struct Case {
    int entries, maxLoads, fetched;
  };
  // The number fetched is the smaller of the two others: the limit wins in the first case, the
  // list's length in the second, and a limit of 0 fetches nothing.
  for (const Case c : {Case{5, 2, 2}, Case{3, 10, 3}, Case{4, 0, 0}}) {
    SCOPED_TRACE("entries " + std::to_string(c.entries) + ", maxLoads " + std::to_string(c.maxLoads));
    Runtime::Init({});
    GamesInfo::ResetForTesting();
    events.clear();
    iconPaths.clear();
    catalogue = MakeCatalogue(c.entries);
    AddManager(c.maxLoads);
    Settle();

    // The file name is the app name plus .png. Paths are compared as a set and events after
    // sorting, because downloads may finish in any order.
    std::set<std::string> expectedPaths;
    std::vector<int> expectedEvents;
    for (int i = 0; i < c.fetched; ++i) {
      expectedPaths.insert(IconPath("App" + std::to_string(i) + ".png"));
      expectedEvents.push_back(i);
    }
    EXPECT_EQ(IconPaths(), expectedPaths);
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, expectedEvents);
    const auto& games = GamesInfo::Instance().gamesData;
    // The limit applies to icons only; the list itself is read in full.
    ASSERT_EQ(static_cast<int>(games.size()), c.entries);
    for (int i = 0; i < c.entries; ++i) {
      if (i < c.fetched) {
        ASSERT_NE(games[i].appIcon, nullptr) << i;
        EXPECT_EQ(games[i].appIcon->name, "App" + std::to_string(i));
        ASSERT_NE(games[i].appIcon->pixels, nullptr);
        // The sides differ, so swapped width and height would be noticed.
        EXPECT_EQ(games[i].appIcon->pixels->width, 4);
        EXPECT_EQ(games[i].appIcon->pixels->height, 3);
      } else {
        EXPECT_EQ(games[i].appIcon, nullptr) << i;
      }
    }
    EXPECT_TRUE(Logged(catalogue));  // the whole body goes to the log
  }
}

TEST_F(PromoTest, IconsArrivingOutOfOrderAnnounceTheirOwnIndex) {
  catalogue = MakeCatalogue(3);
  stalledIcons = {"App0.png"};
  AddManager(3);
  // The held-back first icon must not keep the later two from being announced.
  ASSERT_TRUE(TickUntil([&] { return events.size() == 2; }));
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (std::vector<int>{1, 2}));
  EXPECT_EQ(GamesInfo::Instance().gamesData[0].appIcon, nullptr);
  srv.Release();
  ASSERT_TRUE(TickUntil([&] { return events.size() == 3; }));
  // The late icon announces 0, its place in the list; a count of finished downloads would have
  // given 2.
  EXPECT_EQ(events.back(), 0);
  EXPECT_NE(GamesInfo::Instance().gamesData[0].appIcon, nullptr);
}

TEST_F(PromoTest, WithoutListenersIconsAreStillStored) {
  // Removes the listeners, so the stored icons are the only sign left that the downloads finished.
  CrossPromotionManager::onCpLoadedEvent.Clear();
  AddManager(2);
  Settle();
  EXPECT_NE(GamesInfo::Instance().gamesData[0].appIcon, nullptr);
  EXPECT_NE(GamesInfo::Instance().gamesData[1].appIcon, nullptr);
}

TEST_F(PromoTest, FailedCatalogueDownloadsLogTheErrorTextAndChangeNothing) {
  catalogueStatus = 404;
  AddManager(2);
  Settle();
  EXPECT_TRUE(Logged("HTTP/1.1 404 Not Found"));
  EXPECT_TRUE(GamesInfo::Instance().gamesData.empty());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(IconPaths().empty());
}

TEST_F(PromoTest, ARefusedConnectionIsLoggedWithCurlsText) {
  // The base address points at a port where nothing listens, so the connection fails before there
  // is any HTTP status to log.
  AddManager(2, "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/owner/");
  Settle();
  EXPECT_TRUE(Logged("Couldn't connect to server"));
  EXPECT_TRUE(GamesInfo::Instance().gamesData.empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(PromoTest, AFailedIconIsLoggedAndOnlyTheOthersAreAnnounced) {
  missingIcons = {"App1.png"};
  AddManager(2);
  Settle();
  EXPECT_TRUE(Logged("HTTP/1.1 404 Not Found"));
  EXPECT_EQ(events, std::vector<int>{0});
  EXPECT_EQ(GamesInfo::Instance().gamesData[1].appIcon, nullptr);
}

TEST_F(PromoTest, ASwitchedOffOrMissingSwitchStopsIconDownloads) {
  // A bare nullptr has a type of its own, and the element type of the list could not be deduced;
  // the cast makes it const char* like the others. In the last entry the second switch is on, but
  // only the first one counts.
  for (const char* ads : {R"([{"canShowCP":false}])", R"([])", static_cast<const char*>(nullptr),
                          R"([{"canShowCP":false},{"canShowCP":true}])"}) {
    SCOPED_TRACE(ads ? ads : "no adsData");
    Runtime::Init({});
    GamesInfo::ResetForTesting();
    catalogue = MakeCatalogue(3, ads);
    AddManager(5);
    Settle();
    // The games are still read when promotion is off; only the icon downloads are left out.
    EXPECT_EQ(GamesInfo::Instance().gamesData.size(), 3u);
    EXPECT_TRUE(IconPaths().empty());
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(PromoTest, ACatalogueWithoutGamesDataKeepsTheOldList) {
  GamesInfo::Instance().gamesData = {{"1", "Kept", "https://store.example/kept", nullptr}};
  catalogue = R"({"adsData":[{"canShowCP":true}]})";
  AddManager(2);
  Settle();
  ASSERT_EQ(GamesInfo::Instance().gamesData.size(), 1u);
  EXPECT_EQ(GamesInfo::Instance().gamesData[0].appName, "Kept");
  // The kept game is handled like a downloaded one, so its icon is fetched.
  EXPECT_EQ(IconPaths(), std::set<std::string>{IconPath("Kept.png")});
}

TEST_F(PromoTest, ABadCatalogueLeavesTheCatalogueUnchangedWithAClearLine) {
  // One text is no JSON at all, the other is valid JSON with a number where a name belongs.
  for (const std::string bad : {"<html>gateway error</html>", R"({"gamesData":[{"appName":42}]})"}) {
    SCOPED_TRACE(bad);
    Runtime::Init({});
    GamesInfo::ResetForTesting();
    catalogue = bad;
    AddManager(2);
    Settle();
    EXPECT_TRUE(Logged("Cross-promotion catalogue " + srv.Url("/") + "crosspromotion-links/main/JsonFile/Zenquill.json"
                       " was not read"));
    EXPECT_TRUE(GamesInfo::Instance().gamesData.empty());
    EXPECT_TRUE(IconPaths().empty());
    Runtime::Tick();  // the runtime goes on
    // The bad text has to end as a log line, not as an error escaping from the routine that runs
    // the download.
    EXPECT_EQ(Runtime::routineErrors(), 0);
  }
}

TEST_F(PromoTest, OversizedOrStalledCataloguesEndWithAnErrorWhileFramesKeepRunning) {
  struct Case {
    std::string body;
    bool stall;
    const char* logged;
  };
  // One byte above the limit is the smallest body that must be refused. The other body is fine but
  // never arrives in time.
  const Case cases[] = {{std::string(WebRequest::kTextLimit + 1, ' '), false, "larger than the limit"},
                        {MakeCatalogue(2), true, "timed out"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    Runtime::Init({});
    GamesInfo::ResetForTesting();
    // Short limits, so that the stalled case ends quickly.
    Web::SetTimeoutsForTesting(1000ms, 300ms);
    catalogue = c.body;
    stallCatalogue = c.stall;
    AddManager(2);
    const long firstFrame = Time::frameCount;
    std::chrono::steady_clock::duration slowest{};
    // The condition runs a tick of its own in order to time it, and keeps the longest one seen.
    ASSERT_TRUE(TickUntil([&] {
      const auto before = std::chrono::steady_clock::now();
      Runtime::Tick();
      slowest = std::max(slowest, std::chrono::steady_clock::now() - before);
      return Logged(c.logged);
    }));
    EXPECT_LT(slowest, 50ms);  // no frame waited for the download
    // More than one frame must have passed, otherwise the timing above would say little.
    EXPECT_GT(Time::frameCount, firstFrame + 1);
    EXPECT_TRUE(GamesInfo::Instance().gamesData.empty());
  }
}

TEST_F(PromoTest, AppNamesAreEncodedSoTheyStayOneFileName) {
  catalogue = R"({"gamesData":[{"appName":"a/../b?c d","appLink":"https://s.example"}],"adsData":[{"canShowCP":true}]})";
  AddManager(2);
  Settle();
  EXPECT_EQ(IconPaths(), std::set<std::string>{IconPath("a/../b?c d.png")});  // as the server decodes it
  // The raw request shows the encoding: each slash becomes %2F, the question mark %3F and the
  // space %20. Left as they are, the slashes would split the name into folders and the question
  // mark would start a query.
  EXPECT_EQ(iconTargets, std::set<std::string>{IconPath("a%2F..%2Fb%3Fc%20d.png")});
  EXPECT_EQ(events, std::vector<int>{0});
}

TEST_F(PromoTest, TwoEntriesWithOneNameFetchTheSameFileTwice) {
  catalogue = R"({"gamesData":[{"appName":"Twin"},{"appName":"Twin"}],"adsData":[{"canShowCP":true}]})";
  AddManager(2);
  Settle();
  // Nothing is shared between entries of the same name; each fetches for itself and announces its
  // own index.
  EXPECT_EQ(iconHits, (std::map<std::string, int>{{IconPath("Twin.png"), 2}}));
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (std::vector<int>{0, 1}));
}

TEST_F(PromoTest, TheShippedFolderWorksOffline) {
  CrossPromotionManager::SetBaseAddress(PromoSettings::Defaults().promoBase);
  auto* go = GameObject::Create("CrossPromotion");
  // The limit equals the number of games in the folder, so each one must get its icon.
  go->AddComponent<CrossPromotionManager>()->maxLoads = 3;
  Settle();
  const auto& games = GamesInfo::Instance().gamesData;
  ASSERT_EQ(games.size(), 3u);
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (std::vector<int>{0, 1, 2}));
  for (const auto& g : games) {
    SCOPED_TRACE(g.appName);
    EXPECT_TRUE(g.appLink.starts_with("https://"));
    ASSERT_NE(g.appIcon, nullptr);
    EXPECT_EQ(g.appIcon->pixels->width, 192);
    EXPECT_EQ(g.appIcon->pixels->height, 192);
  }
}

TEST_F(PromoTest, ASecondManagerRemovesItselfAndTheCatalogueIsFetchedOnce) {
  CrossPromotionManager* first = AddManager(2);
  // Added before any waiting, while the first manager's download cannot have been seen to finish.
  auto* second = GameObject::Create("CrossPromotion2")->AddComponent<CrossPromotionManager>();
  EXPECT_EQ(CrossPromotionManager::Instance, first);
  // The mark is there at once, without a tick in between.
  EXPECT_TRUE(second->gameObject()->destroyed());
  Settle();
  EXPECT_EQ(catalogueHits, 1);
  EXPECT_EQ(CrossPromotionManager::Instance, first);
  // The first manager lives in the persistent scene, so loading another scene does not take it
  // away.
  EXPECT_EQ(first->gameObject()->scene(), &SceneManager::PersistentScene());
  // Waits a second time to show that no later frame starts another fetch.
  Settle();
  EXPECT_EQ(catalogueHits, 1);
}

}  // namespace
