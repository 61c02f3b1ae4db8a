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
    Debug::LogWarning("Not opening \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  if (!g_opener) return Device::OpenURL(url);
  g_opener(url);
  return true;
}

void SetOpenerForTesting(std::function<void(const std::string&)> opener) { g_opener = std::move(opener); }

}  // namespace PromoLinks
