// Switches and counters of the repaint for tests and benchmarks, without SDL: whether only
// changed regions are repainted, a check of every partial repaint against a full one, and
// how much each paint repainted. Leans on Renderer.
#pragma once
#include <vector>

class RenderChecks {
 public:
  // Repaint only what changed (the default; DD_FULL_REPAINT=1 starts with it off).
  static void SetPartialRepaint(bool on);
  // After every paint, repaint the whole frame again and compare with the partial result.
  static void SetVerifyPartialRepaint(bool on);
  // Paints whose partial result differed from the full repaint (the first is logged).
  static long partialMismatches();
  // Pixels the last paint repainted, and paints so far that repainted the whole screen.
  static long long lastRepaintedPixels();
  // The rectangles the last paint repainted (benchmarks copy the same pixels as their floor), and
  // the pixels that its pictures covered inside them, every picture counted (overlaps twice).
  struct Rect {
    int x, y, w, h;
  };
  static std::vector<Rect> lastRepaintedRects();
  static long long lastBlitPixels();
  static long fullRepaints();
  // Repainted rectangles filled from a saved picture of the still layers under something that
  // moves (only what lies above was drawn again), so far.
  static long backdropRepaints();
  // Pictures drawn with our own blitters where we have them (the default), or all with SDL's;
  // both paint the same pixels.
  static void SetOwnBlitters(bool on);
  // The next paint repaints everything.
  static void Invalidate();
  // Forgets every picture and visible part held in memory, so the next paints make them again
  // (from the raster cache when it is open).
  static void ForgetPictures();
};
