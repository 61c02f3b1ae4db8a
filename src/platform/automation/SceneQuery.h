// Finds what the driver names in the loaded scenes: objects by path ("Root/Child/...") and
// components by type name, always the active scene first, then the one that survives loads.
// Leans on the engine's scenes and objects; changes nothing.
#pragma once
#include <string>
#include <vector>

class Component;
class GameObject;

namespace SceneQuery {

// The object at a path of names from a scene root, or null. Destroyed objects are skipped.
GameObject* FindObject(const std::string& path);
// The first active and enabled component whose TypeName or FamilyName is `type`, depth first.
Component* FindComponent(const std::string& type);
// Whether such a component exists at all, even inactive or disabled (for clearer messages).
bool ExistsInactive(const std::string& type);
// Every object of the loaded scenes in walk order (active scene first), skipping destroyed ones.
std::vector<GameObject*> AllObjects(bool activeOnly);

}  // namespace SceneQuery
