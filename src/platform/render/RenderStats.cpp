// The renderer's counters, each read from the part that keeps it.
#include "platform/render/RenderStats.h"

#include "platform/render/Raster.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRasters.h"
#include "platform/render/TextRasters.h"

// Stateless forwarders: each call asks the sprite, label or raster code, or the single Renderer,
// for its current value.
long RenderStats::rasterisations() { return SpriteRasters::rasterisations(); }
// Renderer::WorkAhead compares this same count before and after a Get to tell whether a label was
// made.
long RenderStats::labelRenders() { return TextRasters::renders(); }
// Creates the renderer if nothing has yet; its screen surface still waits for a paint.
long RenderStats::paints() { return Renderer::Instance().paints(); }
DrawnLabel RenderStats::LastDrawn(const Text* label) { return TextRasters::LastDrawn(label); }
size_t RenderStats::rasterBytes() { return Raster::TotalBytes(); }
size_t RenderStats::openFonts() { return TextRasters::openFonts(); }
