// The bot that plays whole contests through the real screens (--autoplay, and the fallback
// when there is no display). The program calls it after the runtime is set up and the first
// scene is loaded (when that scene exists); it runs frames with AppTick() until done.
#pragma once
#include <string>

struct AutoplayOptions {
  int contests = 1;
  std::string reportPath;  // empty: no report file
  // Non-empty: the storage root is this throw-away folder (no --data-dir was given); saves skip
  // fsync and the folder is removed at the end.
  std::string scratchFolder;
};

// Plays the contests; returns the program's exit code (0 when every contest was played).
int RunAutoplay(const AutoplayOptions& options);
