// One frame of the program: a Runtime::Tick, then, in a window, a sleep up to the next frame
// time so the loop runs at --fps on the wall clock; headless frames follow each other at once.
// Leans on the runtime; also ends the run when the player interrupts it (Ctrl-C).
#pragma once

// Runs one frame of the program (the driver, the bot and the window loop all use it).
void AppTick();
// Downloads asked for before the next AppTick has made its frame wait until that frame is
// made: loading the network library would otherwise hold it up.
void HoldDownloadsUntilFirstFrame();

class FramePacer {
 public:
  // paced: sleep to hold `fps` (a window); otherwise no sleeping at all.
  static void Configure(bool paced, int fps);
  // Ctrl-C and SIGTERM ask the game to quit at the next frame instead of killing it mid-save.
  static void InstallInterruptHandlers();
};
