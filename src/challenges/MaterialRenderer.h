// The base of the renderers of a character's pictures: the materials drawn on its object, each a
// surface (an Image) showing a texture. Helper::SetTextures visits each renderer exactly once.
// Leans on Material.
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
