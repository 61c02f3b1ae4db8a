// A scrolling strip: its offset is what game code and the driver set; dragging, wheel steps and
// clipping of its content are the input's and the renderer's (platform/input, platform/render).
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

// A strip of buttons that scrolls by drag and wheel and clips `content` to this rectangle.
class ScrollRect : public Component {
 public:
  GameObject* content = nullptr;
  bool horizontal = true;
  bool vertical = false;
  // Scroll offset of content in logical units (0 = start of the strip).
  float offset = 0;
  std::string TypeName() const override { return "ScrollRect"; }
  void Reflect(Reflector& r) override { r.Field("offset", offset); }
};
