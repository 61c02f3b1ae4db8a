// The main camera: orthographic or perspective, which the frame geometry reads. Cameras keep a
// live list of themselves, so finding the main one is cheap every frame.
#pragma once
#include <string>

#include "platform/engine/Component.h"

// The main camera. Orthographic draws objects at their size; perspective scales an object (and
// its position about the screen centre) by focalLength / (focalLength + z), z being the sum of
// local z values down to it, so moving a character to z < 0 brings it closer.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  bool orthographic = true;
  float focalLength = 1500;
  static Camera* main();  // the first enabled camera in the loaded scenes, or null
  std::string TypeName() const override { return "Camera"; }
  void Reflect(Reflector& r) override { r.Field("orthographic", orthographic); }
};
