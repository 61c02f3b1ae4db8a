// The desktop's backends of the frame loop; the app installs one with Runtime::SetBackend.
// Headless paints only when a capture or a redraw is asked for; a window paints each frame
// that looks different and shows the logical screen letterboxed. Both paint through Renderer.
// The backends sit above render and input: they hand pointer and key events to Input and take
// the picture from Renderer, and neither of those includes a backend.
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Runtime.h"

std::unique_ptr<Backend> CreateHeadlessBackend();
// paintLikeAWindow: paint every frame that looks different (as DD_HEADLESS_PAINT=1 does).
std::unique_ptr<Backend> CreateHeadlessBackend(bool paintLikeAWindow);
// Null (and a log line) when there is no display to open a window on.
std::unique_ptr<Backend> CreateWindowBackend(const std::string& title);
