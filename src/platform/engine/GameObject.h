// Screen objects: a name, a parent and ordered children, an active flag, an anchored rectangle
// (the transform) and components. The tree is changed only outside walks: Destroy takes effect
// at the end of the frame, and walks work on snapshots, so a callback may create or destroy.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Anchored rectangle in logical screen units, y growing upward (layouts are written so). The
// pivot point of the rectangle sits at `localPosition.xy` from the anchor reference point in
// the parent's rectangle; anchorMin != anchorMax stretches. `localPosition.z` is depth for a
// perspective camera. Scale applies about the pivot, to the object and its children.
struct RectTransform {
  Vector3 localPosition{0, 0, 0};
  Vector3 localScale{1, 1, 1};
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  // Fills the parent.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    localPosition = {0, 0, localPosition.z};
  }
};

class Scene;

// dynamic_cast<T*> for the component searches. A search says "no" to nearly every component it
// passes, and each "no" of dynamic_cast compares type names up the class tree; whether a class
// converts to T never changes, so the answer is kept per class (in a small table per T).
template <class T>
T* ComponentCast(Component* c) {
  struct Slot {
    const std::type_info* type = nullptr;
    bool converts = false;
  };
  thread_local std::array<Slot, 64> slots;
  const std::type_info* type = &typeid(*c);
  Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 4) % slots.size()];
  if (slot.type != type) {
    slot.type = type;
    slot.converts = dynamic_cast<T*>(c) != nullptr;
  }
  return slot.converts ? dynamic_cast<T*>(c) : nullptr;
}

class GameObject {
 public:
  // Creates an active object under `parent`, or as a root of the scene being built (or the
  // active scene) when parent is null. The object is owned by its parent or scene.
  static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
  ~GameObject();

  std::string name;
  RectTransform transform;

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Finds a descendant by a relative path of names joined with '/'.
  GameObject* Find(const std::string& path) const;
  // Names from the scene root joined with '/'.
  std::string Path() const;
  Scene* scene() const { return scene_; }

  void SetActive(bool on);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  bool destroyed() const { return destroyed_; }
  // True while this object exists, false once it is freed (ObjectHandle holds it).
  std::shared_ptr<const bool> Lifetime() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  // Depth first, parent before children; includeInactive=false skips inactive subtrees.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(this, includeInactive, out);
    return out;
  }
  // The first of GetComponentsInChildren's results, without collecting the others.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return FirstInChildren<T>(this, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Ends the object (and its children) at the end of this frame.
  static void Destroy(GameObject* obj);
  static void Destroy(Component* c);
  // Moves the object's root to the scene that survives scene loads.
  static void DontDestroyOnLoad(GameObject* obj);

  // Moves this object under a new parent (null: to its scene's roots), keeping its fields; the
  // object joins the new parent's activation. A move under itself or its own descendant would
  // make a cycle: it is refused with a warning in the log, and the object stays where it is.
  void SetParent(GameObject* newParent);

 private:
  friend class Runtime;
  friend class SceneManager;
  friend class DeferredAwake;
  friend class Component;
  explicit GameObject(std::string n) : name(std::move(n)) {}
  void Attach(std::unique_ptr<Component> c);
  // Awake/OnEnable down the subtree, parents first, if the object is active in the hierarchy.
  void ActivateTree();
  // OnDisable down the subtree, with its routines stopped, if the object left the hierarchy.
  void DeactivateTree();
  // Recomputes activeInHierarchy down the subtree, without callbacks.
  void ComputeActive(bool parentActive);
  // Runs OnDisable/OnDestroy for a subtree and frees it at once.
  static void DestroyNow(GameObject* o);

  template <class T>
  static void CollectInChildren(const GameObject* o, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !o->activeInHierarchy_) return;
    for (auto& c : o->components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto& ch : o->children_)
      if (!ch->destroyed_) CollectInChildren<T>(ch.get(), includeInactive, out);
  }

  template <class T>
  static T* FirstInChildren(const GameObject* o, bool includeInactive) {
    if (!includeInactive && !o->activeInHierarchy_) return nullptr;
    for (auto& c : o->components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) return t;
    for (auto& ch : o->children_)
      if (!ch->destroyed_)
        if (T* t = FirstInChildren<T>(ch.get(), includeInactive)) return t;
    return nullptr;
  }

  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  mutable std::shared_ptr<bool> alive_;  // made when a handle first asks
};

inline bool Component::ActiveAndEnabledNow() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// Looks through the loaded scenes (the active one and the one that survives loads).
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
