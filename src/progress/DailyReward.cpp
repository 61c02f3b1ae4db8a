// Daily reward rules: dates, the week's prizes (day 7's a colour variant) and the one claim a day.
#include "progress/DailyReward.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <limits>

#include "progress/Kite_SaveLoad.h"
#include "progress/SaveData.h"

namespace DailyReward {

namespace {

// The one slot holding the date override: SetToday writes it and Today reads it first. While it is
// empty, Today asks the system clock.
std::optional<Date>& FixedToday() {
  static std::optional<Date> date;
  return date;
}

bool IsLeap(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int32_t y, int32_t m) {
  static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The table is indexed by month minus one, so m must already be 1 to 12; ParseDate tests the
  // month before it calls this.
  return m == 2 && IsLeap(y) ? 29 : days[static_cast<size_t>(m - 1)];
}

// The scan for digits comes first because from_chars alone would take a leading minus. Empty text
// passes the scan but fails in from_chars.
bool Digits(std::string_view text, int32_t* out) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Coins rising over the week; the seventh day is the big one.
constexpr std::array<int32_t, kDays> kCoins = {100, 150, 200, 300, 400, 600, 1500};

}  // namespace

// Years are counted from March, so a leap day falls at the end of its year. For 1970-01-01, y is
// 1969, era 4, yoe 369, mp 10, doy 306 and doe 135080; 584388 + 135080 - 719468 gives 0.
int64_t Date::DayNumber() const {
  // Days from civil (proleptic Gregorian), as in H. Hinnant's date algorithms.
  const int64_t y = year - (month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::string Date::Text() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", static_cast<int>(year), static_cast<int>(month),
                static_cast<int>(day));
  return buf;
}

std::optional<Date> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  Date d;
  if (!Digits(text.substr(0, 4), &d.year) || !Digits(text.substr(5, 2), &d.month) ||
      !Digits(text.substr(8, 2), &d.day))
    return std::nullopt;
  if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month))
    return std::nullopt;
  return d;
}

Date Today() {
  if (FixedToday()) return *FixedToday();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the local time cannot be had, the date is 1970-01-01. StateOn then finds no positive gap to
  // a readable last claim, so nothing is paid.
  if (!localtime_r(&now, &local)) return Date{};
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetToday(std::optional<Date> date) { FixedToday() = date; }

Prize PrizeOfDay(int day) {
  if (day < 1 || day > kDays) day = 1;
  Prize prize;
  prize.coins = kCoins[static_cast<size_t>(day - 1)];
  return prize;
}

Prize PrizeFor(const SaveData& save, int day) {
  Prize prize = PrizeOfDay(day);
  if (day != kDays) return prize;
  const ColourVariants::Ref* best = nullptr;
  // Starting below zero lets a recolouring priced 0 still be chosen. The strict comparison below
  // keeps the first of equally priced ones, in the order AllRecolourings gives.
  int32_t bestPrice = -1;
  // This list must outlive the loop, since best points into it until the winner is copied into the
  // prize.
  const std::vector<ColourVariants::Ref> all = ColourVariants::AllRecolourings();
  for (const ColourVariants::Ref& r : all) {
    if (!ColourVariants::ItemOwned(save, r.mode, r.category, r.item) ||
        ColourVariants::Owned(save, r.mode, r.category, r.item, r.variant))
      continue;
    const auto list = ColourVariants::List(save, r.mode, r.category, r.item);
    const int32_t price = list[static_cast<size_t>(r.variant)].price;
    if (price > bestPrice) {
      best = &r;
      bestPrice = price;
    }
  }
  if (!best) return prize;
  prize.kind = Prize::Kind::Colour;
  prize.coins = 0;
  prize.colour = *best;
  return prize;
}

State StateOn(std::string_view lastClaim, int32_t streak, Date today) {
  State s;
  if (lastClaim.empty()) {  // never claimed: day 1 waits
    s.claimable = true;
    return s;
  }
  std::optional<Date> last = ParseDate(lastClaim);
  if (!last || streak < 1 || streak > kDays) {
    // A damaged claim record starts a new week; it pays nothing twice and takes nothing away.
    s.recordDamaged = true;
    s.claimable = true;
    return s;
  }
  // Counting in day numbers makes the gap right across month and year ends: from 2024-02-28 to
  // 2024-03-01 it is 2.
  const int64_t gap = today.DayNumber() - last->DayNumber();
  if (gap <= 0) {
    // Today, or a date before the last claim (a clock set back): the claim of that day stands.
    s.day = streak;
    s.claimedToday = true;
    return s;
  }
  s.claimable = true;
  // A claim at streak 3 yesterday offers day 4 today. Streak 7 yesterday, or a gap of 2 or more,
  // goes back to day 1.
  s.day = gap == 1 && streak < kDays ? streak + 1 : 1;
  return s;
}

std::optional<Prize> Claim(Date today) {
  SaveData& save = SaveData::Instance();
  State s = StateOn(save.DailyLastClaim, save.DailyStreak, today);
  if (!s.claimable) return std::nullopt;
  Prize prize = PrizeFor(save, s.day);
  if (prize.kind == Prize::Kind::Colour) {
    ColourVariants::Grant(save, prize.colour.mode, prize.colour.category, prize.colour.item, prize.colour.variant);
  } else {
    // Added in 64 bits so a nearly full purse stops at the limit instead of overflowing:
    // 2147483000 + 1500 is stored as 2147483647.
    const int64_t coins = static_cast<int64_t>(save.Coins) + prize.coins;
    save.Coins = static_cast<int32_t>(std::min<int64_t>(coins, std::numeric_limits<int32_t>::max()));
  }
  // The stamp goes into the record after the prize and before the single save, so one write
  // carries both. Saving between them could leave a prize on file that is still claimable.
  save.DailyLastClaim = today.Text();
  save.DailyStreak = s.day;
  Kite_SaveLoad::SaveProgress();
  return prize;
}

}  // namespace DailyReward
