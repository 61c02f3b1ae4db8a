// Small shared operations of the challenge screens: dressing a character in a texture.
// Leans on MeshRenderer and SkinnedMeshRenderer.
#pragma once
#include "platform/ui/Sprite.h"

class GameObject;

class Helper {
 public:
  // For every skinned-mesh and mesh renderer on refObject and its active descendants, sets the
  // "_MainTex" of each material whose name contains "_Body" to refTextures.
  static void SetTextures(GameObject* refObject, SpritePtr refTextures);
};
