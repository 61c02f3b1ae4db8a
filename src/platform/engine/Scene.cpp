// Lookups among a scene's roots and down their paths; destroyed objects are never found.
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

GameObject* Scene::FindRoot(const std::string& rootName) const {
  for (auto& r : roots)
    if (!r->destroyed() && r->name == rootName) return r.get();
  return nullptr;
}

GameObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  GameObject* root = FindRoot(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  return root->Find(path.substr(slash + 1));
}
