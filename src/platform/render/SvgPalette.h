// Recolouring of SVG text by a palette of colour swaps, done on the text just before it is
// rasterised (so a recoloured picture is keyed, cached and drawn like any other). Knows nothing of
// what the colours mean.
#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"

// `svg` with every "#rrggbb" (either case) that the palette names replaced by its swap, all in one
// pass, so a swap's result is never swapped again. Other text, shorter or longer colour forms
// and colours the palette does not name are left as they are.
std::string RecolouredSvg(std::string_view svg, const Palette& palette);
