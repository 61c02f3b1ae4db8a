// Opening addresses: validation, then the system's opener (SystemServices).
#include "platform/device/Device.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/device/SystemServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Strings.h"

namespace {
std::function<void(const std::string&)> g_handler;
}  // namespace

bool Device::IsWebAddress(const std::string& url) {
  size_t start;
  if (StartsWithNoCase(url, "https://"))
    start = 8;
  else if (StartsWithNoCase(url, "http://"))
    start = 7;
  else
    return false;
  if (url.size() > kMaxAddressLength) return false;
  // Read as unsigned, so the bytes of UTF-8 characters (0x80 and up) pass; as signed chars they
  // would be negative and be refused as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  // The search begins past the scheme, whose own slashes would otherwise end the host; with start
  // 8 and a host of three letters before a path, hostEnd is 11.
  size_t hostEnd = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, hostEnd == std::string::npos ? std::string::npos : hostEnd - start);
  // A user part up to the last @ is dropped, so a name followed by nothing but a port (user@:80)
  // leaves ":80" and is refused for want of a host.
  size_t at = authority.rfind('@');
  std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host[0] != ':';
}

void Device::SetOpenUrlHandler(std::function<void(const std::string&)> handler) { g_handler = std::move(handler); }

// The address as it may appear in a log line: control characters shown as '?', long ones cut.
static std::string Printable(const std::string& url) {
  std::string out = url.substr(0, 300);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return url.size() > 300 ? out + "..." : out;
}

bool Device::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    // IsWebAddress gives no reason, so the length is tested again here; it wins when an address is
    // both too long and of another scheme.
    const std::string why = url.size() > kMaxAddressLength
                                ? "the address is too long (" + std::to_string(url.size()) + " characters, at most " +
                                      std::to_string(kMaxAddressLength) + ")"
                                : std::string("only http and https addresses are opened");
    Debug::LogWarning("refusing to open \"" + Printable(url) + "\": " + why);
    return false;
  }
  // Comes before the headless check, so a handler receives addresses in headless runs too.
  if (g_handler) {
    Debug::Log("OpenURL " + url);
    g_handler(url);
    return true;
  }
  const char* off = std::getenv("DD_NO_OPEN_URL");
  if ((off && std::string(off) == "1") || Runtime::backend().IsHeadless()) {
    Debug::Log("OpenURL is not available headless; would open " + url);
    return true;
  }
  Debug::Log("OpenURL " + url);
  return SystemServices::OpenAddress(url);
}
