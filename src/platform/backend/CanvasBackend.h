// The page's canvas backend (CanvasBackend.cpp, built only for the page). Its CreateWindowBackend
// gives the same backend on the real clock.
#pragma once
#include <memory>

#include "platform/engine/Runtime.h"

// virtualClock: the runtime steps a fixed frame per animation frame (a --headless page), and
// the backend reports itself headless as the desktop's offscreen backend does.
std::unique_ptr<Backend> CreateCanvasBackend(bool virtualClock);
