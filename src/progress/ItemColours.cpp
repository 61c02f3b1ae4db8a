// Reading an item's "variants": strict about the form, so a damaged entry is refused whole.
#include "progress/ItemColours.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <string_view>

namespace ColourVariants {

namespace {

using Json = nlohmann::json;

// Takes hex digits of either case; callers lower them for storage. The cast to unsigned char is
// needed because isxdigit is undefined for negative char values.
bool IsColour(std::string_view s) {
  if (s.size() != 7 || s[0] != '#') return false;
  for (size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Entries gather in a local list that reaches *out only after the last one passes, so a bad third
// variant also discards the first two.
bool ParseColours(const Json& value, std::vector<Colour>* out, std::string* error) {
  out->clear();
  auto fail = [&](const std::string& why) {
    out->clear();
    if (error) *error = why;
    return false;
  };
  if (!value.is_array()) return fail("\"variants\" is not a list");
  std::vector<Colour> colours;
  for (const Json& v : value) {
    // The object test must come first, as value() throws on anything else. A missing key reads as
    // null, so it is refused just like one of the wrong type.
    if (!v.is_object() || !v.value("name", Json()).is_string() || !v.value("dot", Json()).is_string() ||
        !v.value("swaps", Json()).is_string())
      return fail("a variant is not {name, dot, swaps}");
    Colour c;
    c.name = v["name"].get<std::string>();
    c.dot = Lower(v["dot"].get<std::string>());
    if (c.name.empty() || !IsColour(c.dot)) return fail("variant \"" + c.name + "\" has no name or no #rrggbb dot");
    const std::string swaps = v["swaps"].get<std::string>();
    size_t at = 0;
    while (at < swaps.size()) {
      if (swaps[at] == ' ') {
        ++at;
        continue;
      }
      size_t end = swaps.find(' ', at);
      const size_t length = end == std::string::npos ? std::string::npos : end - at;
      std::string_view pair = std::string_view(swaps).substr(at, length);
      // Fifteen is two 7-character colours and the '>' between them, as in "#AABBCC>#112233".
      // Testing the size first keeps pair[7] and both substr calls in range.
      if (pair.size() != 15 || pair[7] != '>' || !IsColour(pair.substr(0, 7)) || !IsColour(pair.substr(8)))
        return fail("variant \"" + c.name + "\" has the swap \"" + std::string(pair) + "\" (not #rrggbb>#rrggbb)");
      c.swaps.push_back({Lower(std::string(pair.substr(0, 7))), Lower(std::string(pair.substr(8)))});
      // Stops on the space itself, which the next round skips, so repeated, leading or trailing
      // spaces do no harm.
      at = end == std::string::npos ? swaps.size() : end;
    }
    // The first colour is the item as drawn; every later one must change something.
    if (colours.empty() != c.swaps.empty())
      return fail(colours.empty() ? "the first variant must be the base colour (no swaps)"
                                  : "variant \"" + c.name + "\" swaps no colour");
    colours.push_back(std::move(c));
  }
  *out = std::move(colours);
  // An empty array also ends here: the result is true with no colours.
  return true;
}

}  // namespace ColourVariants
