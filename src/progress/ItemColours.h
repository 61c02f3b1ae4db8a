// One item's colours as a mode catalogue gives them (the "variants" key written by
// tools/artgen): the base colour and its recolourings, each a palette of colour swaps, and the
// reader of that key. Plain data with no record behind it, so the catalogue reader and its fuzz
// target need nothing else. Leans on nlohmann/json and the sprites' Palette.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Sprite.h"

namespace ColourVariants {

// One colour of an item as the catalogue gives it. Variant 0 is the base colour (no swaps).
struct Colour {
  std::string name;  // "Rose"
  std::string dot;   // "#rrggbb" shown in the strip's dot
  Palette swaps;     // empty for the base
};

// Reads a catalogue item's "variants" value: a list of {name, dot, swaps}, swaps being
// "#rrggbb>#rrggbb" pairs separated by spaces. False, with *error saying what is wrong, when the
// value is not of that form; *out is then left empty.
bool ParseColours(const nlohmann::json& value, std::vector<Colour>* out, std::string* error);

}  // namespace ColourVariants
