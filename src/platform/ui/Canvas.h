// The layer order of a root object: what the renderer draws and the input routes taps to, above
// or below other roots. Leans on the engine only.
#pragma once
#include <string>

#include "platform/engine/Component.h"

// Put on a root object to order whole layers: roots draw (and take clicks) by ascending
// sortingOrder, then in scene order. The game's screens use 0, adverts 100, toasts 1000.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  std::string TypeName() const override { return "Canvas"; }
};
