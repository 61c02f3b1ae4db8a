// One pass over the text: each '#' followed by exactly six hexadecimal digits is looked up.
#include "platform/render/SvgPalette.h"

#include <cctype>

namespace {
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string RecolouredSvg(std::string_view svg, const Palette& palette) {
  std::string out;
  if (palette.empty()) return std::string(svg);
  out.reserve(svg.size());
  size_t i = 0;
  while (i < svg.size()) {
    size_t hash = svg.find('#', i);
    if (hash == std::string_view::npos) break;
    out.append(svg.substr(i, hash - i));
    size_t end = hash + 1;
    while (end < svg.size() && end - hash <= 7 && IsHex(svg[end])) ++end;
    if (end - hash != 7) {  // not a six-digit colour ("#g1" of url(#g1), "#abc", "#aabbccdd")
      out += '#';
      i = hash + 1;
      continue;
    }
    std::string colour(svg.substr(hash, 7));
    for (char& c : colour) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const ColourSwap* swap = nullptr;
    for (const ColourSwap& s : palette)
      if (s.from == colour) {
        swap = &s;
        break;
      }
    if (swap)
      out += swap->to;
    else
      out.append(svg.substr(hash, 7));
    i = end;
  }
  if (i < svg.size()) out.append(svg.substr(i));
  return out;
}
