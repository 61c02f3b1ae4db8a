// The bot's use of the economy around the contests, through whole runs of the built program:
// its calendar moves a day every --contests-per-day contests and best claims each day's gift; the
// report's lists and leftToEarn agree with the save file and the catalogues; and a player whose
// look cannot improve completes a collection (a video piece included) and buys colours without
// the purchases changing the look it is judged in. Leans on the dressduel program and the shipped catalogues.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const char* const kModes[] = {"TrendyDressUp", "StyleAndFashionDressUp", "SummerFashion", "PakistanOutfits"};
// The save's lock record of each mode.
const std::map<std::string, std::string> kLockRecords = {{"TrendyDressUp", "TrendyDressUpModeElements"},
                                                          {"StyleAndFashionDressUp", "StyleFashionModeElements"},
                                                          {"SummerFashion", "SummerFashionModeElements"},
                                                          {"PakistanOutfits", "PakistanOutfitsModeElements"}};

Json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return Json::parse(in, nullptr, false);
}

Json Catalogue(const std::string& mode) {
  return ReadJson(fs::path(DD_SOURCE_DIR) / "assets/catalogues" / (mode + ".json"));
}

class BotEconomy : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Binary())) GTEST_SKIP() << "dressduel is not built";
    dir_ = fs::temp_directory_path() / ("dd-bot-economy-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Binary() { return std::string(DD_BINARY_DIR) + "/src/dressduel"; }

  // One bot run on the data folder (a process of its own, as the record is read once a run); its
  // report, parsed.
  Json Play(const std::string& args) {
    const fs::path report = dir_ / "report.json";
    fs::remove(report);
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + Binary() + " --headless --autoplay --data-dir " +
                            Data().string() + " --report " + report.string() + " " + args + " 2>/dev/null";
    output_.clear();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output_.append(buf.data(), n);
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << output_;
    return ReadJson(report);
  }
  fs::path Data() const { return dir_ / "data"; }
  fs::path SaveFile() const { return Data() / "Android/data/com.dressduel.game/files/SavedGame.json"; }

  fs::path dir_;
  std::string output_;
};

// Owned by the rule of the lock lists: a saved entry wins, else the catalogue's lock flag.
bool Owned(const Json& save, const std::string& mode, const std::string& category, size_t index, const Json& item) {
  const Json& lists = save[kLockRecords.at(mode)];
  if (lists.contains(category) && index < lists[category].size()) return !lists[category][index].get<bool>();
  return !item["isLocked"].get<bool>();
}

