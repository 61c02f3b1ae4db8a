// Texts the challenge screens share: the coin balance and the loading percentage.
// Leans on nothing.
#pragma once
#include <string>

namespace ChallengeText {

// The balance as the challenge menus show it: "000" for 0 or less, else the number.
inline std::string Balance(int coins) { return coins <= 0 ? "000" : std::to_string(coins); }

// A load's progress (0..1) as a whole percentage with its fraction dropped, followed by "%".
inline std::string Percent(float progress) { return std::to_string(static_cast<int>(progress * 100)) + "%"; }

}  // namespace ChallengeText
