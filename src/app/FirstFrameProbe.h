// A start-up probe for benchmarks: with DD_FIRST_FRAME_EXIT set, the program runs frames until
// the first one is painted (headless asks for that paint), reports it on stdout and ends at
// once. Leans on the frame loop (AppTick) and the renderer's paint counter; normal runs skip it.
#pragma once

// True when the environment variable DD_FIRST_FRAME_EXIT is set and not empty.
bool FirstFrameProbeRequested();

// Runs frames until one is painted (at most 600), prints "first frame painted: SCENE, N ms after
// static set-up" and ends the process without winding down (exit code 0, or 1 if none painted).
[[noreturn]] void RunFirstFrameProbe();
