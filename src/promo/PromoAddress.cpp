// Address building and checking for cross-promotion.
#include "promo/PromoAddress.h"

#include <cctype>

#include "platform/engine/Strings.h"

namespace PromoAddress {
// Turns catalogue names and paths into addresses and tests which addresses count as web ones.
// PercentEncode is the shared step: FileAddress applies it between slashes, IconAddress to a whole
// name. The unsigned char loop variable keeps bytes above 127 valid for isalnum and for the two
// hex lookups.
std::string PercentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

std::string FileAddress(const std::string& absolutePath) {
  std::string out = "file://";
  size_t start = 0;
  while (start <= absolutePath.size()) {
    size_t slash = absolutePath.find('/', start);
    if (slash == std::string::npos) slash = absolutePath.size();
    out += PercentEncode(absolutePath.substr(start, slash - start));
    if (slash < absolutePath.size()) out.push_back('/');
    start = slash + 1;
  }
  return out;
}

std::string CatalogueAddress(const std::string& base) { return base + kCataloguePath; }

std::optional<std::string> IconAddress(const std::string& base, const std::string& appName) {
  if (StartsWithNoCase(base, "file:") && appName.find('/') != std::string::npos) return std::nullopt;
  return base + kIconFolder + PercentEncode(appName) + ".png";
}

bool IsWebAddress(const std::string& url) {
  for (const std::string scheme : {"http://", "https://"})
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  return false;
}

}  // namespace PromoAddress
