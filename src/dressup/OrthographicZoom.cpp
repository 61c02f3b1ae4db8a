/*
 * Checks the main camera each frame, so a change of projection needs no notice to this component;
 * having no camera counts as perspective. Only the height of the position is written.
 */
#include "dressup/OrthographicZoom.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"

void OrthographicZoom::Update() {
  Camera* camera = Camera::main();
  bool ortho = camera && camera->orthographic;
  float scale = ortho ? orthographicScale : perspectiveScale;
  Vector3& s = gameObject()->transform.localScale;
  if (s.x != scale || s.y != scale) s = {scale, scale, 1};
  float y = ortho ? -orthographicDrop : 0;
  Vector3& p = gameObject()->transform.localPosition;
  if (p.y != y) p.y = y;
}
