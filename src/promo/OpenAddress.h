// Hands store and document addresses of IconAd, CPScript and Links to Device::OpenURL. Only
// http and https addresses pass, since catalogue links are outside input; nobody waits for it.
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
