// Renderers of a character's pictures: each holds the materials drawn on the object, as a phone
// engine's mesh and skinned-mesh renderers do. Two sibling types, so code that treats both
// (Helper::SetTextures) visits each renderer exactly once. Leans on Material.
#pragma once
#include <string>
#include <vector>

#include "challenges/Material.h"
#include "platform/engine/Component.h"

class MaterialRenderer : public Component {
 public:
  std::vector<Material> materials;

  // Adds a material drawn on `surface`, showing `texture`; returns it.
  Material& AddMaterial(const std::string& name, Image* surface, SpritePtr texture) {
    Material m;
    m.name = name;
    m.surface = surface;
    materials.push_back(m);
    materials.back().SetTexture("_MainTex", std::move(texture));
    return materials.back();
  }
  void Reflect(Reflector& r) override {
    for (size_t i = 0; i < materials.size(); ++i) r.Field(std::to_string(i).c_str(), materials[i].name);
  }
};

class MeshRenderer : public MaterialRenderer {
 public:
  std::string TypeName() const override { return "MeshRenderer"; }
};

class SkinnedMeshRenderer : public MaterialRenderer {
 public:
  std::string TypeName() const override { return "SkinnedMeshRenderer"; }
};
