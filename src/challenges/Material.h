// A material on a character's renderer: a name and named texture properties. The runtime has no
// meshes, so the "_MainTex" texture is drawn as a picture: setting it updates the image the
// material is drawn on (its surface). Leans on Image and Sprite.
#pragma once
#include <map>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

struct Material {
  std::string name;
  // The image this material is drawn on; null for a material that is not drawn.
  Image* surface = nullptr;

  // Sets a texture property; "_MainTex" is also what the surface shows, at once.
  void SetTexture(const std::string& property, SpritePtr texture) {
    textures_[property] = texture;
    if (property == "_MainTex" && surface) surface->sprite = std::move(texture);
  }
  SpritePtr GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, SpritePtr> textures_;
};
