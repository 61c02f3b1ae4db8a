// The one door from cross-promotion to the system's web handler.
// Leans on PromoAddress for the scheme test and the phone stand-in's Device::OpenURL.
#include "promo/OpenAddress.h"

#include "platform/device/Device.h"
#include "platform/engine/Debug.h"
#include "promo/PromoAddress.h"

namespace PromoLinks {
namespace {
std::function<void(const std::string&)> g_opener;
}  // namespace

bool OpenAddress(const std::string& url) {
  if (!PromoAddress::IsWebAddress(url)) {
    // The link comes from the downloaded catalogue: quoted cut short and with control bytes escaped.
    const std::string shown = Debug::Printable(url.substr(0, 300)) + (url.size() > 300 ? "..." : "");
    Debug::LogWarning("Not opening \"" + shown + "\": only http and https addresses are opened");
    return false;
  }
  if (!g_opener) return Device::OpenURL(url);
  g_opener(url);
  return true;
}

void SetOpenerForTesting(std::function<void(const std::string&)> opener) { g_opener = std::move(opener); }

}  // namespace PromoLinks
