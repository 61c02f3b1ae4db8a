// Screen objects: creation under a parent or a scene, activation and its callbacks down the
// subtree, re-parenting, lookup by path, and destruction at the end of the frame (top-most queued
// objects first, each subtree's callbacks parents first and its ends children first).
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

namespace {

// The (de)activation walks call back into the game, which may change the lists being walked, so
// each walks a copy. The copies are stacked in one vector, each nested walk above the one that
// started it, instead of two new vectors for every object walked. Main thread only.
template <typename T>
class Snapshot {
 public:
  template <typename List>
  explicit Snapshot(const List& list) : base_(Stack().size()) {
    // Only raw pointers are copied; the objects stay owned by the list. Entries added to the list
    // during the walk are not visited, because end_ is fixed here.
    for (auto& p : list) Stack().push_back(p.get());
    end_ = Stack().size();
  }
  // Nested walks end before the one that started them, so cutting back to base_ drops this walk's
  // entries and leaves those below it.
  ~Snapshot() { Stack().resize(base_); }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  // Entries are read by index: a nested walk may move the stack.
  template <typename Fn>
  void ForEach(Fn fn) const {
    for (size_t i = base_; i < end_; ++i) fn(Stack()[i]);
  }

 private:
  static std::vector<T*>& Stack() {
    static std::vector<T*> stack;
    return stack;
  }
  size_t base_, end_;
};

}  // namespace

// Runs an object's own components before its children, so a parent's Awake and OnEnable come
// before those of its subtree. The flags must be up to date first (ComputeActive). Walking a tree
// that is already partly enabled is fine, as RunEnable skips what has run; DeferredAwake relies on
// that when it walks whole scenes.
void GameObject::ActivateTree() {
  if (!activeInHierarchy_ || destroyed_) return;
  Snapshot<Component>(components_).ForEach([](Component* c) { c->RunEnable(); });
  Snapshot<GameObject>(children_).ForEach([](GameObject* k) { k->ActivateTree(); });
}

// The counterpart of ActivateTree, also called after ComputeActive: an object still active in the
// hierarchy ends the walk. Routines are killed after OnDisable, so one started inside OnDisable
// goes too. Delayed calls are left alone here; DestroyNow cancels them.
void GameObject::DeactivateTree() {
  if (activeInHierarchy_) return;
  Snapshot<Component>(components_).ForEach([](Component* c) {
    c->RunDisable();
    Runtime::KillRoutinesOf(c);
  });
  Snapshot<GameObject>(children_).ForEach([](GameObject* k) { k->DeactivateTree(); });
}

// Changes flags only and calls nothing back, so the whole subtree has its new state before the
// first callback sees it.
void GameObject::ComputeActive(bool parentActive) {
  bool now = activeSelf_ && parentActive && !destroyed_;
  // A child's state depends only on its own flags and its parent's state, so an unchanged object
  // means nothing below it changes either. When a parent goes off, a child that was already off
  // ends the descent there.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto& ch : children_) ch->ComputeActive(now);
}

static bool ParentActive(const GameObject* o) {
  if (o->parent()) return o->parent()->activeInHierarchy();
  return true;  // roots of a scene being built are flagged active; callbacks wait for the build
}

// The parent's child list, or the scene's roots, owns the new object; the returned pointer does
// not. No callbacks run, as it has no components yet.
GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    raw->scene_ = parent->scene_;
    parent->children_.push_back(std::move(obj));
  } else {
    Scene& scene = SceneManager::TargetScene();
    raw->scene_ = &scene;
    scene.roots.push_back(std::move(obj));
  }
  raw->activeInHierarchy_ = ParentActive(raw);
  Runtime::TreeChanged();
  return raw;
}

GameObject::~GameObject() {
  if (alive_) *alive_ = false;
}

