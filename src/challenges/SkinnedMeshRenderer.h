// The renderer on a character's root: the figure, outfit and hair, each a material; its sibling
// MeshRenderer holds a separate piece. Leans on MaterialRenderer.
#pragma once
#include <string>

#include "challenges/MaterialRenderer.h"

class SkinnedMeshRenderer : public MaterialRenderer {
 public:
  std::string TypeName() const override { return "SkinnedMeshRenderer"; }
};
