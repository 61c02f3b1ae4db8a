// The size and place of the orthographic view, which the judging stage uses: the stage object is
// drawn at `orthographicScale`, moved down by `orthographicDrop`, while the main camera is
// orthographic, and at `perspectiveScale` in place otherwise, so two characters side by side fit
// on the screen in their widest outfits and stand on the judging floor.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class OrthographicZoom : public Component {
 public:
  float orthographicScale = 1;
  float orthographicDrop = 0;
  float perspectiveScale = 1;
  std::string TypeName() const override { return "OrthographicZoom"; }

 protected:
  void Update() override;
};
