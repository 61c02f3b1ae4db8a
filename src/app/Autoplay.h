// The bot that plays whole contests through the real screens (--autoplay, and the fallback
// when there is no display). The program calls it after the runtime is set up and the first
// scene is loaded (when that scene exists); it runs frames with AppTick() until done.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// How the bot chooses what to wear and what to buy.
enum class AutoplayStrategy {
  Random,  // a random owned item in every category; buys a random item the coins allow
  Best,    // the look of owned items with the largest expected margin; buys the affordable upgrade
           // that adds the most to it; once nothing bought can improve the look, the pieces a
           // collection lacks and the colours of owned items, as the coins allow; claims the
           // daily reward
  Saver,   // wears as Best; buys only the upgrade worth the most margin per coin, once it can, and
           // a collection's missing pieces (an item's colours) only when it can buy them all;
           // claims the daily reward
};

// "random", "best", "saver"; none for any other text.
std::optional<AutoplayStrategy> ParseAutoplayStrategy(std::string_view name);
const char* AutoplayStrategyName(AutoplayStrategy strategy);

struct AutoplayOptions {
  int contests = 1;
  std::string reportPath;  // empty: no report file
  // Non-empty: the storage root is this throw-away folder (no --data-dir was given); saves skip
  // fsync and the folder is removed at the end.
  std::string scratchFolder;
  AutoplayStrategy strategy = AutoplayStrategy::Random;
  // The bot's calendar: today's date (--date, or the system clock's) moves on one day after
  // every this many contests, so the daily reward comes round.
  int contestsPerDay = 5;
};

// Plays the contests; returns the program's exit code (0 when every contest was played).
int RunAutoplay(const AutoplayOptions& options);
