// Hands a store or document address to the operating system, for IconAd, CPScript and Links.
// Only http and https addresses pass: catalogue links are outside input. The game never waits
// for the result.
#pragma once
#include <functional>
#include <string>

namespace PromoLinks {

// Opens `url` if it is an http or https address; anything else is logged and ignored.
// Returns whether it was handed on.
bool OpenAddress(const std::string& url);

// Where accepted addresses go instead of the system (tests); nullptr restores the default.
void SetOpenerForTesting(std::function<void(const std::string&)> opener);

}  // namespace PromoLinks
