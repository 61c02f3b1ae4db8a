// Sums of the contests by mode and by LevelIndex band, turned into rates and means.
#include "app/BalanceReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/storage/Files.h"
#include "progress/GameManager.h"

namespace {

using Json = nlohmann::ordered_json;

// The whole text must be one number that fits an int. "120" gives 120, while "", "12a", "+5", " 5"
// and a value too large for int all give nullopt, since from_chars skips no blanks and takes no
// plus sign.
std::optional<int> Number(const std::string& text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// Scales up, rounds halves away from zero and scales back: 2.0 / 3 with 4 digits becomes 6666.67,
// then 6667, then 0.6667.
Json Rounded(double v, int digits) {
  double k = std::pow(10.0, digits);
  return std::round(v * k) / k;
}

// Running sums of one group of contests.
struct Tally {
  int contests = 0, wins = 0;
  int scored = 0;  // contests whose two totals were readable
  long long playerTotal = 0, opponentTotal = 0;
  long long coinsPaid = 0, coinsSpent = 0;
  double expectedMargin = 0;
  double seconds = 0;

  // The totals are added only when both labels parse, so the two sums cover the same contests.
  // Everything else counts for every contest, which is why the means divide by different counts:
  // with three contests and one blank label, mean totals divide by 2 but the win rate by 3.
  void Add(const ContestResult& c) {
    ++contests;
    expectedMargin += c.expectedMargin;
    wins += c.won ? 1 : 0;
    auto p = Number(c.playerTotal), o = Number(c.opponentTotal);
    if (p && o) {
      ++scored;
      playerTotal += *p;
      opponentTotal += *o;
    }
    coinsPaid += c.coinsPaid;
    coinsSpent += c.coinsSpentOnItems;
    seconds += c.seconds;
  }

  // Contests, wins, the win rate and the mean totals (null where nothing counts).
  Json Odds() const {
    Json j = Json::object();
    j["contests"] = contests;
    j["wins"] = wins;
    // A default Json is null, so an empty group reports null instead of dividing by zero. The cast
    // keeps the division from being done in whole numbers.
    j["winRate"] = contests ? Rounded(static_cast<double>(wins) / contests, 4) : Json();
    j["meanPlayerTotal"] = scored ? Rounded(static_cast<double>(playerTotal) / scored, 2) : Json();
    j["meanOpponentTotal"] = scored ? Rounded(static_cast<double>(opponentTotal) / scored, 2) : Json();
    return j;
  }
  // Extends Odds with margins, coins and time. The bands must be tallies of the same group as this
  // one, as nothing here checks that they add up to it.
  Json Full(const std::array<Tally, BalanceReport::kBands.size()>& bands) const {
    Json j = Odds();
    j["meanMargin"] = scored ? Rounded(static_cast<double>(playerTotal - opponentTotal) / scored, 2) : Json();
    j["meanExpectedMargin"] = contests ? Rounded(expectedMargin / contests, 2) : Json();
    j["coinsPaid"] = coinsPaid;
    j["meanCoinsPaid"] = contests ? Rounded(static_cast<double>(coinsPaid) / contests, 1) : Json();
    j["coinsSpentOnItems"] = coinsSpent;
    j["secondsPlayed"] = Rounded(seconds, 1);
    // 300 coins in 90 seconds is 300 / 1.5 = 200.0 per minute.
    j["coinsPerMinute"] = seconds > 0 ? Rounded(coinsPaid / (seconds / 60), 1) : Json();
    Json byBand = Json::object();
    for (size_t b = 0; b < bands.size(); ++b) byBand[BalanceReport::kBands[b]] = bands[b].Odds();
    j["winRateByLevelIndex"] = std::move(byBand);
    return j;
  }
};

}  // namespace

// Returns an index into kBands, from 0 to 4 for whatever input: 0 and below share the first band
// with 1, 4 gives 3, and 5 or 900 give 4.
int BalanceReport::BandOf(int levelIndex) {
  if (levelIndex <= 1) return 0;
  return levelIndex >= 5 ? 4 : levelIndex - 1;
}

// Both ends of a block are inclusive. 25 contests give [1,10], [11,20], [21,25]; 250 give ten
// blocks of 10, then [101,200] and [201,250]. With 0 contests the list is empty.
std::vector<std::pair<int, int>> BalanceReport::ContestBlocks(int contests) {
  std::vector<std::pair<int, int>> blocks;
  for (int from = 1; from <= contests;) {
    int size = from <= 100 ? 10 : 100;
    int to = std::min(contests, from + size - 1);
    blocks.emplace_back(from, to);
    from = to + 1;
  }
  return blocks;
}

void BalanceReport::Add(const ContestResult& contest) { contests_.push_back(contest); }

nlohmann::ordered_json BalanceReport::ToJson(uint64_t seed) const {
  using Bands = std::array<Tally, kBands.size()>;
  Tally overall;
  Bands overallBands;
  std::array<Tally, kLoadLevelCount> modes;
  std::array<Bands, kLoadLevelCount> modeBands;
  for (const ContestResult& c : contests_) {
    int band = BandOf(c.levelIndex);
    overall.Add(c);
    overallBands[band].Add(c);
    // A contest whose mode matches no LoadLevelName counts in the overall figures only.
    for (int m = 0; m < kLoadLevelCount; ++m)
      if (LoadLevelName(m) == c.mode) {
        modes[m].Add(c);
        modeBands[m][band].Add(c);
      }
  }
  // LevelIndex counts the contests of all modes together, so after the first few every contest
  // falls in the last band; the odds as the bot's wardrobe grows show by contest number.
  const auto blocks = ContestBlocks(contests());
  // Replays the stored contests block by block, for one mode or, given null, for all. Contest
  // numbers start at 1, hence the i - 1. A block without contests of the mode stays in the list
  // with null rates.
  auto byNumber = [&](const std::string* mode) {
    Json list = Json::array();
    for (auto [from, to] : blocks) {
      Tally block;
      for (int i = from; i <= to; ++i)
        if (!mode || contests_[i - 1].mode == *mode) block.Add(contests_[i - 1]);
      Json odds = Json::object();
      odds["from"] = from;
      odds["to"] = to;
      Json counts = block.Odds();
      for (auto& [key, value] : counts.items()) odds[key] = value;
      list.push_back(std::move(odds));
    }
    return list;
  };
  int streak = 0, longest = 0, stuck = 0, longestStuck = 0;
  Json firstPurchase;
  Json coins = Json::array();
  for (size_t i = 0; i < contests_.size(); ++i) {
    const ContestResult& c = contests_[i];
    streak = c.won ? 0 : streak + 1;
    // An affordable upgrade ends this run but not the losing streak: three losses with an upgrade
    // affordable only in the second give a streak of 3 but a stuck run of 1.
    stuck = c.won || c.upgradeAffordable ? 0 : stuck + 1;
    longest = std::max(longest, streak);
    longestStuck = std::max(longestStuck, stuck);
    // Holds null until the first contest with spending, then keeps that contest's number.
    if (firstPurchase.is_null() && c.coinsSpentOnItems > 0) firstPurchase = i + 1;
    coins.push_back(c.coinsAfter);
  }
  Json j = Json::object();
  j["contests"] = contests();
  j["seed"] = seed;
  j["strategy"] = strategy_;
  j["coinsStart"] = coinsStart_;
  j["overall"] = overall.Full(overallBands);
  j["overall"]["winRateByContestNumber"] = byNumber(nullptr);
  j["overall"]["longestLosingStreak"] = longest;
  j["overall"]["longestLosingStreakWithoutAffordableUpgrade"] = longestStuck;
  j["overall"]["contestsUntilFirstCoinPurchase"] = firstPurchase;
  Json byMode = Json::object();
  for (int m = 0; m < kLoadLevelCount; ++m) {
    const std::string name = LoadLevelName(m);
    byMode[name] = modes[m].Full(modeBands[m]);
    byMode[name]["winRateByContestNumber"] = byNumber(&name);
  }
  j["modes"] = std::move(byMode);
  j["coinsAfterContest"] = std::move(coins);
  auto list = [&](int ContestResult::*field) {
    Json values = Json::array();
    for (const ContestResult& c : contests_) values.push_back(c.*field);
    return values;
  };
  j["itemsOwned"] = list(&ContestResult::itemsOwned);
  j["variantsOwned"] = list(&ContestResult::variantsOwned);
  j["collectionsCompleted"] = list(&ContestResult::collectionsCompleted);
  j["dailyClaims"] = list(&ContestResult::dailyClaims);
  j["idleCoins"] = list(&ContestResult::idleCoins);
  Json left = Json::object();
  // The names must stay in the order in which SetLeftToEarn fills left_.
  const char* names[] = {"items", "variants", "collectionPrizes"};
  for (size_t k = 0; k < left_.size(); ++k) left[names[k]] = {{"left", left_[k].left}, {"total", left_[k].total}};
  j["leftToEarn"] = std::move(left);
  return j;
}

bool BalanceReport::Write(const std::string& path, uint64_t seed, std::string* error) const {
  return Files::WriteAll(path, ToJson(seed).dump(2) + "\n", error);
}
