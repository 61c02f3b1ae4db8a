// The renderer of a separate piece of a character (its shoes), on the piece's own object; its
// sibling SkinnedMeshRenderer holds the figure, outfit and hair. Leans on MaterialRenderer.
#pragma once
#include <string>

#include "challenges/MaterialRenderer.h"
#include "challenges/SkinnedMeshRenderer.h"  // the two are used together

class MeshRenderer : public MaterialRenderer {
 public:
  std::string TypeName() const override { return "MeshRenderer"; }
};
