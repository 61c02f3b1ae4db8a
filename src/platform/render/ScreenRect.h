// On-screen rectangles of screen objects, for the driver's dump and for tests.
// Leans on platform/render/FrameLayout, the same geometry that drawing and hit tests use.
#pragma once

class GameObject;

struct ScreenRectF {
  float x = 0, y = 0, w = 0, h = 0;  // logical screen units, origin top-left, y down
};

// The object's rectangle as drawn: anchors, pivot, scale, animator offsets, scroll offsets and
// the perspective camera included. Null gives an empty rectangle.
ScreenRectF ScreenRectOf(const GameObject* obj);