std::shared_ptr<const bool> GameObject::Lifetime() const {
  if (!alive_) alive_ = std::make_shared<bool>(true);
  return alive_;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner and list entry are set before RunEnable, so Awake can already reach the object and its
  // other components.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  Runtime::TreeChanged();
  if (!Runtime::CallbacksHeld() && activeInHierarchy_) raw->RunEnable();
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  bool before = activeInHierarchy_;
  ComputeActive(ParentActive(this));
  // Under an inactive parent only activeSelf_ changes; it takes effect when ComputeActive next
  // comes down from that parent.
  if (before == activeInHierarchy_) return;
  Runtime::TreeChanged();
  if (Runtime::CallbacksHeld()) {
    // Activation can wait for the walk at the end of the hold, but that walk only enables, so
    // switching off is done now. RunDisable leaves out components whose OnEnable never ran.
    if (!activeInHierarchy_) DeactivateTree();
    return;
  }
  if (activeInHierarchy_)
    ActivateTree();
  else
    DeactivateTree();
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  // Climbs from the new parent to its root. Meeting this object on the way would mean a ring of
  // objects owning each other, cut off from the scene. A null parent skips the loop.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Debug::LogWarning("SetParent: \"" + Path() + "\" cannot go under \"" + newParent->Path() +
                        "\", which is itself or inside it; it stays where it is");
      return;
    }
  std::unique_ptr<GameObject> self;
  // Chosen while parent_ still names the old parent; the object must leave that list before
  // parent_ changes.
  auto& from = parent_ ? parent_->children_ : scene_->roots;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == this) {
      self = std::move(*it);
      from.erase(it);
      break;
    }
  if (!self) {
    Debug::LogError("SetParent: \"" + Path() + "\" is missing from the children of its parent (or the roots of its "
                    "scene); it stays where it is");
    return;
  }
  parent_ = newParent;
  if (newParent) {
    scene_ = newParent->scene_;
    newParent->children_.push_back(std::move(self));
  } else {
    // Without a parent it becomes the last root of the scene it already belongs to.
    scene_->roots.push_back(std::move(self));
  }
  bool before = activeInHierarchy_;
  ComputeActive(ParentActive(this));
  Runtime::TreeChanged();
  // A move between two active parents, or two inactive ones, runs no callbacks.
  if (before != activeInHierarchy_ && !Runtime::CallbacksHeld()) {
    if (activeInHierarchy_)
      ActivateTree();
    else
      DeactivateTree();
  }
}

// Follows one name per level through direct children, taking the first match that is not
// destroyed, and returns null once a part is missing. For "Panel/Title" the slash is at 5, so
// "Panel" is looked up first, then start becomes 6 and "Title" is sought among its children.
GameObject* GameObject::Find(const std::string& path) const {
  const GameObject* cur = this;
  size_t start = 0;
  // The equal case lets a trailing slash count as an empty last name: "Panel/" has size 6 and
  // start reaches 6.
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (!ch->destroyed_ && ch->name == part) {
        next = ch.get();
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(cur);
}

// Begins with the root's own name, whereas Find begins with the names below the object it is
// called on.
std::string GameObject::Path() const {
  std::string p = name;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

// Only flags and queues: the memory stays until DestroyNow, so pointers held in the meantime still
// point to an object. Only the top object is queued, and a later Destroy on anything below it
// returns at once because of the flag.
void GameObject::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  // Children go with the parent; flag them so that walks skip them from now on.
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  Runtime::QueueDestroy(obj);
  Runtime::TreeChanged();
}

void GameObject::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  Runtime::QueueDestroy(c);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  while (obj->parent_) obj = obj->parent_;
  Scene* from = obj->scene_;
  Scene* to = &SceneManager::PersistentScene();
  if (from == to) return;
  for (auto it = from->roots.begin(); it != from->roots.end(); ++it)
    if (it->get() == obj) {
      // Ownership is taken out before the erase, which would otherwise free the whole tree.
      auto owned = std::move(*it);
      from->roots.erase(it);
      std::vector<GameObject*> stack{owned.get()};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Every descendant carries its own scene_, so the whole subtree is updated, not just the
        // root.
        o->scene_ = to;
        for (auto& ch : o->children_) stack.push_back(ch.get());
      }
      to->roots.push_back(std::move(owned));
      Runtime::TreeChanged();
      return;
    }
  Debug::LogError("DontDestroyOnLoad: \"" + obj->Path() + "\" is missing from the roots of its scene; it stays in it");
}

// Works in passes over a fixed order: all OnDisable calls first, while the whole subtree still
// exists, then OnDestroy, and only then is the memory freed.
void GameObject::DestroyNow(GameObject* o) {
  std::vector<GameObject*> order;  // parents first
  std::vector<GameObject*> stack{o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroyed_ = true;
    order.push_back(g);
    // Pushed in reverse so that they pop in list order. For o with children A and B, and A1 under
    // A, the order is o, A, A1, B; the second pass reads it backwards as B, A1, A, o.
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (GameObject* g : order)
    for (auto& c : g->components_) c->RunDisable();
  // Children end before their parents.
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    for (auto& c : (*it)->components_) {
      Component* comp = c.get();
      Runtime::KillRoutinesOf(comp);
      Runtime::CancelDelayedCallsOf(comp);
      if (!comp->destroyed_) {
        comp->destroyed_ = true;
        // A component that never had its Awake gets no OnDestroy.
        if (comp->awoken_) comp->OnDestroy();
      }
    }
  auto& from = o->parent_ ? o->parent_->children_ : o->scene_->roots;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == o) {
      // Moved out and erased first, so the destructors run when the list no longer holds the
      // object.
      auto owned = std::move(*it);
      from.erase(it);
      owned.reset();
      break;
    }
  Runtime::TreeChanged();
}
