// The one door from cross-promotion to the system's web handler.
// Leans on PromoAddress for the scheme test; the system handler is the phone stand-in's.
#include "promo/OpenAddress.h"

#include "platform/engine/Debug.h"
#include "promo/PromoAddress.h"

namespace PromoLinks {
namespace {
std::function<void(const std::string&)> g_opener;

// Until the phone stand-in's opener is linked in, the address is only written to the log.
void OpenWithSystem(const std::string& url) { Debug::Log("Opening address " + url); }
}  // namespace

bool OpenAddress(const std::string& url) {
  if (!PromoAddress::IsWebAddress(url)) {
    Debug::LogWarning("Not opening \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  if (g_opener) {
    g_opener(url);
  } else {
    OpenWithSystem(url);
  }
  return true;
}

void SetOpenerForTesting(std::function<void(const std::string&)> opener) { g_opener = std::move(opener); }

}  // namespace PromoLinks
