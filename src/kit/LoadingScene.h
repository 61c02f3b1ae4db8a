// The one scene-loading routine of every screen that leaves through a progress bar: start the
// load in the background with activation held back, add (frame time)/3 to the bar each frame
// from the first, and allow the activation once the bar is full. The scene switches when the
// bar is full and the load has finished, whichever is later.
#pragma once
#include <string>

#include "platform/engine/Coroutine.h"

class Image;

// `fillBar` may be null: the routine then waits the same 3 s of game time without a bar.
Coroutine LoadingScene(std::string str, Image* fillBar);