TEST_F(BotEconomy, TheDateMovesEveryNContestsBestClaimsEachDayAndTheReportAgreesWithTheSave) {
  const int kContests = 12;
  Json j = Play("--contests " + std::to_string(kContests) +
                 " --seed 3 --strategy best --date 2027-01-04 --contests-per-day 2");
  ASSERT_TRUE(j.is_object());
  for (const char* list : {"itemsOwned", "variantsOwned", "collectionsCompleted", "dailyClaims", "idleCoins"})
    ASSERT_EQ(j[list].size(), static_cast<size_t>(kContests)) << list;

  // The first start goes straight to a contest; every later one passes the main menu, where the
  // day's gift is claimed: 01-04 before contest 2, 01-05 (after contest 2) before contest 3, and so
  // on; the date after contest 12 meets no menu within the run.
  EXPECT_EQ(j["dailyClaims"], Json({0, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
  Json save = ReadJson(SaveFile());
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["DailyLastClaim"], "2027-01-09");
  EXPECT_EQ(save["DailyStreak"], 6);

  // The holdings of the last contest and what is left to earn are the save's, counted over the
  // catalogues.
  int items = 0, owned = 0, colours = 0, sets = 0, complete = 0, tiers = 0;
  std::set<std::string> colourKeys;
  for (const Json& key : save["VariantsOwned"]) colourKeys.insert(key.get<std::string>());
  for (const char* mode : kModes) {
    Json c = Catalogue(mode);
    std::map<std::string, const Json*> byName;
    for (const Json& cat : c["categories"]) {
      byName[cat["name"]] = &cat;
      for (size_t i = 0; i < cat["items"].size(); ++i) {
        ++items;
        owned += Owned(save, mode, cat["name"], i, cat["items"][i]) ? 1 : 0;
        // The first colour is the item's own.
        if (cat["items"][i].contains("variants")) colours += static_cast<int>(cat["items"][i]["variants"].size()) - 1;
      }
    }
    for (const Json& set : c["collections"]) {
      ++sets;
      bool all = true, allColoured = true;
      for (const Json& piece : set["items"]) {
        const std::string category = piece["category"];
        const size_t index = piece["index"].get<size_t>();
        const Json& item = (*byName.at(category))["items"][index];
        const bool has = Owned(save, mode, category, index, item);
        all = all && has;
        // The colour tier: owned in a recolouring, or owned when the item has no colours.
        bool coloured = !item.contains("variants");
        for (size_t v = 1; !coloured && v < item["variants"].size(); ++v)
          coloured = colourKeys.count(std::string(mode) + "/" + category + "/" + std::to_string(index) + "/" +
                                  std::to_string(v)) > 0;
        allColoured = allColoured && has && coloured;
      }
      complete += all ? 1 : 0;
      tiers += allColoured ? 1 : 0;
    }
  }
  EXPECT_EQ(j["itemsOwned"].back(), owned);
  EXPECT_EQ(j["collectionsCompleted"].back(), complete);
  EXPECT_EQ(j["leftToEarn"]["items"], Json({{"left", items - owned}, {"total", items}}));
  const int bought = static_cast<int>(save["VariantsOwned"].size());
  EXPECT_EQ(j["variantsOwned"].back(), bought);
  ASSERT_GT(colours, 0);
  EXPECT_EQ(j["leftToEarn"]["variants"], Json({{"left", colours - bought}, {"total", colours}}));
  EXPECT_EQ(j["leftToEarn"]["collectionPrizes"], Json({{"left", 2 * sets - complete - tiers}, {"total", 2 * sets}}));
  EXPECT_GT(j["itemsOwned"].back().get<int>(), j["itemsOwned"].front().get<int>()) << "the bot bought items";
  // Idle coins are the balance or nothing; early on something is always in reach.
  for (int i = 0; i < kContests; ++i) EXPECT_EQ(j["idleCoins"][i], 0) << "contest " << i + 1;

  // Every second of the run belongs to one mode's contests.
  double seconds = 0;
  for (const char* mode : kModes) seconds += j["modes"][mode]["secondsPlayed"].get<double>();
  Json summary = Json::parse(output_.substr(output_.rfind('{')), nullptr, false);
  EXPECT_NEAR(seconds, summary["simulatedSeconds"].get<double>(), 1.0);
  EXPECT_GT(j["modes"]["TrendyDressUp"]["coinsPerMinute"].get<double>(), 0);
}

TEST_F(BotEconomy, ALookThatCannotImproveCompletesACollectionAndBuysColoursWithoutChangingTheLook) {
  // A record that owns every item of Trendy Dress Up but the pieces of its first set, one of them
  // a video's, with coins to spare.
  ASSERT_TRUE(Play("--contests 1 --seed 5 --strategy best").is_object());
  Json save = ReadJson(SaveFile());
  ASSERT_TRUE(save.is_object());
  Json c = Catalogue("TrendyDressUp");
  const Json& set = c["collections"][0];
  Json& lists = save["TrendyDressUpModeElements"];
  for (auto& [category, list] : lists.items())
    for (auto& locked : list) locked = false;
  int videos = 0;
  std::map<std::string, Json> items;
  for (const Json& cat : c["categories"]) items[cat["name"]] = cat["items"];
  for (const Json& piece : set["items"]) {
    lists[piece["category"].get<std::string>()][piece["index"].get<size_t>()] = true;
    videos += items[piece["category"]][piece["index"].get<size_t>()]["videoUnlock"].get<bool>() ? 1 : 0;
  }
  ASSERT_GT(videos, 0) << "the set needs a video piece for this test";
  save["Coins"] = 500000;
  std::ofstream(SaveFile()) << save.dump(2);

  Json j = Play("--contests 1 --seed 5 --strategy best");
  ASSERT_TRUE(j.is_object());
  Json after = ReadJson(SaveFile());
  for (auto& [category, list] : after["TrendyDressUpModeElements"].items())
    for (size_t i = 0; i < list.size(); ++i) EXPECT_FALSE(list[i].get<bool>()) << category << " " << i;
  EXPECT_EQ(j["collectionsCompleted"], Json({8})) << "every set of Trendy Dress Up is complete";
  // With coins to spare it bought colours of Trendy Dress Up's items too, and the report counts the
  // save's.
  ASSERT_GT(after["VariantsOwned"].size(), 0u);
  EXPECT_EQ(j["variantsOwned"], Json({after["VariantsOwned"].size()}));
  for (const Json& key : after["VariantsOwned"]) EXPECT_EQ(key.get<std::string>().rfind("TrendyDressUp/", 0), 0u) << key;
  EXPECT_EQ(j["modes"]["TrendyDressUp"]["contests"], 1);
  // Every strip's top rank is worn: the pieces bought on the way were taken off again.
  EXPECT_EQ(j["overall"]["meanPlayerTotal"], 130);
  EXPECT_GT(j["overall"]["coinsSpentOnItems"].get<int>(), 0);
}

TEST_F(BotEconomy, WithEverythingOwnedTheCoinsAreIdleAndNothingIsLeftToEarn) {
  // A record that owns every item, colour and mode: whatever the coins, nothing is left to buy.
  ASSERT_TRUE(Play("--contests 1 --seed 6 --strategy best").is_object());
  Json save = ReadJson(SaveFile());
  ASSERT_TRUE(save.is_object());
  Json owned = Json::array();
  for (const char* mode : kModes) {
    Json c = Catalogue(mode);
    for (const Json& cat : c["categories"]) {
      const std::string name = cat["name"];
      save[kLockRecords.at(mode)][name] = Json(std::vector<bool>(cat["items"].size(), false));
      for (size_t i = 0; i < cat["items"].size(); ++i)
        for (size_t v = 1; cat["items"][i].contains("variants") && v < cat["items"][i]["variants"].size(); ++v)
          owned.push_back(std::string(mode) + "/" + name + "/" + std::to_string(i) + "/" + std::to_string(v));
    }
  }
  // The first start went straight to a contest, so no mode card has an entry yet.
  save["ModeProps"] = Json::array();
  for (int m = 0; m < 4; ++m) save["ModeProps"].push_back({{"isLocked", false}});
  save["VariantsOwned"] = owned;
  save["Coins"] = 30000;
  std::ofstream(SaveFile()) << save.dump(2);

  Json j = Play("--contests 1 --seed 6 --strategy best");
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["leftToEarn"]["items"]["left"], 0);
  EXPECT_EQ(j["leftToEarn"]["variants"]["left"], 0);
  EXPECT_EQ(j["leftToEarn"]["variants"]["total"], owned.size());
  EXPECT_EQ(j["leftToEarn"]["collectionPrizes"]["left"], 0);
  // The balance after the contest (the gift, the collections' prizes and the payout in it) is idle.
  EXPECT_GT(j["coinsAfterContest"][0].get<int>(), 30000);
  EXPECT_EQ(j["idleCoins"], Json::array({j["coinsAfterContest"][0]}));
}

}  // namespace
