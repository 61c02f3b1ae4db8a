// One scene: a name and its root objects in order. Objects reach their scene through
// GameObject::scene(); SceneManager owns the scenes and says which is active.
#pragma once
#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
 public:
  std::string name;
  std::vector<std::unique_ptr<GameObject>> roots;  // owned; destroyed ones stay until the frame ends
  GameObject* FindRoot(const std::string& rootName) const;
  // Resolves "Root/Child/..." from this scene's roots.
  GameObject* Find(const std::string& path) const;
};
