// The daily reward: a seven-day calendar of prizes, one claim a calendar day, the week starting
// again after a missed day or after day 7. The rules are plain functions of the record and the
// date, so the calendar screen and the tests share them. Today's date comes from the system clock
// (the local date) unless the program was given one (--date, the page's date=).
// Leans on SaveData (DailyLastClaim, DailyStreak), ColourVariants and Kite_SaveLoad.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "progress/ColourVariants.h"

class SaveData;

namespace DailyReward {

// A calendar date, compared by its day number (days since 1970-01-01).
struct Date {
  int32_t year = 1970;
  int32_t month = 1;
  int32_t day = 1;

  int64_t DayNumber() const;
  std::string Text() const;  // "YYYY-MM-DD"
  auto operator<=>(const Date& o) const { return DayNumber() <=> o.DayNumber(); }
  bool operator==(const Date& o) const { return DayNumber() == o.DayNumber(); }
};

// "YYYY-MM-DD" with a real day of the month, years 1970 to 9999; nullopt otherwise.
std::optional<Date> ParseDate(std::string_view text);

// The date the game uses for today: the one set here, else the system clock's local date.
Date Today();
void SetToday(std::optional<Date> date);

inline constexpr int kDays = 7;

// What one day of the week pays: coins, or on day 7 a colour variant to unlock.
struct Prize {
  enum class Kind { Coins, Colour };
  Kind kind = Kind::Coins;
  int32_t coins = 0;
  ColourVariants::Ref colour;  // Kind::Colour: the recolouring won
};
// The coins of day 1..7 of the week (day 7's stand in when no colour is left to win).
Prize PrizeOfDay(int day);
// What day 1..7 pays this record: on day 7 the most valuable recolouring not yet owned of an item
// the player owns; when none is left, that day's coins.
Prize PrizeFor(const SaveData& save, int day);

// Where the record stands on `today`.
struct State {
  int day = 1;             // the calendar's day on offer today (or claimed today), 1..7
  bool claimable = false;  // today's prize is waiting
  bool claimedToday = false;
  bool recordDamaged = false;  // the saved claim could not be read: a new week starts
};
State StateOn(std::string_view lastClaim, int32_t streak, Date today);

// Claims today's prize in the shared record: pays it, stamps the claim and saves, all at once.
// Returns the prize paid, or nullopt when nothing is waiting (claimed already, or a date before
// the last claim).
std::optional<Prize> Claim(Date today);

}  // namespace DailyReward
