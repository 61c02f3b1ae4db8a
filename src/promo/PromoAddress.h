// Address helpers of the cross-promotion feature: the catalogue and icon addresses below the
// base, percent-encoding of names taken from the catalogue, and the web-address test that
// decides which links may be opened. Pure functions.
#pragma once
#include <optional>
#include <string>

namespace PromoAddress {

inline constexpr const char* kCataloguePath = "crosspromotion-links/main/JsonFile/Zenquill.json";
inline constexpr const char* kIconFolder = "crosspromotion-links/main/Icons/";

// Every byte outside A-Z a-z 0-9 - . _ ~ as %XX, so the text stays one path segment.
std::string PercentEncode(const std::string& text);
// "file://" + the path with each segment percent-encoded.
std::string FileAddress(const std::string& absolutePath);
// base + the catalogue path.
std::string CatalogueAddress(const std::string& base);
// base + the icon folder + the percent-encoded name + ".png". Nothing when the name would
// still leave its folder: a file address decodes %2F back into '/', so such names are refused.
std::optional<std::string> IconAddress(const std::string& base, const std::string& appName);
// True for http:// and https:// addresses (any letter case) with something after the scheme.
bool IsWebAddress(const std::string& url);

}  // namespace PromoAddress
