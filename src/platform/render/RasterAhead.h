// Rasterising ahead: the pictures and labels a hidden part of the screen shows once it is shown
// (an item strip that opens, say), made at exactly the sizes the renderer will ask for then, a
// few at a time in frames with time to spare. Without rasterising threads (the page) the frame
// that shows such a part would otherwise make them all at once and miss its deadline. Only
// small pictures are made ahead (icons, badges, captions): large ones are drawn in windows.
// Leans on FrameLayout's geometry and the sprite and label raster caches.
#pragma once
#include <cstddef>

class GameObject;

class RasterAhead {
 public:
  // Makes what `root` shows inside its own rectangle once it and its ancestors are shown, as it
  // stands now (its shown children, its strip's offset), until `budgetMs` have been spent after
  // the first picture made. True when some of it is still to be made; false when all of it is
  // made (a call then costs look-ups only). Main thread, between frames.
  static bool Make(const GameObject& root, double budgetMs);
  // What is made ahead is not drawn yet, so the renderer's picture budget (which drops the least
  // recently drawn first) needs room for it, or the next paint drops it again: about the first
  // screenful of a dozen item strips on a phone. MakeRoom adds it to the budget, once.
  static constexpr size_t kRoomBytes = 8u << 20;
  static void MakeRoom();
};
