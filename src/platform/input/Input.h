// Pointer and key input, shared by the window, the driver's `tap-at` and tests: a click goes to
// the top-most active, interactable Button under the point, through the same frame geometry the
// renderer draws (Canvas order, clipping by scroll strips, images that block what lies behind).
// Leans on platform/render/FrameLayout.
#pragma once
#include <string>

class Button;
class ScrollRect;

class Input {
 public:
  // A tap at logical screen coordinates (top-left origin, y down). Returns whether a button
  // took it; a blocking image or nothing under the point gives false.
  static bool TapAt(float x, float y);
  // The back key (Escape): clicks the top-most active BackAction button that is not covered by
  // something that takes clicks (a popup's veil, an advert). False when there is none.
  static bool PressBack();
  // The button a tap at the point would click (null if blocked or none), without clicking.
  static Button* ButtonAt(float x, float y);
  // A finger on this button: a strip that hides it is first scrolled just far enough to show it
  // (as a drag would), then the button is tapped at a visible point where nothing lies on top.
  // False with the reason in *why when no finger could reach it (covered by an advert or a
  // popup's veil, or not on the screen); nothing is clicked then.
  static bool TapButton(Button* button, std::string* why);

  // The pointer stream of a window (mouse or touch), logical coordinates. A press that moves
  // more than a few units drags the scroll strip under it instead of clicking.
  static void PointerDown(float x, float y);
  static void PointerMove(float x, float y);
  static bool PointerUp(float x, float y);
  // The system took the pointer away (a touch cancelled): the press ends without a click.
  static void PointerCancel();
  // Wheel steps (positive y: away from the user) scroll the strip under the point.
  static bool Wheel(float x, float y, float dx, float dy);
  // When the player last touched the screen: real seconds of the latest press, release or tap
  // (negative before the first), and the frame it happened in. Lets an advert wait for a pause.
  static double lastTouchTime();
  static long lastTouchFrame();
  // Whether a finger (or the mouse button) is down now.
  static bool touching();
  // Forgets the pointer and the last touch: a new runtime's clocks start again at 0, and a touch
  // from before them would otherwise read as a touch of the new run (holding its adverts back).
  static void Forget();

  // Logical units a pointer must travel before a press becomes a drag.
  static inline float dragThreshold = 10;
  // Layout units one wheel step scrolls.
  static inline float wheelStep = 60;
};
